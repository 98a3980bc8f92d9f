#include "ui/click_label_accessible.h"

#include <QAccessibleWidget>

#include "ui/click_label.h"

namespace ct::ui {

namespace {

class ClickLabelAccessible : public QAccessibleWidget {
  public:
    explicit ClickLabelAccessible(ClickLabel* label)
        : QAccessibleWidget(label, QAccessible::Button) {
        addControllingSignal(QStringLiteral("clicked()"));
    }

    QAccessible::Role role() const override {
        return label()->check() == ClickLabel::Check::None ? QAccessible::Button
                                                           : QAccessible::CheckBox;
    }

    // The text without the blanks that pad an option to its field.
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && label()->accessibleName().isEmpty())
            return label()->text().trimmed();
        return QAccessibleWidget::text(t);
    }

    // Tab reaches every one of them, although none takes the focus by a click. An option without
    // text offers nothing to choose, so the reader passes it by as the keyboard does.
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.focusable = true;
        if (label()->check() != ClickLabel::Check::None) {
            s.checkable = true;
            s.checked = label()->check() == ClickLabel::Check::On;
            if (label()->text().trimmed().isEmpty()) s.invisible = true;
        }
        return s;
    }

    QStringList actionNames() const override {
        return {label()->check() == ClickLabel::Check::None ? pressAction() : toggleAction()};
    }

    void doAction(const QString& action) override {
        if ((action == pressAction() || action == toggleAction()) && widget()->isEnabled())
            Q_EMIT static_cast<ClickLabel*>(widget())->clicked();
    }

  private:
    const ClickLabel* label() const { return static_cast<const ClickLabel*>(widget()); }
};

QAccessibleInterface* factory(const QString& class_name, QObject* object) {
    if (class_name == QLatin1String(ClickLabel::staticMetaObject.className()) && object &&
        object->isWidgetType())
        return new ClickLabelAccessible(static_cast<ClickLabel*>(object));
    return nullptr;
}

}  // namespace

void install_click_label_accessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    (void)installed;
}

}  // namespace ct::ui
