#pragma once

#include <QRect>
#include <QSize>

#include <memory>

class QApplication;

namespace ct::ui {

// The main window laid out with its frame, in logical pixels: the client area and a classic
// frame of 60 twips at the sides and the bottom and 345 twips of frame and title bar on top.
QSize main_window_outer_size();

// The factor, at most 1, by which everything must shrink so that a window of `outer` logical
// pixels fits `available` (a screen's free area, in the same pixels): the desktop's scale of
// 150 % makes the window too tall for a 1024 × 768 screen. Both sides shrink alike.
double fitting_scale(QSize outer, QRect available);

// The factor for the program's own window on the primary screen, once the application exists.
double screen_fitting_scale();

// The application, made again at a smaller scale when the desktop's scale makes the main window
// larger than the screen: Qt takes its scale factor once, when the application is made.
std::unique_ptr<QApplication> fitting_application(int& argc, char** argv);

}  // namespace ct::ui
