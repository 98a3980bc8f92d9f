#pragma once

#include <QFont>

#include "layout/frmmaint.h"

namespace ct::textfit {

// The Qt font of a face of the layout.
QFont qfont(const layout::frmmaint::Typeface& face);

}  // namespace ct::textfit
