#include "ui/line_edit_accessible.h"

#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QLineEdit>

#include <algorithm>

namespace ct::ui {

namespace {

class LineEditAccessible : public QAccessibleWidget,
                           public QAccessibleTextInterface,
                           public QAccessibleEditableTextInterface {
  public:
    explicit LineEditAccessible(QLineEdit* edit)
        : QAccessibleWidget(edit, QAccessible::EditableText) {
        addControllingSignal(QStringLiteral("returnPressed()"));
    }

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        if (t == QAccessible::EditableTextInterface && !edit()->isReadOnly())
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) return shown();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.editable = !edit()->isReadOnly();
        s.readOnly = edit()->isReadOnly();
        s.selectableText = true;
        s.passwordEdit = edit()->echoMode() != QLineEdit::Normal;
        return s;
    }

    // QAccessibleTextInterface
    void selection(int index, int* start, int* end) const override {
        *start = *end = 0;
        if (index != 0 || !edit()->hasSelectedText()) return;
        *start = edit()->selectionStart();
        *end = *start + edit()->selectionLength();
    }
    int selectionCount() const override { return edit()->hasSelectedText() ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int index) override {
        if (index == 0) edit()->deselect();
    }
    void setSelection(int index, int start, int end) override {
        if (index == 0) edit()->setSelection(start, end - start);
    }
    int cursorPosition() const override { return edit()->cursorPosition(); }
    void setCursorPosition(int position) override { edit()->setCursorPosition(position); }
    QString text(int start, int end) const override { return shown().mid(start, end - start); }
    int characterCount() const override { return static_cast<int>(shown().size()); }
    // Where a character is on screen, from the cursor's place and the font's advances, which
    // follow the entry's alignment and scrolling; a reader's flat review keeps only text that
    // has a place on screen.
    QRect characterRect(int offset) const override {
        const QString s = shown();
        if (offset < 0 || offset >= s.size()) return {};
        const QLineEdit* e = edit();
        const QFontMetrics metrics(e->font());
        // The toolkit's cursor rectangle is centred on the cursor.
        const QRect cursor = e->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        const int x = cursor.left() + cursor.width() / 2 +
                      metrics.horizontalAdvance(s.left(offset)) -
                      metrics.horizontalAdvance(s.left(e->cursorPosition()));
        const QSize size(std::max(1, metrics.horizontalAdvance(s.at(offset))),
                         std::max(cursor.height(), metrics.height()));
        return {e->mapToGlobal(QPoint(x, cursor.y())), size};
    }
    int offsetAtPoint(const QPoint& point) const override {
        return edit()->cursorPositionAt(edit()->mapFromGlobal(point));
    }
    void scrollToSubstring(int start, int) override { edit()->setCursorPosition(start); }
    // The toolkit's own walk to a word or sentence never ends from just before the text or from
    // its end, both offsets a reader may ask for; it starts from the nearest character instead.
    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                         int* end) const override {
        const int count = characterCount();
        if (type == QAccessible::WordBoundary || type == QAccessible::SentenceBoundary) {
            if (count == 0) {
                *start = *end = 0;
                return {};
            }
            offset = std::clamp(offset, 0, count - 1);
        }
        return QAccessibleTextInterface::textAtOffset(offset, type, start, end);
    }
    // One run over the whole text, with no attributes of its own.
    QString attributes(int, int* start, int* end) const override {
        *start = 0;
        *end = characterCount();
        return {};
    }

    // QAccessibleEditableTextInterface
    void deleteText(int start, int end) override { replaceText(start, end, QString()); }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    void replaceText(int start, int end, const QString& text) override {
        QString whole = edit()->text();
        whole.replace(start, end - start, text);
        edit()->setText(whole);
    }

  private:
    QLineEdit* edit() const { return static_cast<QLineEdit*>(widget()); }
    // A password entry's text is never read out, only its length.
    QString shown() const {
        if (edit()->echoMode() == QLineEdit::Normal) return edit()->text();
        return QString(edit()->text().size(), QChar(0x2022));
    }
};

QAccessibleInterface* factory(const QString& class_name, QObject* object) {
    if (class_name == QLatin1String(QLineEdit::staticMetaObject.className()) && object &&
        object->isWidgetType())
        return new LineEditAccessible(static_cast<QLineEdit*>(object));
    return nullptr;
}

}  // namespace

void install_line_edit_accessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    (void)installed;
}

}  // namespace ct::ui
