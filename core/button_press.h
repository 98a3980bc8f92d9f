#pragma once

#include <string>
#include <string_view>

#include "core/desk.h"
#include "core/run_state.h"

namespace ct {

inline constexpr int kButtonPauseMs = 500;
// "Загрузить" and "Инструкция" say so when no test is selected.
inline constexpr const char* kChooseTestFirst = "Сначала выберите тест!";

// The caption a label-button shows while it works ("З а г р у ж а ю" ...).
std::string_view spaced_caption(Button b);

// A label-button at work: its spaced caption on screen at once, then `work`, the pause, and its
// resting caption back. "Выход" keeps the spaced caption: the windows close on it.
template <typename Work>
void press(RunState& s, Desk& desk, Button b, Work&& work) {
    const std::string resting = s.caption(b);
    s.caption(b) = spaced_caption(b);
    desk.show_now();
    work();
    desk.pause(kButtonPauseMs);
    if (b != Button::Exit) s.caption(b) = resting;
}

}  // namespace ct
