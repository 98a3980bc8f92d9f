#include "core/label_buttons.h"

#include "core/button_press.h"
#include "core/instructions.h"
#include "core/line_reader.h"

namespace ct {

void click_instructions(RunState& s, Desk& desk, const Workplace& place,
                        const std::string& selected) {
    press(s, desk, Button::Instructions, [&] {
        if (selected.empty()) {
            desk.message(kChooseTestFirst);
        } else {
            const auto path = find_listed(place.tests(), instructions_name(selected));
            if (path && over_text_limit(*path))
                desk.message(kInstructionsTooLarge);
            else
                desk.show_instructions(path ? read_instructions(*path) : std::string());
        }
    });
}

void click_settings(RunState& s, Desk& desk) {
    press(s, desk, Button::Settings, [] {});
    desk.open_settings();
}

void click_exit(RunState& s, Desk& desk) {
    press(s, desk, Button::Exit, [] {});
    desk.exit_all();
}

}  // namespace ct
