#include "core/settings.h"

#include "core/leading_number.h"

namespace ct {

bool set_minutes(RunState& s, std::string_view text) {
    if (s.timer_on) return false;
    s.minutes = decimal_text(leading_number(text));
    return true;
}

}  // namespace ct
