#include "core/countdown.h"

#include "core/attempt.h"
#include "core/finishing.h"
#include "core/leading_number.h"

namespace ct {

void tick(RunState& s, Desk& desk) {
    count_second(s);
    if (leading_number(s.seconds) == 0) {
        s.minutes = decimal_text(leading_number(s.minutes) - 1);
        s.seconds = "60";
    }
    s.seconds = decimal_text(leading_number(s.seconds) - 1);
    if (leading_number(s.minutes) == 0 && leading_number(s.seconds) == 0) {
        // Ticks that come while the box is open run this again; the minutes then fall below
        // zero, so no second time-out can follow. The attempt ends now, not when the box is
        // dismissed: it is kept even if the computer goes off with the box open, and its finish
        // is the moment the time ran out.
        end_attempt(s, desk, Ending::TimeOut);
        desk.message(kTimeIsUp);
        konec(s, desk, Ending::TimeOut);
        s.timer_on = false;
    }
}

}  // namespace ct
