#pragma once

#include <QFont>

namespace ct::ui {

// "Times New Roman" in points, the face of every caption whose font is named; Liberation Serif,
// its metric twin, serves it on Linux.
QFont times_font(double points, bool bold, bool italic = false);

// Makes the layout's default face the program's, for the controls that name none.
void use_program_font();

}  // namespace ct::ui
