#include "ui/plot_surface.h"

#include <QPainter>

#include "ui/pixel_rect.h"

namespace ct::ui {

namespace {

// Twips as logical pixels in doubles: a line far outside the frame is clipped, not overflowed.
double to_px(int t) { return t / static_cast<double>(ct::layout::kTwipsPerPixel); }

}  // namespace

PlotSurface::PlotSurface(const QRect& frame, const QColor& fill, const QColor& border,
                         int border_width, QWidget* parent)
    : QWidget(parent),
      m_frame(frame),
      m_fill(fill),
      m_border(border),
      m_border_width(border_width) {
    setGeometry(pixel_rect(frame.x(), frame.y(), frame.width(), frame.height()));
    setFocusPolicy(Qt::NoFocus);
    lower();
}

int PlotSurface::add_line(const QLine& line, const QColor& colour, int width) {
    m_strokes.push_back({line, colour, width, true});
    update();
    return static_cast<int>(m_strokes.size()) - 1;
}

void PlotSurface::set_line(int index, const QLine& line) {
    m_strokes.at(index).line = line;
    update();
}

void PlotSurface::set_line_visible(int index, bool visible) {
    m_strokes.at(index).visible = visible;
    update();
}

QLine PlotSurface::line(int index) const { return m_strokes.at(index).line; }

bool PlotSurface::line_visible(int index) const { return m_strokes.at(index).visible; }

void PlotSurface::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), m_border);
    const int b = m_border_width;
    p.fillRect(rect().adjusted(b, b, -b, -b), m_fill);

    const QPointF origin(to_px(m_frame.x()), to_px(m_frame.y()));
    for (const Stroke& s : m_strokes) {
        if (!s.visible) continue;
        p.setPen(QPen(s.colour, s.width, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(QPointF(to_px(s.line.x1()), to_px(s.line.y1())) - origin,
                   QPointF(to_px(s.line.x2()), to_px(s.line.y2())) - origin);
    }
}

}  // namespace ct::ui
