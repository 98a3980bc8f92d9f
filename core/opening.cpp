#include "core/opening.h"

#include <optional>

#include "core/cp1251.h"
#include "core/judging.h"
#include "core/line_reader.h"
#include "core/picture_text.h"
#include "core/question_line.h"

namespace ct {
namespace {

// Line k + 1 of the loaded test, or the empty text when the file or the line is missing.
std::string question_line(const Workplace& place, const std::string& testfile, int k) {
    std::string line;
    const auto path = find_listed(place.tests(), testfile);
    if (!path) return line;
    LineReader reader(*path, kKeptColumns);
    // The lines before it are only passed over.
    for (int pass = 0; pass < k; ++pass) {
        if (!reader.skip()) return line;
    }
    reader.next(line);
    return line;
}

void show_picture(RunState& s, Desk& desk, const Workplace& place, std::string_view field) {
    if (field == kNoPicture) {
        s.view.image_visible = false;
        return;
    }
    s.view.image_visible = true;
    if (const auto path = find_picture(place.tests(), decode_cp1251(field))) {
        const std::string name = utf8_from_path(*path);
        if (desk.load_picture(name)) {
            s.view.picture = name;
            s.view.picture_text = read_picture_text(*path);
        }
    }
}

}  // namespace

void open_question(RunState& s, Desk& desk, const Workplace& place, int k) {
    if (k < 0 || k >= kSlotCount) return;
    s.view.check_visible = true;
    for (auto& slot : s.slots) slot.background = kWhite;
    s.view.check_enabled = true;
    s.current = static_cast<std::int16_t>(k);
    s.slots[k].background = kSelection;

    const std::string line = question_line(place, s.testfile, k);
    s.view.text = decode_cp1251(question_text(line));
    for (int n = 0; n < kOptionCount; ++n) s.view.options[n] = decode_cp1251(option_field(line, n));
    s.view.option_background.fill(kWhite);
    const auto accepted = accepted_answers(line, k);
    s.answers[0] = accepted[0];
    show_picture(s, desk, place, picture_field(line));

    if (k >= kFirstPartB) {
        for (int n = 1; n < kAnswerCount; ++n) s.answers[n] = accepted[n];
        s.view.entry_visible = true;
        s.view.hint_visible = true;
        s.view.options_visible = false;
        s.view.instruction_visible = false;
        desk.focus_entry();
        s.view.entry.clear();
    } else {
        s.view.entry_visible = false;
        s.view.hint_visible = false;
        s.view.options_visible = true;
        s.view.instruction_visible = true;
    }
}

}  // namespace ct
