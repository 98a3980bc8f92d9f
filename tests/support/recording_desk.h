#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/desk.h"
#include "core/run_state.h"

namespace ct::test {

// A desk that writes down what the handlers ask of the desktop, one entry per call:
//   "repaint", "pause 500", "message <text>", "results <v1>,<v2>,...|<points>", "focus",
//   "picture <path>", "instructions <text>", "settings", "exit", "attempt <testfile>", "tell".
// Each entry ends with " @<caption>" for every label-button not showing its resting caption, so
// "spaced caption, message, pause, caption back" is one comparison of `log`. `states` holds a
// copy of the run state at each entry, for what must already (or not yet) be true at that moment.
class RecordingDesk : public ct::Desk {
  public:
    explicit RecordingDesk(const ct::RunState& state) : m_state(state) {}

    std::vector<std::string> log;
    std::vector<ct::RunState> states;
    bool pictures_load = true;                       // what load_picture answers
    std::function<void(const std::string&)> during;  // runs inside each call, e.g. nested ticks

    void show_now() override { note("repaint"); }
    void pause(int ms) override { note("pause " + std::to_string(ms)); }
    void message(const std::string& text) override { note("message " + text); }
    void show_results(const std::vector<int>& series, const std::string& points) override {
        std::string values;
        for (int v : series) values += (values.empty() ? "" : ",") + std::to_string(v);
        note("results " + values + "|" + points);
    }
    void focus_entry() override { note("focus"); }
    bool load_picture(const std::string& path) override {
        note("picture " + path);
        return pictures_load;
    }
    void show_instructions(const std::string& text) override { note("instructions " + text); }
    void open_settings() override { note("settings"); }
    void exit_all() override { note("exit"); }
    // The clock stands still unless a test moves it.
    ct::WallTime now() override { return clock; }
    void attempt_finished(const ct::Attempt& attempt) override {
        attempts.push_back(attempt);
        note("attempt " + attempt.testfile);
    }
    void tell_kept_attempt() override { note("tell"); }

    ct::WallTime clock;
    std::vector<ct::Attempt> attempts;

    void clear() {
        log.clear();
        states.clear();
    }

    // The state at the first entry that starts with `event`; the test fails without one.
    const ct::RunState& at(const std::string& event) const {
        for (std::size_t i = 0; i < log.size(); ++i) {
            if (log[i].rfind(event, 0) == 0) return states[i];
        }
        throw std::out_of_range("no desk event " + event);
    }

  private:
    void note(std::string entry) {
        const ct::RunState resting;
        for (int b = 0; b < 4; ++b) {
            if (m_state.buttons[b] != resting.buttons[b]) entry += " @" + m_state.buttons[b];
        }
        log.push_back(entry);
        states.push_back(m_state);
        if (during) during(entry);
    }

    const ct::RunState& m_state;
};

}  // namespace ct::test
