#include "ui/icons.h"

#include <QString>

// The resources live in the static library ctui; naming their initialiser here keeps the linker
// from dropping them from the programs that link it.
static void init_icon_resources() { Q_INIT_RESOURCE(icons); }

namespace ct::ui {

namespace {

const char* folder(WindowIcon which) {
    switch (which) {
        case WindowIcon::Main:
            return "ctprep";
        case WindowIcon::Results:
            return "ctprep-results";
        case WindowIcon::Settings:
            return "ctprep-settings";
        case WindowIcon::Instructions:
            return "ctprep-instructions";
    }
    return "ctprep";
}

}  // namespace

QIcon window_icon(WindowIcon which) {
    static const bool loaded = [] {
        init_icon_resources();
        return true;
    }();
    (void)loaded;
    QIcon icon;
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
        icon.addFile(
            QStringLiteral(":/icons/%1/%2.png").arg(QLatin1String(folder(which))).arg(size),
            QSize(size, size));
    return icon;
}

}  // namespace ct::ui
