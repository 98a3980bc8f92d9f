#include "ui/keyboard.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>

#include <algorithm>
#include <cstdlib>
#include <span>

#include "ui/click_label.h"

namespace ct::ui {

namespace {

// Whether the keyboard can reach a control; a label without text offers nothing to press or
// read.
bool open(const QWidget* w, const QWidget* window) {
    if (const auto* label = qobject_cast<const QLabel*>(w);
        label && label->text().trimmed().isEmpty())
        return false;
    return w->isVisibleTo(window) && w->isEnabled();
}

// The open control nearest to `from` in the direction of an arrow: along the reading order for
// Left and Right, in the nearest row above or below for Up and Down; null at an edge.
ClickLabel* neighbour(std::span<ClickLabel* const> group, const ClickLabel* from, int key,
                      const QWidget* window) {
    const auto at = std::find(group.begin(), group.end(), from);
    if (key == Qt::Key_Left) {
        const auto before = std::find_if(std::make_reverse_iterator(at), group.rend(),
                                         [window](ClickLabel* l) { return open(l, window); });
        return before == group.rend() ? nullptr : *before;
    }
    if (key == Qt::Key_Right) {
        const auto after = std::find_if(std::next(at), group.end(),
                                        [window](ClickLabel* l) { return open(l, window); });
        return after == group.end() ? nullptr : *after;
    }
    const int sign = key == Qt::Key_Up ? -1 : 1;
    const QPoint here = from->geometry().center();
    ClickLabel* best = nullptr;
    int best_dy = 0;
    int best_dx = 0;
    for (ClickLabel* l : group) {
        const QPoint there = l->geometry().center();
        const int dy = (there.y() - here.y()) * sign;
        const int dx = std::abs(there.x() - here.x());
        if (dy <= 0 || !open(l, window)) continue;
        if (!best || dy < best_dy || (dy == best_dy && dx < best_dx)) {
            best = l;
            best_dy = dy;
            best_dx = dx;
        }
    }
    return best;
}

bool is_arrow(int key) {
    return key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
}

}  // namespace

Keyboard::Keyboard(QWidget* window, const KeyboardControls& controls)
    : m_window(window), m_controls(controls) {
    const auto& c = m_controls;
    m_labels.assign(c.buttons.begin(), c.buttons.end());
    m_labels.insert(m_labels.end(), c.slots.begin(), c.slots.end());
    m_labels.insert(m_labels.end(), c.options.begin(), c.options.end());
    m_labels.push_back(c.finish);

    m_order.push_back(c.tests);
    m_order.insert(m_order.end(), c.buttons.begin(), c.buttons.end());
    m_order.insert(m_order.end(), c.slots.begin(), c.slots.end());
    m_order.push_back(c.question);
    m_order.insert(m_order.end(), c.options.begin(), c.options.end());
    m_order.insert(m_order.end(), {c.entry, c.check, c.finish});

    // Alt and the caption's first letter, as it is typed in the Russian layout.
    for (ClickLabel* button : c.buttons) {
        const QChar letter = button->text().at(0).toUpper();
        auto* shortcut = new QShortcut(
            QKeySequence(QKeyCombination(Qt::AltModifier, Qt::Key(letter.unicode()))), window);
        connect(shortcut, &QShortcut::activated, this, [this, button] {
            use_keys(true);
            Q_EMIT button->clicked();
        });
    }

    connect(c.entry, &QLineEdit::returnPressed, this, [this] {
        if (open(m_controls.check, m_window)) m_controls.check->click();
    });
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget*) {
        if (old && old->window() == m_window && !open(old, m_window)) m_displaced = true;
        mark();
    });
    qApp->installEventFilter(this);
}

