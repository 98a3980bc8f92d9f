#pragma once

#include <QListWidget>
#include <QString>

#include <string>
#include <vector>

namespace ct::ui {

// A file list box: the names of the files of one folder that match a wildcard pattern, with
// nothing selected. Matching ignores letter case, since the files are often written on Windows.
// A name that is no UTF-8 shows decoded as Windows-1251, while the file it stands for keeps its
// own bytes. The box shows `rows` whole rows, and the list looks the same on every system: the
// style that Linux uses, and the chosen row in colours of its own.
class FileList : public QListWidget {
    Q_OBJECT
  public:
    FileList(const QString& pattern, int rows, QWidget* parent = nullptr);

    void set_folder(const QString& folder);
    // What a screen reader hears of the list while nothing is chosen in it, after its name; with
    // an item chosen it hears that item. Neither changes what the list shows.
    void set_unchosen_description(const QString& description);
    // A file's name as it is spoken: without the ending, which tells a listener nothing.
    static QString spoken_name(const QString& shown);
    // The selected file's name without folder, as shown; empty when nothing is selected.
    QString selected_name() const;
    // The selected file's own name, byte for byte, which opens it; empty when nothing is selected.
    std::string selected_file() const;

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void describe_choice();

    QString m_pattern;
    QString m_unchosen;
    std::vector<std::string> m_files;  // row by row
};

}  // namespace ct::ui
