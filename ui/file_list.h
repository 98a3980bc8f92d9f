#pragma once

#include <QListWidget>
#include <QString>

// A file list box: the names of the files of one folder that match a wildcard pattern, with
// nothing selected. Matching ignores letter case, since the files are often written on Windows.
class FileList : public QListWidget {
    Q_OBJECT
  public:
    explicit FileList(const QString& pattern, QWidget* parent = nullptr);

    void set_folder(const QString& folder);
    // The selected file's name without folder; empty when nothing is selected.
    QString selected_name() const;

  private:
    QString m_pattern;
};
