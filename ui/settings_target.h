#pragma once

#include <QString>

namespace ct::ui {

// What the settings dialog's "OK" asks of the main window.
class SettingsTarget {
  public:
    // Runs the core's minutes rule on the typed text and shows the state; false while a test
    // runs, with the minutes unchanged.
    virtual bool apply_minutes(const QString& typed) = 0;
    // Shows a picture file as the background; false, with the old picture kept, when unreadable.
    virtual bool set_background(const QString& path) = 0;

  protected:
    ~SettingsTarget() = default;
};

}  // namespace ct::ui
