#pragma once

#include <QFont>

#include "question_boxes.h"

// The Qt font of a face of the layout.
QFont qfont(const question_boxes::Face& face);
