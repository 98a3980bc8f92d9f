#pragma once

#include <QColor>
#include <QLine>
#include <QRect>
#include <QWidget>

#include <vector>

namespace ct::ui {

// A framed plot area that draws straight lines given in twips of the parent window's client
// area, so that a window keeps its graph in the same twips as its layout. The widget
// lies beneath its siblings: labels over it paint only their text.
class PlotSurface : public QWidget {
    Q_OBJECT
  public:
    // The frame's rectangle in twips of the parent; filled with fill, bordered inside its edge.
    PlotSurface(const QRect& frame, const QColor& fill, const QColor& border, int border_width,
                QWidget* parent);

    // A new visible line; returns its index for the setters below. Width is in pixels.
    int add_line(const QLine& line, const QColor& colour, int width);
    void set_line(int index, const QLine& line);
    void set_line_visible(int index, bool visible);
    QLine line(int index) const;
    bool line_visible(int index) const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    struct Stroke {
        QLine line;
        QColor colour;
        int width;
        bool visible;
    };

    QRect m_frame;
    QColor m_fill;
    QColor m_border;
    int m_border_width;
    std::vector<Stroke> m_strokes;
};

}  // namespace ct::ui