void Keyboard::settle(Then then, int current) {
    QWidget* focus = m_window->focusWidget();
    const bool displaced = m_displaced || !focus || !open(focus, m_window);
    m_displaced = false;
    if (!m_keys) return;
    QWidget* next = nullptr;
    if (then == Then::FirstSlot) next = open_slot_after(-1);
    if (then == Then::NextSlot) next = open_slot_after(current);
    if (then == Then::Question) {
        const auto& options = m_controls.options;
        if (std::any_of(options.begin(), options.end(),
                        [this](ClickLabel* l) { return open(l, m_window); }))
            next = m_controls.question;
    }
    if (!next && displaced) {
        next = open_slot_after(current);
        if (!next)
            next = open(m_controls.finish, m_window) ? m_controls.finish : m_controls.buttons[0];
    }
    if (next) next->setFocus(Qt::OtherFocusReason);
}

ClickLabel* Keyboard::open_slot_after(int current) const {
    const auto& slots = m_controls.slots;
    for (int step = 1; step <= ct::kSlotCount; ++step) {
        ClickLabel* slot = slots[(current + step + ct::kSlotCount) % ct::kSlotCount];
        if (open(slot, m_window)) return slot;
    }
    return nullptr;
}

bool Keyboard::eventFilter(QObject* watched, QEvent* event) {
    const auto type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::MouseButtonPress &&
        type != QEvent::MouseButtonDblClick)
        return false;
    auto* target = qobject_cast<QWidget*>(watched);
    if (!target || target->window() != m_window) return false;
    if (type != QEvent::KeyPress) {
        use_keys(false);
        return false;
    }
    use_keys(true);
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool tab_key = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
    if (tab_key && !(key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)))
        return tab(target, key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier));
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
    if (is_arrow(key->key())) return move(target, key->key());
    return !key->isAutoRepeat() && press(target, key->key());
}

bool Keyboard::press(QWidget* target, int key) {
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (target == m_controls.check && enter) {
        m_controls.check->click();
        return true;
    }
    const auto label = std::find(m_labels.begin(), m_labels.end(), target);
    if (label == m_labels.end() || !(enter || key == Qt::Key_Space)) return false;
    Q_EMIT(*label)->clicked();
    return true;
}

bool Keyboard::tab(QWidget* target, bool forward) {
    // From a control outside the order (the hint, after a click into it) the toolkit's own
    // chain goes on.
    const auto at = std::find(m_order.begin(), m_order.end(), target);
    if (at == m_order.end()) return false;
    const auto size = static_cast<std::ptrdiff_t>(m_order.size());
    const std::ptrdiff_t from = at - m_order.begin();
    for (std::ptrdiff_t step = 1; step < size; ++step) {
        QWidget* next = m_order[(from + (forward ? step : size - step)) % size];
        if (open(next, m_window)) {
            next->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            break;
        }
    }
    return true;
}

bool Keyboard::move(QWidget* target, int key) {
    // Entering the test list, the toolkit makes its first row current without choosing it, so
    // the first arrow would pass that test by, and in a list of one test choose nothing. That
    // arrow chooses the current row instead, made current again so that a reader names it.
    if (auto* list = qobject_cast<QAbstractItemView*>(target);
        list && target == m_controls.tests && (key == Qt::Key_Up || key == Qt::Key_Down)) {
        const QModelIndex current = list->currentIndex();
        if (current.isValid() && !list->selectionModel()->isSelected(current)) {
            list->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
            list->selectionModel()->setCurrentIndex(current, QItemSelectionModel::ClearAndSelect);
            return true;
        }
    }
    for (std::span<ClickLabel* const> group : {std::span<ClickLabel* const>(m_controls.slots),
                                               std::span<ClickLabel* const>(m_controls.options)}) {
        if (std::find(group.begin(), group.end(), target) == group.end()) continue;
        if (ClickLabel* to = neighbour(group, static_cast<ClickLabel*>(target), key, m_window))
            to->setFocus(Qt::OtherFocusReason);
        return true;
    }
    return false;
}

void Keyboard::use_keys(bool on) {
    if (m_keys == on) return;
    m_keys = on;
    mark();
}

void Keyboard::mark() {
    for (ClickLabel* l : m_labels) l->set_focus_mark(m_keys && l->hasFocus());
}

}  // namespace ct::ui
