#pragma once

#include <string>
#include <vector>

#include "core/wall_time.h"

namespace ct {

struct Attempt;

// What the handlers need of the desktop. The main window implements it; core tests record it,
// so the order of effects ("caption, message, pause, caption back") is a plain assertion.
class Desk {
  public:
    virtual void show_now() = 0;                        // show the state on screen now
    virtual void pause(int milliseconds) = 0;           // blocks input, like a sleep
    virtual void message(const std::string& text) = 0;  // modal; returns once dismissed
    virtual void show_results(const std::vector<int>& series, const std::string& points) = 0;
    virtual void focus_entry() = 0;
    // Loads a picture file into Image1; false leaves the picture that was shown.
    virtual bool load_picture(const std::string& path) = 0;
    virtual void show_instructions(const std::string& text) = 0;
    virtual void open_settings() = 0;
    virtual void exit_all() = 0;
    // The desktop's clock, read when an attempt starts and ends.
    virtual WallTime now() = 0;
    // A finished attempt, once, the moment it ends and before any window waits for the student:
    // the journal's one way in. It keeps the attempt and shows nothing.
    virtual void attempt_finished(const Attempt& attempt) = 0;
    // Once a finish's results are shown: whatever the journal has to tell of what it kept.
    virtual void tell_kept_attempt() = 0;

  protected:
    ~Desk() = default;
};

}  // namespace ct
