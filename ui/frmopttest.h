#pragma once

#include <QString>
#include <QWidget>

#include <functional>

#include "run_state.h"
#include "workplace.h"

class FileList;
class QLabel;
class QLineEdit;

// The settings dialog: the testing time and the main window's background picture.
class frmopttest : public QWidget {
    Q_OBJECT
  public:
    // apply_background loads a picture file into the main window's background and says whether
    // it could; minutes_changed lets the main window show minutes that "OK" changed.
    frmopttest(ct::RunState& state, const ct::Workplace& place,
               std::function<bool(const QString& picture_path)> apply_background,
               std::function<void()> minutes_changed, QWidget* parent = nullptr);

    // Tells the user something went wrong; a modal box unless a test puts a recorder here.
    std::function<void(const QString& text)> warn;

  private:
    void accept();
    void apply_picture(const QString& name);

    ct::RunState& m_state;
    ct::Workplace m_place;
    std::function<bool(const QString&)> m_apply_background;
    std::function<void()> m_minutes_changed;
    QLineEdit* m_minutes;
    QLabel* m_message;
    FileList* m_pictures;
};
