#pragma once

#include <QLine>
#include <QString>
#include <QWidget>

#include <array>
#include <vector>

#include "core/finishing.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace ct::ui {

class PlotSurface;

// The results window: the points and the line graph of the result series. It deletes itself
// when closed; the main window keeps a guarded pointer and makes a new one for the next finish.
class frmres : public QWidget {
    Q_OBJECT
  public:
    explicit frmres(QWidget* parent = nullptr);

    // Loads and draws once the faces that only this window uses, so that its first opening, at
    // the end of a test, is as quick as the later ones.
    static void warm_up();

    // Fills the value boxes from box 0, draws the graph, sets the points and shows the window,
    // not modal. A window of an earlier finish is reset first and comes to the front.
    void show_results(const std::vector<int>& series, const QString& points);

    // Segment j's end points in twips of the client area, and whether it is on show.
    QLine segment(int j) const;
    bool segment_visible(int j) const;

  private:
    void build_header();
    void build_axis_marks();
    void build_plot();
    void reset();
    void draw();
    void describe_plot();

    std::array<QLineEdit*, ct::kMaxGroups>
        m_boxes{};                   // Text1(0..13): the series as the graph reads it
    QLabel* m_points = nullptr;      // Label7
    QPushButton* m_close = nullptr;  // Command1
    PlotSurface* m_plot = nullptr;   // Shape1 with Line7, Line8 and Line5(0..13)
    int m_first_segment = 0;         // index of Line5(0) among the plot's lines
};

}  // namespace ct::ui
