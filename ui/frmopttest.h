#pragma once

#include <QString>
#include <QWidget>

#include "core/workplace.h"
#include "ui/platform.h"
#include "ui/settings_target.h"

class QLabel;
class QLineEdit;

namespace ct::ui {

class Announcer;
class FileList;

// The settings dialog: the testing time and the main window's background picture. Its warnings
// go through the platform's warning box.
class frmopttest : public QWidget {
    Q_OBJECT
  public:
    frmopttest(SettingsTarget& target, const ct::Workplace& place, Platform platform,
               QWidget* parent = nullptr);

  private:
    void accept();
    void apply_picture(const QString& name);
    // Names the background the main window shows now, for a screen reader entering the list.
    void describe_background();

    SettingsTarget& m_target;
    ct::Workplace m_place;
    Platform m_platform;
    QLineEdit* m_minutes;
    QLabel* m_message;
    FileList* m_pictures;
    Announcer* m_announcer;
};

}  // namespace ct::ui
