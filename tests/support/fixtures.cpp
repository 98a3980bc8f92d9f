#include "tests/support/fixtures.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "core/cp1251.h"
#include "core/question_line.h"
#include "tests/support/platform_fixtures.h"

namespace ct::test {

std::string cp(std::string_view utf8) {
    auto bytes = ct::encode_cp1251(utf8);
    if (!bytes) throw std::invalid_argument("no Windows-1251 form: " + std::string(utf8));
    return *bytes;
}

std::string put_at(std::string line, int column, std::string_view bytes) {
    const auto start = static_cast<std::size_t>(column - 1);
    if (line.size() < start + bytes.size())
        line.resize(std::max(line.size(), start + bytes.size()), ' ');
    line.replace(start, bytes.size(), bytes);
    return line;
}

namespace {
std::string padded(std::string_view utf8, std::size_t width) {
    std::string bytes = cp(utf8);
    bytes.resize(width, ' ');
    return bytes;
}
}  // namespace

std::string question_line(const Question& q) {
    std::string line = " " + padded(q.label, 3) + " " + padded(q.text, 494);
    for (const auto& option : q.options) line += padded(option, 50);
    return line + padded(q.key, 50) + cp(q.picture);
}

std::vector<std::string> test_lines(const std::vector<int>& slots, std::string_view minutes) {
    std::vector<std::string> lines(80);
    for (int slot : slots) {
        const bool part_b = slot >= ct::kFirstPartB;
        lines[slot] = question_line({.label = ct::caption_text(slot),
                                     .text = "Вопрос " + std::to_string(slot + 1),
                                     .options = {"один", "два", "три", "четыре", "", ""},
                                     .key = part_b ? "ответ" : "1"});
    }
    lines[79] = cp(minutes);
    return lines;
}

std::vector<int> slot_range(int first, int last) {
    std::vector<int> slots;
    for (int i = first; i <= last; ++i) slots.push_back(i);
    return slots;
}

namespace {

// "all X" or "mostly X; i=Y ..." for values kept per slot or option.
template <typename T, std::size_t N>
std::string spread(const std::array<T, N>& values) {
    std::map<T, int> counts;
    for (const auto& v : values) ++counts[v];
    T usual = values[0];
    for (const auto& [v, n] : counts) {
        if (n > counts[usual]) usual = v;
    }
    std::ostringstream out;
    out << std::hex << "mostly " << +usual << ";";
    for (std::size_t i = 0; i < N; ++i) {
        if (values[i] != usual) out << std::dec << ' ' << i << '=' << std::hex << +values[i];
    }
    return out.str();
}

}  // namespace

std::string describe(const ct::RunState& s) {
    std::array<bool, ct::kSlotCount> visible{}, enabled{};
    std::array<ct::Colour, ct::kSlotCount> backgrounds{};
    for (int i = 0; i < ct::kSlotCount; ++i) {
        visible[i] = s.slots[i].visible;
        enabled[i] = s.slots[i].enabled;
        backgrounds[i] = s.slots[i].background;
    }
    const auto& v = s.view;
    std::ostringstream out;
    out << "slots visible: " << spread(visible) << "\nslots enabled: " << spread(enabled)
        << "\nslot backgrounds: " << spread(backgrounds) << "\nquestion text: [" << v.text << "]\n";
    for (int n = 0; n < ct::kOptionCount; ++n)
        out << "option " << n << ": [" << v.options[n] << "]\n";
    out << "option backgrounds: " << spread(v.option_background) << "\noptions visible "
        << v.options_visible << "\ninstruction visible " << v.instruction_visible
        << "\nentry visible " << v.entry_visible << "\nhint visible " << v.hint_visible
        << "\ncheck visible " << v.check_visible << "\ncheck enabled " << v.check_enabled
        << "\nimage visible " << v.image_visible << "\nentry: [" << v.entry << "]\npicture: ["
        << v.picture << "]\ncurrent " << s.current << "\nloaded " << s.loaded
        << "\nresults: " << spread(s.results) << '\n';
    for (int n = 0; n < ct::kAnswerCount; ++n)
        out << "answer " << n << ": [" << s.answers[n] << "]\n";
    out << "testfile: [" << s.testfile << "]\ncorrect [" << s.correct << "]\nwrong [" << s.wrong
        << "]\nminutes [" << s.minutes << "]\nseconds [" << s.seconds << "]\ntimer on "
        << s.timer_on << "\nfinish visible " << s.finish_visible << "\nbuttons:";
    for (const auto& caption : s.buttons) out << " [" << caption << ']';
    return out.str() + '\n';
}

}  // namespace ct::test
