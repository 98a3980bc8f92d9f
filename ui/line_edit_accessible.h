#pragma once

namespace ct::ui {

// Screen readers meet the one-line entries (the part B answer, the settings' minutes) through an
// interface whose text attributes cover the whole text in one run. The toolkit's own gives each
// character an empty run, and a reader that splits the line by those runs drops the last
// character: "120" is read as "12". Call once before the first window is shown.
void install_line_edit_accessibility();

}  // namespace ct::ui
