#pragma once

#include <QObject>

#include <array>
#include <vector>

#include "core/run_state.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace ct::ui {

class ClickLabel;

// The main window's controls that the keyboard reaches, in reading order.
struct KeyboardControls {
    QWidget* tests = nullptr;
    std::array<ClickLabel*, ct::kButtonCount> buttons{};
    std::array<ClickLabel*, ct::kSlotCount> slots{};
    QLabel* question = nullptr;
    std::array<ClickLabel*, ct::kOptionCount> options{};
    QLineEdit* entry = nullptr;
    QPushButton* check = nullptr;
    ClickLabel* finish = nullptr;
};

// The main window without the mouse: Tab in reading order, Space and Enter as a click, arrows
// within the slots and the options (an option without text is passed by), Alt+letter for the
// label-buttons, and the focus mark. A key only emits the signal a click emits, so the handlers
// never learn where an event came from. The clickable labels keep taking no focus of their own (a
// click leaves the focus where it was); Tab and the arrows give it to them. The mark shows while
// the keyboard is in use and disappears at the next mouse press, so a mouse user sees the window
// exactly as without this helper.
class Keyboard : public QObject {
    Q_OBJECT
  public:
    // Watches the whole application for key and mouse presses in `window`; it must go before
    // the controls do.
    Keyboard(QWidget* window, const KeyboardControls& controls);

    // Where the focus goes after an event: a load and a judgement lead to the next question, an
    // opened part A question to its text, so that a screen reader reads it before Tab leads to
    // the options; any other event only rescues a focus whose control was hidden or disabled.
    // Only while the keyboard is in use: the mouse leaves the focus where the toolkit puts it.
    enum class Then { Stay, FirstSlot, NextSlot, Question };
    void settle(Then then, int current);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool tab(QWidget* target, bool forward);
    bool press(QWidget* target, int key);
    bool move(QWidget* target, int key);
    void use_keys(bool on);
    void mark();
    ClickLabel* open_slot_after(int current) const;

    QWidget* m_window;
    KeyboardControls m_controls;
    std::vector<ClickLabel*> m_labels;
    std::vector<QWidget*> m_order;  // what Tab goes through
    bool m_keys = false;            // the last press in the window came from the keyboard
    bool m_displaced = false;  // the toolkit moved the focus off a control that hid or got disabled
};

}  // namespace ct::ui
