#include "ui/student_name.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/utf8.h"
#include "layout/student_name.h"
#include "ui/colours.h"
#include "ui/fonts.h"
#include "ui/icons.h"
#include "ui/pixel_rect.h"
#include "ui/qstr.h"

namespace ct::ui {

namespace {

const char* const kEmptyName = "Введите фамилию и имя: без них результаты не записываются.";

}  // namespace

StudentNameDialog::StudentNameDialog(Platform platform, QWidget* parent)
    : QDialog(parent), m_platform(std::move(platform)) {
    using namespace layout::student_name;
    setObjectName(QStringLiteral("frmname"));
    setWindowTitle(QStringLiteral("Подготовка к ЦТ: результаты записываются"));
    setWindowIcon(window_icon(WindowIcon::Main));
    paint_window_grey(this);
    setFixedSize(layout::px(kWidth), layout::px(kHeight));

    auto* prompt = new QLabel(QStringLiteral("Результаты тестирования записываются для учителя.\n"
                                             "Введите свою фамилию и имя:"),
                              this);
    prompt->setObjectName(QStringLiteral("Label1"));
    prompt->setFont(times_font(10, true));
    prompt->setGeometry(pixel_rect(kPrompt));
    prompt->setFrameStyle(QFrame::Box | QFrame::Plain);
    prompt->setAlignment(Qt::AlignCenter);

    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("Text1"));
    m_name->setAccessibleName(QStringLiteral("Фамилия и имя"));
    m_name->setMaxLength(kMaxStudentName);
    m_name->setFont(times_font(12, false));
    m_name->setGeometry(pixel_rect(kName));
    // The prompt is the entry's label for a screen reader, which reads it once with the entry.
    prompt->setBuddy(m_name);

    auto* start = new QPushButton(QStringLiteral("Начать"), this);
    start->setObjectName(QStringLiteral("Command1"));
    start->setGeometry(pixel_rect(kStart));
    start->setDefault(true);
    auto* leave = new QPushButton(QStringLiteral("Выход"), this);
    leave->setObjectName(QStringLiteral("Command2"));
    leave->setGeometry(pixel_rect(kLeave));
    leave->setAutoDefault(false);
    connect(start, &QPushButton::clicked, this, &StudentNameDialog::accept);
    connect(leave, &QPushButton::clicked, this, &StudentNameDialog::reject);
    setTabOrder(m_name, start);
    setTabOrder(start, leave);
    m_name->setFocus();
}

// Controls that draw nothing (a direction override, a joiner, a byte order mark) would make a
// name that reads as another; the student sees the name without them, and so does the journal.
QString StudentNameDialog::name() const {
    return qstr(ct::without_invisible_controls(m_name->text().simplified().toStdString()))
        .simplified();
}

void StudentNameDialog::accept() {
    if (name().isEmpty()) {
        m_platform.warn(this, QString::fromUtf8(kEmptyName));
        m_name->setFocus();
        return;
    }
    QDialog::accept();
}

std::optional<QString> ask_student_name(const Platform& platform) {
    StudentNameDialog dialog(platform);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.name();
}

}  // namespace ct::ui
