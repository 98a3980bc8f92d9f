#pragma once

#include "desk.h"

// A desk that shows nothing and never waits, so a handler's own work is all that is timed.
class QuietDesk final : public ct::Desk {
  public:
    void show_now() override {}
    void pause(int) override {}
    void message(const std::string&) override {}
    void show_results(const std::vector<int>&, const std::string&) override {}
    void focus_entry() override {}
    bool load_picture(const std::string&) override { return true; }
    void show_instructions(const std::string&) override {}
    void open_settings() override {}
    void exit_all() override {}
    ct::WallTime now() override { return {}; }
    void attempt_finished(const ct::Attempt&) override {}
};
