#pragma once

#include <QColor>
#include <QFont>

#include "picture_reader.h"
#include "question_boxes.h"
#include "run_state.h"
#include "twips.h"

class QWidget;

// What the main window's behaviour (frmmaint.cpp) shares with its layout (frmmaint_layout.cpp),
// and what the start-up benchmark draws the same first frame from.
namespace frmmaint_layout {

// The client area in twips, which is also the largest the window lets itself be resized to, and
// Image1's box while it shows no picture: the picture reader's, which the tool shares.
inline constexpr int kWidth = picture::kWindowWidthTwips;
inline constexpr int kHeight = picture::kWindowHeightTwips;
inline constexpr int kPictureWidth = picture::kImageWidthTwips;
inline constexpr int kPictureHeight = picture::kImageHeightTwips;

enum class Face { Caption, Button, List, Counter };
enum class Ink { Blue, DarkBlue, DarkGrey, White, Red, SystemText, SystemBackground };

// Made once per window and shared by its labels, so that each face is resolved once.
struct Faces {
    QFont caption;
    QFont button;
    QFont list;
    QFont counter;

    Faces();
    const QFont& operator[](Face f) const;
};
QColor ink(Ink i);

using twips::Box;

// File1, the test list.
inline constexpr Box kTestList{105, 105, 2535, 480};
inline constexpr int kTestListRows = 2;  // whole rows in the box
inline constexpr Face kTestListFace = Face::List;
inline constexpr Ink kTestListInk = Ink::DarkGrey;

// The label-buttons, bordered, in the button face and blue.
struct ButtonPlace {
    ct::Button which;
    const char* name;
    Box box;
};
inline constexpr ButtonPlace kButtons[] = {
    {ct::Button::Load, "Label6", {2625, 105, 1590, 480}},
    {ct::Button::Instructions, "Label7", {4200, 105, 1905, 480}},
    {ct::Button::Settings, "Label12", {6090, 105, 1800, 480}},
    {ct::Button::Exit, "Label8", {7875, 105, 1695, 480}}};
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

// Image1 at its largest (the picture reader's visible area), and the question beside it.
inline constexpr Box kImage{105, 2205, kPictureWidth, kPictureHeight};
// vopros, otv(0..5), Text1(1) and Text1(0) are the question's boxes, which ctprep-tool measures
// texts against: their numbers are textfit's.
using question_boxes::kQuestion;

// The slots Label5(0..69): part A in two rows of 30, part B in a row of its own below them.
inline constexpr int kSlotsPerRow = 30;
inline constexpr int kSlotRowTops[] = {630, 945, 1365};  // А1.., А31.., В1..
inline constexpr int kSlotLeft = 105;
inline constexpr int kSlotStep = 315;
inline constexpr int kSlotSize = 330;

inline constexpr Box kFinish{6405, 1470, 2850, 540};      // Label13
inline constexpr Box kInstruction{105, 6570, 9255, 330};  // Label4
using question_boxes::kEntry;
using question_boxes::kHint;
using question_boxes::kOptions;
inline constexpr Box kCheck{6195, 7770, 3375, 435};  // Command1

// Sets the text colour of a label or an edit; a no-op when it has that colour already.
void set_text_colour(QWidget* w, const QColor& c);

}  // namespace frmmaint_layout
