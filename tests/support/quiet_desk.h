#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/desk.h"

namespace ct::test {

// A desk that shows nothing and never waits, so that every handler runs to its end and its own
// work is all that is timed. It counts the messages and the finishes, and keeps the last series;
// a picture loads when `picture_loads` says so (every picture, unless set).
class QuietDesk final : public ct::Desk {
  public:
    void show_now() override {}
    void pause(int) override {}
    void message(const std::string&) override { ++messages; }
    void show_results(const std::vector<int>& s, const std::string&) override {
        ++results;
        series = s;
    }
    void focus_entry() override {}
    bool load_picture(const std::string& path) override {
        return !picture_loads || picture_loads(path);
    }
    void show_instructions(const std::string&) override {}
    void open_settings() override {}
    void exit_all() override {}
    ct::WallTime now() override { return {}; }
    void attempt_finished(const ct::Attempt&) override {}
    void tell_kept_attempt() override {}

    std::function<bool(const std::string&)> picture_loads;
    int messages = 0;
    int results = 0;
    std::vector<int> series;
};

}  // namespace ct::test
