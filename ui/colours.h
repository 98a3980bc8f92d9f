#pragma once

#include <QColor>
#include <QPalette>

#include "run_state.h"

class QWidget;

// A 0x00BBGGRR value as a QColor; the desktop's window background comes from the palette.
QColor colour(ct::Colour c);

// The background of all four windows.
inline constexpr ct::Colour kWindowGrey = 0xE0E0E0;

// Sets one colour of a widget's palette.
void set_colour(QWidget* w, QPalette::ColorRole role, const QColor& c);

// A window's own background, painted in the window grey.
void paint_window_grey(QWidget* window);
