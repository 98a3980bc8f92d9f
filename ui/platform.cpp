#include "ui/platform.h"

#include <QMessageBox>
#include <QThread>

namespace ct::ui {

const char* const kAppTitle = "Подготовка к ЦТ";

Platform Platform::desktop() {
    return Platform{
        [](int ms) { QThread::msleep(static_cast<unsigned long>(ms)); },
        [](QWidget* parent, const QString& text) {
            QMessageBox box(QMessageBox::NoIcon, QString::fromUtf8(kAppTitle), text,
                            QMessageBox::Ok, parent);
            box.exec();
        },
        [](QWidget* parent, const QString& text) {
            QMessageBox::warning(parent, QString::fromUtf8(kAppTitle), text);
        },
    };
}

}  // namespace ct::ui
