#pragma once

#include <QIcon>

namespace ct::ui {

// Each window carries an icon of its own; the main window's is also the program's icon in the
// desktop's menu.
enum class WindowIcon { Main, Results, Settings, Instructions };

// All sizes of the icon, compiled into the program, so that title bars and task switchers pick a
// sharp one at any scale.
QIcon window_icon(WindowIcon which);

}  // namespace ct::ui
