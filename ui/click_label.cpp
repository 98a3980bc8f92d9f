#include "click_label.h"

#include <QMouseEvent>
#include <QPainter>

void ClickLabel::set_border(bool on) {
    m_border = on;
    // The border takes the outermost pixel and nothing more: the spaced captions of the
    // label-buttons fill their boxes all but that pixel.
    setContentsMargins(on ? QMargins(1, 1, 1, 1) : QMargins());
    update();
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && isEnabled() &&
        rect().contains(event->position().toPoint()))
        Q_EMIT clicked();
}

void ClickLabel::paintEvent(QPaintEvent* event) {
    QLabel::paintEvent(event);
    if (!m_border) return;
    QPainter p(this);
    p.setPen(QPen(Qt::black, 0));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}
