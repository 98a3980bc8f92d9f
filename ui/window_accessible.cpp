#include "ui/window_accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QShortcut>
#include <QWidget>

namespace ct::ui {

namespace {

QAccessibleInterface* window_interface(const QString& class_name, QObject* object) {
    if (!object || !object->isWidgetType() || !class_name.startsWith(QLatin1String("ct::ui::")))
        return nullptr;
    auto* w = static_cast<QWidget*>(object);
    if (!w->isWindow()) return nullptr;
    return new QAccessibleWidget(
        w, w->windowType() == Qt::Window ? QAccessible::Window : QAccessible::Dialog);
}

}  // namespace

void install_window_accessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(window_interface);
        return true;
    }();
    (void)installed;
}

void close_on_escape(QWidget* window) {
    auto* key = new QShortcut(QKeySequence(Qt::Key_Escape), window);
    QObject::connect(key, &QShortcut::activated, window, &QWidget::close);
}

}  // namespace ct::ui
