#include "bench/first_paint.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTimer>
#include <QWidget>

FirstPaint::FirstPaint(QWidget* widget, std::function<void()> done)
    : QObject(widget), m_widget(widget), m_done(std::move(done)) {
    widget->installEventFilter(this);
}

bool FirstPaint::eventFilter(QObject* watched, QEvent* event) {
    if (!m_seen && watched == m_widget && event->type() == QEvent::Paint) {
        m_seen = true;
        QTimer::singleShot(0, this, m_done);
    }
    return false;
}

bool wait_for_paint(QWidget* widget) {
    bool painted = false;
    auto* watch = new FirstPaint(widget, [&painted] { painted = true; });
    QElapsedTimer clock;
    clock.start();
    while (!painted && clock.elapsed() < 1000) QCoreApplication::processEvents();
    delete watch;
    return painted;
}
