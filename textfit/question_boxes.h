#pragma once

#include "run_state.h"

// The boxes of the main window that show a question, in twips as the layout gives them, and the
// faces their texts are set in. Standard C++ only: the windows build their controls from these
// numbers and ctprep-tool measures texts against them, so the two never disagree about what fits.
namespace question_boxes {

struct Box {
    int left;
    int top;
    int width;
    int height;
};

// vopros, the question text.
inline constexpr Box kQuestion{3780, 2310, 5580, 4110};
// otv(0)..otv(5), the part A options, in two rows of three.
inline constexpr Box kOptions[ct::kOptionCount] = {
    {105, 6825, 3135, 435}, {3360, 6825, 3135, 435}, {6615, 6825, 2925, 435},
    {105, 7245, 3135, 435}, {3360, 7245, 3135, 435}, {6615, 7245, 2925, 435}};
// Text1(0), the part B entry, which shows the main answer after a wrong one.
inline constexpr Box kEntry{5670, 6930, 3900, 645};
// The room of the entry's text lies this far inside its box, in pixels, on either side: the
// frame and the margin a line edit keeps.
inline constexpr int kEntryInset = 3;
// Text1(1), the part B hint beside it.
inline constexpr Box kHint{105, 6930, 5580, 645};

// An option's text starts this far inside its box, in pixels: one for the border and one more,
// so that the keyboard's focus mark inside the border never runs through the first letter.
struct Margins {
    int left;
    int top;
    int right;
    int bottom;
};
inline constexpr Margins kOptionMargins{2, 1, 2, 1};

struct Face {
    const char* family;
    double points;
    bool bold;
    bool sans_serif;  // the style asked for where the family is missing
};

// "Times New Roman", which Liberation Serif, its metric twin, serves on Linux: F1 the captions,
// the question and the part B boxes; F2 the label-buttons; F3 the test list; F4 the counters.
inline constexpr Face kF1{"Times New Roman", 11.25, true, false};
inline constexpr Face kF2{"Times New Roman", 12, true, false};
inline constexpr Face kF3{"Times New Roman", 9.75, true, false};
inline constexpr Face kF4{"Times New Roman", 20.25, false, false};
// The program's default face, for the controls that name none (the slots and the options): an
// 8-point sans serif, the size their boxes hold; today's larger default faces are cut off in
// them ("А10").
inline constexpr Face kDefault{"Arial", 8, false, true};

}  // namespace question_boxes
