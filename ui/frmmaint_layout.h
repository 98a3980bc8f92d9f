#pragma once

#include <QColor>
#include <QFont>

#include "layout/frmmaint.h"

class QWidget;

// What the main window's behaviour (frmmaint.cpp) shares with its layout (frmmaint_layout.cpp),
// and what the start-up benchmark draws the same first frame from: the Qt side of the layout
// table's faces and inks.
namespace ct::ui {

// Made once per window and shared by its labels, so that each face is resolved once.
struct Faces {
    QFont caption;
    QFont button;
    QFont list;
    QFont counter;

    Faces();
    const QFont& operator[](layout::frmmaint::Face f) const;
};
QColor ink(layout::frmmaint::Ink i);

// Sets the text colour of a label or an edit; a no-op when it has that colour already.
void set_text_colour(QWidget* w, const QColor& c);

}  // namespace ct::ui
