#pragma once

#include <QLabel>

// A label that acts as a button: the label-buttons, the slots and the options.
class ClickLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};
