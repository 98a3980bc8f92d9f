#include "core/loading.h"

#include "core/attempt.h"
#include "core/button_press.h"
#include "core/cp1251.h"
#include "core/finishing.h"
#include "core/line_reader.h"
#include "core/question_line.h"

namespace ct {
namespace {

// Clears the run and shows the slots that the test's lines name, with its time line's minutes;
// `keys` receives the key of each slot's question line, as opening it would read it.
void read_test(RunState& s, LineReader& reader, const std::string& selected,
               std::array<std::string, kSlotCount>& keys) {
    s.results.fill(0);
    s.loaded = 0;
    s.finish_visible = true;
    for (auto& slot : s.slots) slot = Slot{false, true, kWhite};
    s.view.options_visible = false;
    s.view.text.clear();
    s.view.hint_visible = false;
    s.view.entry_visible = false;
    s.view.picture.clear();
    s.view.picture_text.clear();
    s.testfile = selected;

    std::string line;
    for (int pass = 0; pass < kLoadPasses; ++pass) {
        if (!reader.next(line)) line.clear();
        if (pass == kTimeLineIndex) s.minutes = decode_cp1251(line);
        if (pass < kSlotCount) keys[pass] = decode_cp1251(key_field(line));
        if (const int slot = slot_of_label(label_field(line)); slot >= 0) {
            s.slots[slot].visible = true;
            ++s.loaded;
        }
    }
}

}  // namespace

void load_test(RunState& s, Desk& desk, const Workplace& place, const std::string& selected) {
    if (selected.empty()) {
        // Nothing was loaded, so the run stays as it was: zeroing the counters and starting the
        // countdown here would run a test that does not exist.
        press(s, desk, Button::Load, [&desk] { desk.message(kChooseTestFirst); });
        return;
    }
    // A missing file reads as one without lines: every pass sees the empty text. One over the
    // size limit is refused by its size alone, before the run is touched.
    LineReader reader(find_listed(place.tests(), selected).value_or(std::filesystem::path()),
                      kKeptColumns);
    if (reader.too_large()) {
        press(s, desk, Button::Load, [&desk] { desk.message(kTestTooLarge); });
        return;
    }
    std::array<std::string, kSlotCount> keys;
    press(s, desk, Button::Load, [&] { read_test(s, reader, selected, keys); });
    // Begun before the counters are reset, which may finish the new run at once.
    begin_attempt(s, desk, keys);
    s.seconds = "0";
    reset_counters(s, desk);
    s.timer_on = true;
}

}  // namespace ct
