#include "ui/screen_fit.h"

#include <QApplication>
#include <QScreen>

#include <algorithm>

#include "layout/frmmaint.h"

namespace ct::ui {

namespace {

constexpr int kFrameSide = 60;  // twips at the left, the right and the bottom
constexpr int kFrameTop = 345;  // twips of frame and title bar

}  // namespace

QSize main_window_outer_size() {
    return {layout::px(layout::frmmaint::kWidth + 2 * kFrameSide),
            layout::px(layout::frmmaint::kHeight + kFrameTop + kFrameSide)};
}

double fitting_scale(QSize outer, QRect available) {
    if (outer.isEmpty() || available.isEmpty()) return 1;
    return std::min({1.0, double(available.width()) / outer.width(),
                     double(available.height()) / outer.height()});
}

double screen_fitting_scale() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? fitting_scale(main_window_outer_size(), screen->availableGeometry()) : 1;
}

std::unique_ptr<QApplication> fitting_application(int& argc, char** argv) {
    auto app = std::make_unique<QApplication>(argc, argv);
    const double fit = screen_fitting_scale();
    if (fit >= 1) return app;
    app.reset();
    bool given = false;
    const double scale = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&given);
    qputenv("QT_SCALE_FACTOR", QByteArray::number((given && scale > 0 ? scale : 1) * fit, 'f', 4));
    return std::make_unique<QApplication>(argc, argv);
}

}  // namespace ct::ui
