#pragma once

#include <QLabel>

namespace ct::ui {

// A label that acts as a button: the label-buttons, the slots and the options. It may carry a
// single-line black border, drawn inside its rectangle so that neighbours' borders lie on each
// other.
class ClickLabel : public QLabel {
    Q_OBJECT
  public:
    using QLabel::QLabel;

    void set_border(bool on);
    // The keyboard focus mark: a black and a white ring just inside the border, so that one of
    // them stands out on any fill or picture and the text keeps its place.
    void set_focus_mark(bool on);
    // For screen readers only: an option is a check box, checked while chosen; the others are
    // buttons. A change is told to the reader at once.
    enum class Check { None, Off, On };
    void set_check(Check check);
    Check check() const { return m_check; }

  Q_SIGNALS:
    void clicked();

  protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    // QLabel would build a text control on focus, which paints the text its own way and keeps
    // the mouse moves that a label passes on to its window.
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    bool m_border = false;
    bool m_focus_mark = false;
    Check m_check = Check::None;
};

// A label the keyboard stops at so that a screen reader reads it out: the question. Like the
// clickable label it builds no text control on focus, so it looks the same with the focus; Tab
// reaches it, a click does not.
class ReadingLabel : public QLabel {
  public:
    ReadingLabel(const QString& text, QWidget* parent);

  protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};

}  // namespace ct::ui
