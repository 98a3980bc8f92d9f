#pragma once

namespace ct::ui {

// Screen readers meet label-buttons, slots and options as buttons they can press, not as static
// text. Call once before the first window is shown.
void install_click_label_accessibility();

}  // namespace ct::ui
