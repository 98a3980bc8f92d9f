#include "label_buttons.h"

#include "instructions.h"
#include "leading_number.h"
#include "loading.h"

namespace ct {

std::string_view spaced_caption(Button b) {
    switch (b) {
        case Button::Load:
            return "З а г р у ж а ю";
        case Button::Instructions:
            return "И н с т р у к ц и я";
        case Button::Settings:
            return "Н а с т р о й к и";
        case Button::Exit:
            return "До в с т р е ч и!";
    }
    return {};
}

void click_instructions(RunState& s, Desk& desk, const Workplace& place,
                        const std::string& selected) {
    const std::string caption = s.caption(Button::Instructions);
    s.caption(Button::Instructions) = spaced_caption(Button::Instructions);
    desk.show_now();
    if (selected.empty()) {
        desk.message(kChooseTestFirst);
    } else {
        const auto path = find_in_folder(place.tests(), instructions_name(selected));
        desk.show_instructions(path ? read_instructions(*path) : std::string());
    }
    desk.pause(kButtonPauseMs);
    s.caption(Button::Instructions) = caption;
}

void click_settings(RunState& s, Desk& desk) {
    const std::string caption = s.caption(Button::Settings);
    s.caption(Button::Settings) = spaced_caption(Button::Settings);
    desk.show_now();
    desk.pause(kButtonPauseMs);
    s.caption(Button::Settings) = caption;
    desk.open_settings();
}

void click_exit(RunState& s, Desk& desk) {
    s.caption(Button::Exit) = spaced_caption(Button::Exit);
    desk.show_now();
    desk.pause(kButtonPauseMs);
    desk.exit_all();
}

bool set_minutes(RunState& s, std::string_view text) {
    if (s.timer_on) return false;
    s.minutes = decimal_text(leading_number(text));
    return true;
}

}  // namespace ct
