#pragma once

#include <QFont>

// "Times New Roman" in points, the face of every caption whose font is named; Liberation Serif,
// its metric twin, serves it on Linux.
QFont times_font(double points, bool bold, bool italic = false);

// The toolkit's default font for the controls that name none: an 8-point sans serif, the size
// their boxes hold; today's larger default faces are cut off in them ("А10").
void use_program_font();
