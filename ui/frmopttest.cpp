#include "ui/frmopttest.h"

#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/background.h"
#include "core/settings.h"
#include "layout/frmopttest.h"
#include "ui/colours.h"
#include "ui/file_list.h"
#include "ui/icons.h"
#include "ui/line_edit_accessible.h"
#include "ui/pixel_rect.h"
#include "ui/qstr.h"
#include "ui/speech.h"
#include "ui/window_accessible.h"

namespace ct::ui {

namespace {

QLabel* bordered_label(QWidget* parent, const char* name, const QString& text, QRect where) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    l->setGeometry(where);
    l->setFrameStyle(QFrame::Box | QFrame::Plain);
    l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    return l;
}

// A straight line from one point to the other, both ends included: a one-pixel strip filled with
// the window text colour, the default colour of a line.
void line(QWidget* parent, const char* name, QPoint from, QPoint to) {
    auto* strip = new QWidget(parent);
    strip->setObjectName(QLatin1String(name));
    strip->setGeometry(QRect(from, to).normalized());
    strip->setAutoFillBackground(true);
    QPalette p = strip->palette();
    p.setColor(QPalette::Window, p.color(QPalette::WindowText));
    strip->setPalette(p);
    strip->setAttribute(Qt::WA_TransparentForMouseEvents);
}

QPushButton* button(QWidget* parent, const char* name, const QString& text, QRect where) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    b->setGeometry(where);
    b->setAutoDefault(false);  // neither Enter nor Esc presses a button here
    b->setDefault(false);
    return b;
}

}  // namespace

frmopttest::frmopttest(SettingsTarget& target, const ct::Workplace& place, Platform platform,
                       QWidget* parent)
    : QWidget(parent, Qt::Tool), m_target(target), m_place(place), m_platform(std::move(platform)) {
    install_line_edit_accessibility();
    install_window_accessibility();
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("frmopttest"));
    setWindowTitle(QStringLiteral("Настройки Тестирования"));
    setWindowIcon(window_icon(WindowIcon::Settings));
    paint_window_grey(this);
    using namespace ct::layout::frmopttest;
    resize(ct::layout::px(kWidth), ct::layout::px(kHeight));

    for (const Line& l : kOutline)
        line(this, l.name, pixel_point(l.x1, l.y1), pixel_point(l.x2, l.y2));

    bordered_label(this, "Label1", QStringLiteral("Время тестирования "), pixel_rect(kTimeCaption));
    m_minutes = new QLineEdit(QStringLiteral("120"), this);
    m_minutes->setObjectName(QStringLiteral("Text1"));
    m_minutes->setAccessibleName(QStringLiteral("Время тестирования, минут"));
    m_minutes->setGeometry(pixel_rect(kMinutes));
    m_minutes->setAlignment(Qt::AlignCenter);
    bordered_label(this, "Label2", QStringLiteral("минут"), pixel_rect(kMinutesUnit));

    m_message = bordered_label(this, "Label3", QString(), pixel_rect(kMessage));
    m_message->setWordWrap(true);
    m_message->setAutoFillBackground(true);
    set_colour(m_message, QPalette::Window, colour(ct::kSystemWindowBackground));
    set_colour(m_message, QPalette::WindowText, colour(kRed));

    bordered_label(this, "Label4", QStringLiteral("Внешний вид"), pixel_rect(kLookCaption));
    m_pictures = new FileList(qstr(ct::kBackgroundPattern), kPictureRows, this);
    m_pictures->setObjectName(QStringLiteral("File1"));
    m_pictures->setAccessibleName(QStringLiteral("Внешний вид"));
    m_pictures->setGeometry(pixel_rect(kPictures));
    m_pictures->set_folder(QString::fromStdString(ct::utf8_from_path(m_place.testback())));
    describe_background();
    m_announcer = new Announcer(this);

    auto* cancel = button(this, "Command2", QStringLiteral("Отмена"), pixel_rect(kCancel));
    auto* ok = button(this, "Command1", QStringLiteral("OK"), pixel_rect(kOk));
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);
    connect(ok, &QPushButton::clicked, this, &frmopttest::accept);
}

void frmopttest::accept() {
    const bool minutes_set = m_target.apply_minutes(m_minutes->text());
    // While a test runs the dialog stays open, so that the reason for the unchanged time is seen.
    if (!minutes_set) {
        m_message->setText(QString::fromUtf8(ct::kNoTimeChangeWhileRunning));
        // The red words only show; a screen reader hears them from the announcer.
        m_announcer->say(m_message->text());
    }

    const QString name = m_pictures->selected_name();
    if (!name.isEmpty()) apply_picture(name);

    if (minutes_set) close();
}

void frmopttest::apply_picture(const QString& name) {
    const std::string warning = ct::choose_background(
        m_place, name.toStdString(), [this](const std::filesystem::path& path) {
            // Qt's own spelling of a path, with "/" on every system, as the main window keeps it.
            return m_target.set_background(
                QDir::fromNativeSeparators(qstr(ct::utf8_from_path(path))));
        });
    if (!warning.empty()) m_platform.warn(this, qstr(warning));
    describe_background();
}

void frmopttest::describe_background() {
    const auto current = ct::saved_background(m_place);
    m_pictures->set_unchosen_description(
        current ? QStringLiteral("Сейчас: ") +
                      FileList::spoken_name(qstr(ct::utf8_from_path(current->filename())))
                : QStringLiteral("Фон не выбран"));
}

}  // namespace ct::ui
