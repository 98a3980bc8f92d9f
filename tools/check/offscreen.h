#pragma once

namespace ct::tool {

// Qt Gui for a program without windows (ctprep-tool): the application object its fonts and SVG
// text need, made once on the offscreen platform whatever the environment names, so that it
// runs without a display; Qt's own messages (a missing XDG_RUNTIME_DIR, say) stay off stderr,
// which is the program's to speak on.
void start_offscreen_gui();

}  // namespace ct::tool
