#pragma once

#include <string>
#include <string_view>

namespace ct {

// Columns of a question line, counted from 1. Lines are Windows-1251, one byte per column.
inline constexpr int kLabelColumn = 2;
inline constexpr int kLabelWidth = 3;
inline constexpr int kTextColumn = 6;
inline constexpr int kTextLastColumn = 499;
inline constexpr int kOptionColumn = 500;  // option n (0..5) starts at 500 + 50 n
inline constexpr int kKeyColumn = 800;
inline constexpr int kPictureColumn = 850;
inline constexpr int kFieldWidth = 50;
// Nothing after column 899 is ever read, so no line is kept beyond it.
inline constexpr std::size_t kKeptColumns = 899;
inline constexpr int kTimeLineIndex = 79;  // read pass 79 reads line 80

// The n characters from column c; shorter when the line ends earlier, empty when it ends before c.
std::string_view field(std::string_view line, int column, int width);
std::string_view label_field(std::string_view line);
std::string_view option_field(std::string_view line, int n);  // n = 0..5
std::string_view key_field(std::string_view line);
std::string_view picture_field(std::string_view line);

// The first letters of the captions in Windows-1251: Cyrillic А (part A) and В (part B).
inline constexpr char kPartALetter = '\xC0';
inline constexpr char kPartBLetter = '\xC2';

// The slot of question `number` of part A or B (А1 is slot 0, В1 slot kFirstPartB), or -1 when
// the part has no such question.
int slot_of_question(bool part_b, int number);

// Caption of slot 0..69 in Windows-1251 bytes ("А1 " .. "А60", "В1 " .. "В10") and in UTF-8.
std::string_view caption_bytes(int slot);
std::string caption_text(int slot);
// The caption of a slot without its padding, in UTF-8: "А1", "В10", as messages name the slot.
std::string slot_name(int slot);
// The slot whose caption the label field is exactly, or -1.
int slot_of_label(std::string_view label);

// Columns 6 to 499, with CR LF put before every digit 1..6 that a ")" follows (Windows-1251).
std::string question_text(std::string_view line);

// The picture field that means "no illustration", in Windows-1251.
inline constexpr std::string_view kNoPicture = "\xED\xE5\xF2";

}  // namespace ct
