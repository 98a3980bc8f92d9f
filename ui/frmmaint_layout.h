#pragma once

#include <QColor>

class QWidget;

// What the main window's behaviour (frmmaint.cpp) shares with its layout (frmmaint_layout.cpp).
namespace frmmaint_layout {

// The client area in twips, which is also the largest the window lets itself be resized to.
inline constexpr int kWidth = 9690;
inline constexpr int kHeight = 8505;
// Image1's box in twips while it shows no picture.
inline constexpr int kPictureWidth = 3480;
inline constexpr int kPictureHeight = 4320;

inline const QColor kRed(255, 0, 0);

// Sets the text colour of a label or an edit; a no-op when it has that colour already.
void set_text_colour(QWidget* w, const QColor& c);

}  // namespace frmmaint_layout
