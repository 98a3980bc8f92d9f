#include "ui/click_label.h"

#include <QAccessible>
#include <QMouseEvent>
#include <QPainter>

namespace ct::ui {

void ClickLabel::set_border(bool on) {
    m_border = on;
    // The border takes the outermost pixel and nothing more: the spaced captions of the
    // label-buttons fill their boxes all but that pixel.
    setContentsMargins(on ? QMargins(1, 1, 1, 1) : QMargins());
    update();
}

void ClickLabel::set_focus_mark(bool on) {
    if (m_focus_mark == on) return;
    m_focus_mark = on;
    update();
}

void ClickLabel::set_check(Check check) {
    if (m_check == check) return;
    const bool was_checked = m_check == Check::On;
    m_check = check;
    if (was_checked == (check == Check::On)) return;
    QAccessible::State changed;
    changed.checked = true;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && isEnabled() &&
        rect().contains(event->position().toPoint()))
        Q_EMIT clicked();
}

void ClickLabel::focusInEvent(QFocusEvent* event) { QFrame::focusInEvent(event); }

void ClickLabel::focusOutEvent(QFocusEvent* event) { QFrame::focusOutEvent(event); }

void ClickLabel::paintEvent(QPaintEvent* event) {
    QLabel::paintEvent(event);
    if (!m_border && !m_focus_mark) return;
    QPainter p(this);
    const QRect edge = rect().adjusted(0, 0, -1, -1);
    if (m_border) {
        // Each side is a strip from a pixel outside the box to a pixel inside it, cut by the
        // box's own clip: at a scale such as 125 % or 150 % the box's edge falls inside a device
        // pixel, and a line drawn exactly on it lands on the pixel outside, which is not ours.
        const qreal w = width(), h = height();
        for (const QRectF side : {QRectF(-1, -1, w + 2, 2), QRectF(-1, h - 1, w + 2, 2),
                                  QRectF(-1, -1, 2, h + 2), QRectF(w - 1, -1, 2, h + 2)})
            p.fillRect(side, Qt::black);
    }
    if (m_focus_mark) {
        p.setPen(QPen(Qt::black, 0));
        p.drawRect(edge.adjusted(1, 1, -1, -1));
        p.setPen(QPen(Qt::white, 0));
        p.drawRect(edge.adjusted(2, 2, -2, -2));
    }
}

ReadingLabel::ReadingLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
    setFocusPolicy(Qt::TabFocus);
}

void ReadingLabel::focusInEvent(QFocusEvent* event) { QFrame::focusInEvent(event); }

void ReadingLabel::focusOutEvent(QFocusEvent* event) { QFrame::focusOutEvent(event); }

}  // namespace ct::ui
