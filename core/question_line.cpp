#include "core/question_line.h"

#include <array>

#include "core/blanks.h"
#include "core/cp1251.h"
#include "core/run_state.h"

namespace ct {
namespace {

std::array<std::string, kSlotCount> make_captions() {
    std::array<std::string, kSlotCount> captions;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const bool part_a = slot < kFirstPartB;
        std::string c(1, part_a ? kPartALetter : kPartBLetter);
        c += std::to_string(part_a ? slot + 1 : slot - kFirstPartB + 1);
        if (c.size() < 3) c += ' ';  // every caption has three characters
        captions[slot] = c;
    }
    return captions;
}

const std::array<std::string, kSlotCount>& captions() {
    static const auto all = make_captions();
    return all;
}

}  // namespace

std::string_view field(std::string_view line, int column, int width) {
    const auto start = static_cast<std::size_t>(column - 1);
    if (column < 1 || width < 0 || start >= line.size()) return {};
    return line.substr(start, static_cast<std::size_t>(width));
}

std::string_view label_field(std::string_view line) {
    return field(line, kLabelColumn, kLabelWidth);
}

std::string_view option_field(std::string_view line, int n) {
    return field(line, kOptionColumn + kFieldWidth * n, kFieldWidth);
}

std::string_view key_field(std::string_view line) { return field(line, kKeyColumn, kFieldWidth); }

std::string_view picture_field(std::string_view line) {
    return field(line, kPictureColumn, kFieldWidth);
}

int slot_of_question(bool part_b, int number) {
    if (number < 1 || number > (part_b ? kPartBCount : kPartACount)) return -1;
    return part_b ? kFirstPartB + number - 1 : number - 1;
}

std::string_view caption_bytes(int slot) {
    if (slot < 0 || slot >= kSlotCount) return {};
    return captions()[slot];
}

std::string caption_text(int slot) { return decode_cp1251(caption_bytes(slot)); }

std::string slot_name(int slot) { return trim_right(caption_text(slot)); }

int slot_of_label(std::string_view label) {
    // Every line of every load comes here, so the number is read off the label and checked
    // against the one caption it could be.
    if (label.size() != 3 || (label[0] != kPartALetter && label[0] != kPartBLetter)) return -1;
    const auto digit = [](char c) { return c >= '0' && c <= '9' ? c - '0' : -1; };
    const int tens = digit(label[1]);
    const int units = digit(label[2]);
    if (tens < 0) return -1;
    const int number = units < 0 ? tens : tens * 10 + units;
    const int slot = slot_of_question(label[0] == kPartBLetter, number);
    return slot >= 0 && captions()[slot] == label ? slot : -1;
}

std::string question_text(std::string_view line) {
    std::string text;
    text.reserve(kTextLastColumn);
    for (int c = kTextColumn; c <= kTextLastColumn; ++c) {
        const auto i = static_cast<std::size_t>(c - 1);
        if (i >= line.size()) break;
        const char ch = line[i];
        if (ch >= '1' && ch <= '6' && i + 1 < line.size() && line[i + 1] == ')') text += "\r\n";
        text += ch;
    }
    return text;
}

}  // namespace ct
