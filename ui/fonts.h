#pragma once

#include <QFont>

// "Times New Roman" in points, the face the windows were laid out with.
QFont times_font(double points, bool bold, bool italic = false);

// The toolkit's default font for the controls that name none: the windows were laid out for
// an 8-point sans serif, in whose boxes today's larger default faces are cut off ("А10").
void use_program_font();
