#pragma once

#include "core/run_state.h"
#include "layout/twips.h"

// The main window's layout, in twips: what the window builds its controls from, what the picture
// reader clips pictures to, and what ctprep-tool measures texts against, so that the three never
// disagree about what is seen.
namespace ct::layout::frmmaint {

// The client area, which is also the largest the window lets itself be resized to: no picture
// is ever seen beyond it, neither the background from the window's corner nor a question picture
// from Image1's.
inline constexpr int kWidth = 9690;
inline constexpr int kHeight = 8505;
// The space Image1 gives a question picture, and its box while it shows none; a larger picture
// runs under the question text beside it.
inline constexpr int kPictureWidth = 3480;
inline constexpr int kPictureHeight = 4320;

enum class Face { Caption, Button, List, Counter };
enum class Ink { Blue, DarkBlue, DarkGrey, White, Red, SystemText, SystemBackground };

// The test list.
inline constexpr Box kTestList{105, 105, 2535, 480};  // File1
inline constexpr int kTestListRows = 2;               // whole rows in the box
inline constexpr Face kTestListFace = Face::List;
inline constexpr Ink kTestListInk = Ink::DarkGrey;

// The label-buttons, bordered, in the button face and blue.
struct ButtonPlace {
    Button which;
    const char* name;
    Box box;
};
inline constexpr ButtonPlace kButtons[] = {{Button::Load, "Label6", {2625, 105, 1590, 480}},
                                           {Button::Instructions, "Label7", {4200, 105, 1905, 480}},
                                           {Button::Settings, "Label12", {6090, 105, 1800, 480}},
                                           {Button::Exit, "Label8", {7875, 105, 1695, 480}}};
inline constexpr Face kButtonFace = Face::Button;
inline constexpr Ink kButtonInk = Ink::Blue;

// The captions and counters on show from the first frame, in the order they are stacked.
struct Caption {
    const char* name;
    Box box;
    const char* text;
    Face face;
    Ink ink;
    bool left;  // aligned left rather than centred
};
inline constexpr Caption kCaptions[] = {
    {"Label9_0", {3570, 1365, 2640, 225}, "Осталось времени", Face::Caption, Ink::DarkBlue, false},
    {"Label10", {3780, 1575, 540, 330}, "0", Face::Caption, Ink::White, false},
    {"Label9_1", {4200, 1575, 960, 330}, "минут", Face::Caption, Ink::SystemBackground, false},
    {"Label11", {5040, 1575, 540, 330}, "0", Face::Caption, Ink::White, false},
    {"Label9_2", {5460, 1575, 855, 330}, "секунд", Face::Caption, Ink::SystemBackground, false},
    {"Label2", {945, 1890, 1590, 330}, "Иллюстрация", Face::Caption, Ink::DarkBlue, false},
    {"Label3", {4095, 1890, 4845, 330}, "Текст Вопроса", Face::Caption, Ink::DarkBlue, false},
    {"Label1_0", {525, 7875, 1905, 435}, "Верных ответов", Face::Caption, Ink::SystemText, true},
    {"Label1_2", {1995, 7770, 1380, 540}, "0", Face::Counter, Ink::DarkBlue, false},
    {"Label1_1", {3360, 7875, 2010, 540}, "Неверных ответов", Face::Caption, Ink::SystemText, true},
    {"Label1_3", {5040, 7770, 1380, 540}, "0", Face::Counter, Ink::Red, false},
};

// The controls that render() shows and hides, created hidden.

// Image1 at its largest (the picture reader's visible area), and the question text beside it.
inline constexpr Box kImage{105, 2205, kPictureWidth, kPictureHeight};  // Image1
inline constexpr Box kQuestion{3780, 2310, 5580, 4110};                 // vopros

// The slots Label5(0..69): part A in two rows of 30, part B in a row of its own below them.
inline constexpr int kSlotsPerRow = 30;
inline constexpr int kSlotRowTops[] = {630, 945, 1365};  // А1.., А31.., В1..
inline constexpr int kSlotLeft = 105;
inline constexpr int kSlotStep = 315;
inline constexpr int kSlotSize = 330;

inline constexpr Box kFinish{6405, 1470, 2850, 540};      // Label13
inline constexpr Box kInstruction{105, 6570, 9255, 330};  // Label4
// otv(0)..otv(5), the part A options, in two rows of three.
inline constexpr Box kOptions[kOptionCount] = {{105, 6825, 3135, 435},  {3360, 6825, 3135, 435},
                                               {6615, 6825, 2925, 435}, {105, 7245, 3135, 435},
                                               {3360, 7245, 3135, 435}, {6615, 7245, 2925, 435}};
// The part B entry, which shows the main answer after a wrong one.
inline constexpr Box kEntry{5670, 6930, 3900, 645};  // Text1_0
// The room of the entry's text lies this far inside its box, in pixels, on either side: the
// frame and the margin a line edit keeps.
inline constexpr int kEntryInset = 3;
// The part B hint beside it.
inline constexpr Box kHint{105, 6930, 5580, 645};    // Text1_1
inline constexpr Box kCheck{6195, 7770, 3375, 435};  // Command1

// An option's text starts this far inside its box, in pixels: one for the border and one more,
// so that the keyboard's focus mark inside the border never runs through the first letter.
struct Margins {
    int left;
    int top;
    int right;
    int bottom;
};
inline constexpr Margins kOptionMargins{2, 1, 2, 1};

struct Typeface {
    const char* family;
    double points;
    bool bold;
    bool sans_serif;  // the style asked for where the family is missing
};

// "Times New Roman", which Liberation Serif, its metric twin, serves on Linux: F1 the captions,
// the question and the part B boxes; F2 the label-buttons; F3 the test list; F4 the counters.
inline constexpr Typeface kF1{"Times New Roman", 11.25, true, false};
inline constexpr Typeface kF2{"Times New Roman", 12, true, false};
inline constexpr Typeface kF3{"Times New Roman", 9.75, true, false};
inline constexpr Typeface kF4{"Times New Roman", 20.25, false, false};
// The program's default face, for the controls that name none (the slots and the options): an
// 8-point sans serif, the size their boxes hold; today's larger default faces are cut off in
// them ("А10").
inline constexpr Typeface kDefault{"Arial", 8, false, true};

}  // namespace ct::layout::frmmaint
