#pragma once

#include <QColor>
#include <QPalette>

#include "core/run_state.h"

class QWidget;

namespace ct::ui {

// A 0x00BBGGRR value as a QColor; the desktop's window background comes from the palette.
QColor colour(ct::Colour c);

// The palette of the four windows, as 0x00BBGGRR values like the core's own (run_state.h).
inline constexpr ct::Colour kWindowGrey = 0xE0E0E0;   // the background of all four windows
inline constexpr ct::Colour kLightGrey = 0xC0C0C0;    // the instructions' note and credits
inline constexpr ct::Colour kDarkGrey = 0x404040;     // the test list
inline constexpr ct::Colour kLightYellow = 0xC0FFFF;  // the part B answer
inline constexpr ct::Colour kRed = 0x0000FF;
inline constexpr ct::Colour kBlue = 0xFF0000;
inline constexpr ct::Colour kDarkBlue = 0xC00000;
inline constexpr ct::Colour kNavy = 0x800000;  // the graph's frame
// The chosen row of a file list, with white text, whether or not the list has the focus: Linux's
// own selection colour, which Windows' style would replace with a pale one that hides the choice.
inline constexpr ct::Colour kChosenRow = 0xC68C30;

// Sets one colour of a widget's palette.
void set_colour(QWidget* w, QPalette::ColorRole role, const QColor& c);

// A window's own background, painted in the window grey.
void paint_window_grey(QWidget* window);

}  // namespace ct::ui
