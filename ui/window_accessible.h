#pragma once

class QWidget;

namespace ct::ui {

// The program's top-level windows as a screen reader knows windows, each named by its title: the
// main window a frame, the others dialogs. Qt gives a plain widget window a generic role, which
// leaves a reader's "speak window title" silent. Call once before the first window is shown.
void install_window_accessibility();

// Esc closes `window`. Only a key: a mouse user sees and does nothing new.
void close_on_escape(QWidget* window);

}  // namespace ct::ui
