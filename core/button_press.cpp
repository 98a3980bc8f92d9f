#include "core/button_press.h"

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

}  // namespace ct
