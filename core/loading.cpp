#include "loading.h"

#include "cp1251.h"
#include "finishing.h"
#include "label_buttons.h"
#include "line_reader.h"
#include "question_line.h"

namespace ct {

void load_test(RunState& s, Desk& desk, const Workplace& place, const std::string& selected) {
    const std::string caption = s.caption(Button::Load);
    s.caption(Button::Load) = spaced_caption(Button::Load);
    desk.repaint();
    if (selected.empty()) {
        desk.message(kChooseTestFirst);
        // Nothing was loaded, so the run stays as it was: zeroing the counters and starting the
        // countdown here would run a test that does not exist.
        desk.pause(kButtonPauseMs);
        s.caption(Button::Load) = caption;
        return;
    }

    s.results.fill(0);
    s.loaded = 0;
    s.finish_visible = true;
    for (auto& slot : s.slots) slot = Slot{false, true, kWhite};
    s.view.options_visible = false;
    s.view.text.clear();
    s.view.hint_visible = false;
    s.view.entry_visible = false;
    s.view.picture.clear();
    s.testfile = selected;

    {
        // A missing file reads as one without lines: every pass sees the empty text.
        LineReader reader(find_in_folder(place.tests(), selected).value_or(std::filesystem::path()),
                          kKeptColumns);
        reader.set_progress([&desk] { desk.repaint(); }, kRepaintEveryBytes);
        std::string line;
        for (int pass = 0; pass < kLoadPasses; ++pass) {
            if (!reader.next(line)) line.clear();
            if (pass == kTimeLineIndex) s.minutes = decode_cp1251(line);
            if (const int slot = slot_of_label(label_field(line)); slot >= 0) {
                s.slots[slot].visible = true;
                ++s.loaded;
            }
        }
    }

    desk.pause(kButtonPauseMs);
    s.caption(Button::Load) = caption;
    s.seconds = "0";
    reset_counters(s, desk);
    s.timer_on = true;
}

}  // namespace ct
