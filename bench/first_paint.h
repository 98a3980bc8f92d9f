#pragma once

#include <QObject>

#include <functional>

class QWidget;

// Calls `done` once, right after the first frame of `widget` has been painted: the callback is
// queued behind the paint, so the children's paint and the flush to the platform come first.
class FirstPaint : public QObject {
    Q_OBJECT
  public:
    FirstPaint(QWidget* widget, std::function<void()> done);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* m_widget;
    std::function<void()> m_done;
    bool m_seen = false;
};

// Runs the event loop until `widget` has painted a frame; false when none came within a second.
bool wait_for_paint(QWidget* widget);
