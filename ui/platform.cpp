#include "ui/platform.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QThread>

namespace ct::ui {

namespace {

// The button keeps its caption; a screen reader that reads "OK" in English also hears what it
// does.
void describe_ok(QMessageBox& box) {
    if (QAbstractButton* ok = box.button(QMessageBox::Ok))
        ok->setAccessibleDescription(QStringLiteral("Закрыть сообщение"));
}

}  // namespace

const char* const kAppTitle = "Подготовка к ЦТ";

Platform Platform::desktop() {
    return Platform{
        [](int ms) { QThread::msleep(static_cast<unsigned long>(ms)); },
        [](QWidget* parent, const QString& text) {
            QMessageBox box(QMessageBox::NoIcon, QString::fromUtf8(kAppTitle), text,
                            QMessageBox::Ok, parent);
            describe_ok(box);
            box.exec();
        },
        [](QWidget* parent, const QString& text) {
            QMessageBox box(QMessageBox::Warning, QString::fromUtf8(kAppTitle), text,
                            QMessageBox::Ok, parent);
            describe_ok(box);
            box.exec();
        },
    };
}

}  // namespace ct::ui
