#include "tools/check/offscreen.h"

#include <QGuiApplication>

namespace ct::tool {
namespace {

void quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

}  // namespace

void start_offscreen_gui() {
    if (QGuiApplication::instance()) return;
    qInstallMessageHandler(quiet);
    static int argc = 3;
    static char name[] = "ctprep-tool";
    static char option[] = "-platform";
    static char platform[] = "offscreen";
    static char* argv[] = {name, option, platform, nullptr};
    static QGuiApplication application(argc, argv);
}

}  // namespace ct::tool
