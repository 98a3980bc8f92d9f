// The trainer's own picture reader, without a display.
#include "core/workplace.h"
#include "picture/picture_reader.h"
#include "tools/check/offscreen.h"
#include "tools/check/picture_check.h"

namespace ct::tool {

PictureLook look_at_picture(const std::filesystem::path& path) {
    // Qt draws the text of an SVG only with an application object.
    start_offscreen_gui();
    const picture::Picture p = picture::read_picture(QString::fromStdString(utf8_from_path(path)));
    return {p.refusal.toStdString(), p.size.width(), p.size.height()};
}

}  // namespace ct::tool
