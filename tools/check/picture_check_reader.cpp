// The trainer's own picture reader, without a display.
#include <QGuiApplication>

#include "picture_check.h"
#include "picture_reader.h"
#include "workplace.h"

namespace ct::tool {
namespace {

// Qt draws the text of an SVG only with an application object; the tool has no display, so it
// makes one on the offscreen platform the first time a picture is checked.
void ensure_gui_application() {
    if (QGuiApplication::instance()) return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "ctprep-tool";
    static char* argv[] = {name, nullptr};
    static QGuiApplication application(argc, argv);
}

}  // namespace

PictureLook look_at_picture(const std::filesystem::path& path) {
    ensure_gui_application();
    const picture::Picture p = picture::read_picture(QString::fromStdString(utf8_from_path(path)));
    return {p.refusal.toStdString(), p.size.width(), p.size.height()};
}

}  // namespace ct::tool
