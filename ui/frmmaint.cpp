#include "frmmaint.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include "click_label.h"
#include "click_label_accessible.h"
#include "countdown.h"
#include "file_list.h"
#include "finishing.h"
#include "judging.h"
#include "label_buttons.h"
#include "loading.h"
#include "opening.h"
#include "picture_reader.h"
#include "question_line.h"
#include "tfon_ini.h"
#include "twips.h"
#include "windows.h"

namespace {

const QColor kBlue(0, 0, 255);
const QColor kDarkBlue(0, 0, 192);
const QColor kRed(255, 0, 0);
const QColor kDarkGrey(64, 64, 64);
const QColor kLightYellow(255, 255, 192);

QFont f1() { return times_font(11.25, true); }
QFont f2() { return times_font(12, true); }
QFont f3() { return times_font(9.75, true); }
QFont f4() { return times_font(20.25, false); }

QColor system_text() { return QApplication::palette().color(QPalette::Text); }
QColor system_background() { return QApplication::palette().color(QPalette::Base); }

void set_text_colour(QWidget* w, const QColor& c) {
    QPalette p = w->palette();
    if (p.color(QPalette::WindowText) == c) return;
    p.setColor(QPalette::WindowText, c);
    p.setColor(QPalette::Text, c);
    w->setPalette(p);
}

void set_fill(QWidget* w, const QColor& c) {
    QPalette p = w->palette();
    if (w->autoFillBackground() && p.color(QPalette::Window) == c) return;
    p.setColor(QPalette::Window, c);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

template <typename Label>
Label* make_label(QWidget* parent, const QString& name, QRect r, const QString& text,
                  const QColor& fg, const QFont& font, bool left = false) {
    auto* l = new Label(text, parent);
    l->setObjectName(name);
    l->setGeometry(r);
    l->setFont(font);
    l->setWordWrap(true);
    l->setAlignment((left ? Qt::AlignLeft : Qt::AlignHCenter) | Qt::AlignTop);
    l->setTextFormat(Qt::PlainText);
    set_text_colour(l, fg);
    return l;
}

QString indexed(const char* name, int i) { return QStringLiteral("%1_%2").arg(name).arg(i); }

// Question texts break their lines with CR LF; a label wants a bare line feed.
QString display_text(const std::string& text) {
    return qstr(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

QString option_description(int n, ct::Colour background) {
    const QString number = QStringLiteral("Вариант %1").arg(n + 1);
    if (background == ct::kSelection) return number + QStringLiteral(", выбран");
    if (background == ct::kGreen) return number + QStringLiteral(", верный");
    return number + QStringLiteral(", не выбран");
}

// The part of a picture file that the window can show; null when it cannot be shown.
QPixmap read_picture(const QString& path) {
    return QPixmap::fromImage(picture::read_picture(path).image);
}

}  // namespace

frmmaint::frmmaint(Windows& windows, const ct::Workplace& place, Platform platform)
    : m_windows(windows), m_place(place), m_platform(std::move(platform)) {
    setObjectName(QStringLiteral("frmmaint"));
    setWindowTitle(QStringLiteral("Подготовка к централизованному тестированию"));
    resize(twips::px(picture::kWindowWidthTwips), twips::px(picture::kWindowHeightTwips));
    setMouseTracking(true);
    install_click_label_accessibility();
    build();
    describe_for_screen_readers();
    wire();
    start_up();
    render();
}

void frmmaint::build() {
    m_image = new QLabel(this);
    m_image->setObjectName(QStringLiteral("Image1"));
    m_image->setGeometry(
        twips::rect(105, 2205, picture::kImageWidthTwips, picture::kImageHeightTwips));
    m_image->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    m_tests = new FileList(qstr(ct::kTestPattern), this);
    m_tests->setObjectName(QStringLiteral("File1"));
    m_tests->setGeometry(twips::rect(105, 105, 2535, 480));
    m_tests->setFont(f3());
    set_text_colour(m_tests, kDarkGrey);

    struct ButtonPlace {
        const char* name;
        int left;
        int width;
    };
    const ButtonPlace buttons[] = {{"Label6", 2625, 1590},
                                   {"Label7", 4200, 1905},
                                   {"Label12", 6090, 1800},
                                   {"Label8", 7875, 1695}};
    for (int b = 0; b < 4; ++b) {
        m_buttons[b] = make_label<ClickLabel>(
            this, buttons[b].name, twips::rect(buttons[b].left, 105, buttons[b].width, 480),
            qstr(m_state.buttons[b]), kBlue, f2());
        m_buttons[b]->set_border(true);
    }

    for (int i = 0; i < ct::kSlotCount; ++i) {
        const int row_top = i < 30 ? 630 : i < 60 ? 945 : 1365;
        const int column = i < 30 ? i : i < 60 ? i - 30 : i - 60;
        auto* slot = make_label<ClickLabel>(this, indexed("Label5", i),
                                            twips::rect(105 + 315 * column, row_top, 330, 330),
                                            qstr(ct::caption_text(i)), kDarkBlue, font());
        slot->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        slot->set_border(true);
        slot->setVisible(false);
        m_slots[i] = slot;
    }

    make_label<QLabel>(this, "Label9_0", twips::rect(3570, 1365, 2640, 225), "Осталось времени",
                       kDarkBlue, f1());
    m_minutes = make_label<QLabel>(this, "Label10", twips::rect(3780, 1575, 540, 330), "0",
                                   Qt::white, f1());
    make_label<QLabel>(this, "Label9_1", twips::rect(4200, 1575, 960, 330), "минут",
                       system_background(), f1());
    m_seconds = make_label<QLabel>(this, "Label11", twips::rect(5040, 1575, 540, 330), "0",
                                   Qt::white, f1());
    make_label<QLabel>(this, "Label9_2", twips::rect(5460, 1575, 855, 330), "секунд",
                       system_background(), f1());
    make_label<QLabel>(this, "Label2", twips::rect(945, 1890, 1590, 330), "Иллюстрация", kDarkBlue,
                       f1());
    m_text_title = make_label<QLabel>(this, "Label3", twips::rect(4095, 1890, 4845, 330),
                                      "Текст Вопроса", kDarkBlue, f1());
    // Created after Label3, so it lies on top where the two overlap and receives the mouse.
    m_finish = make_label<ClickLabel>(this, "Label13", twips::rect(6405, 1470, 2850, 540),
                                      "Закончить тестирование", Qt::black, f1());
    m_question = make_label<QLabel>(this, "vopros", twips::rect(3780, 2310, 5580, 4110), "",
                                    Qt::black, f1(), true);
    m_instruction = make_label<QLabel>(
        this, "Label4", twips::rect(105, 6570, 9255, 330),
        "Выберите вариант (варианты) ответа и нажмите кнопку Проверить", kDarkBlue, f1());

    const QRect options[] = {
        twips::rect(105, 6825, 3135, 435),  twips::rect(3360, 6825, 3135, 435),
        twips::rect(6615, 6825, 2925, 435), twips::rect(105, 7245, 3135, 435),
        twips::rect(3360, 7245, 3135, 435), twips::rect(6615, 7245, 2925, 435)};
    for (int n = 0; n < ct::kOptionCount; ++n) {
        auto* option = make_label<ClickLabel>(this, indexed("otv", n), options[n], "",
                                              system_text(), font(), true);
        option->set_border(true);
        option->setCursor(Qt::CrossCursor);
        m_options[n] = option;
    }

    m_hint = new QPlainTextEdit(this);
    m_hint->setObjectName(QStringLiteral("Text1_1"));
    m_hint->setGeometry(twips::rect(105, 6930, 5580, 645));
    m_hint->setFont(f1());
    m_hint->setReadOnly(true);
    m_hint->setPlainText(
        QStringLiteral("Введите ваш вариант ответа в желтое поле \n"
                       "маленькими буквами и нажмите кнопку Проверить\n"));

    m_entry = new QLineEdit(this);
    m_entry->setObjectName(QStringLiteral("Text1_0"));
    m_entry->setGeometry(twips::rect(5670, 6930, 3900, 645));
    m_entry->setFont(f1());
    set_colour(m_entry, QPalette::Base, kLightYellow);

    m_counters[0] = make_label<QLabel>(this, "Label1_0", twips::rect(525, 7875, 1905, 435),
                                       "Верных ответов", system_text(), f1(), true);
    m_counters[2] = make_label<QLabel>(this, "Label1_2", twips::rect(1995, 7770, 1380, 540), "0",
                                       kDarkBlue, f4());
    m_counters[1] = make_label<QLabel>(this, "Label1_1", twips::rect(3360, 7875, 2010, 540),
                                       "Неверных ответов", system_text(), f1(), true);
    m_counters[3] =
        make_label<QLabel>(this, "Label1_3", twips::rect(5040, 7770, 1380, 540), "0", kRed, f4());

    m_check = new QPushButton(QStringLiteral("Проверить ответ"), this);
    m_check->setObjectName(QStringLiteral("Command1"));
    m_check->setGeometry(twips::rect(6195, 7770, 3375, 435));
    m_check->setFont(f1());

    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("Timer1"));
    m_timer->setInterval(ct::kTickMs);
    m_image->lower();
    // Qt drops moves over a widget that does not track the mouse; these two pass theirs on.
    m_finish->setMouseTracking(true);
    m_text_title->setMouseTracking(true);
}

void frmmaint::describe_for_screen_readers() {
    // Where a label's text is the information (counters, time, question) it stays the name, and
    // the context goes into the description.
    for (int i = 0; i < ct::kSlotCount; ++i)
        m_slots[i]->setAccessibleName(QStringLiteral("Вопрос ") + m_slots[i]->text().trimmed());
    m_tests->setAccessibleName(QStringLiteral("Список тестов"));
    m_counters[2]->setAccessibleDescription(QStringLiteral("Верных ответов"));
    m_counters[3]->setAccessibleDescription(QStringLiteral("Неверных ответов"));
    m_minutes->setAccessibleDescription(QStringLiteral("Осталось минут"));
    m_seconds->setAccessibleDescription(QStringLiteral("Осталось секунд"));
    m_question->setAccessibleDescription(QStringLiteral("Текст вопроса"));
    m_image->setAccessibleName(QStringLiteral("Иллюстрация"));
    m_entry->setAccessibleName(QStringLiteral("Ваш ответ"));
    m_hint->setAccessibleName(QStringLiteral("Подсказка"));
}

void frmmaint::wire() {
    const auto after = [this](auto handler) {
        return [this, handler] {
            handler();
            render();
        };
    };
    connect(m_buttons[0], &ClickLabel::clicked, this, after([this] {
                ct::load_test(m_state, *this, m_place, m_tests->selected_name().toStdString());
            }));
    connect(m_buttons[1], &ClickLabel::clicked, this, after([this] {
                ct::click_instructions(m_state, *this, m_place,
                                       m_tests->selected_name().toStdString());
            }));
    connect(m_buttons[2], &ClickLabel::clicked, this,
            after([this] { ct::click_settings(m_state, *this); }));
    connect(m_buttons[3], &ClickLabel::clicked, this,
            after([this] { ct::click_exit(m_state, *this); }));
    connect(m_finish, &ClickLabel::clicked, this, after([this] { ct::konec(m_state, *this); }));
    for (int i = 0; i < ct::kSlotCount; ++i) {
        connect(m_slots[i], &ClickLabel::clicked, this,
                after([this, i] { ct::open_question(m_state, *this, m_place, i); }));
    }
    for (int n = 0; n < ct::kOptionCount; ++n) {
        connect(m_options[n], &ClickLabel::clicked, this,
                after([this, n] { ct::toggle_option(m_state, n); }));
    }
    connect(m_check, &QPushButton::clicked, this,
            after([this] { ct::check_answer(m_state, *this); }));
    connect(m_timer, &QTimer::timeout, this, after([this] { ct::tick(m_state, *this); }));
    connect(m_entry, &QLineEdit::textEdited, this,
            [this](const QString& text) { m_state.view.entry = text.toStdString(); });
}

void frmmaint::start_up() {
    remove_interrupted_save(m_place);
    // Without Tfon.ini or its picture the window simply has no background picture.
    if (const auto name = read_background_name(m_place)) {
        if (const auto path = ct::find_in_folder(m_place.testback(), name->toStdString()))
            set_background(qstr(ct::utf8_from_path(*path)));
    }
    m_tests->set_folder(qstr(ct::utf8_from_path(m_place.tests())));
}

bool frmmaint::set_background(const QString& path) {
    const QPixmap picture = read_picture(path);
    if (picture.isNull()) return false;
    m_background = picture;
    update();
    return true;
}

void frmmaint::render() {
    const ct::RunState& s = m_state;
    for (int b = 0; b < 4; ++b) m_buttons[b]->setText(qstr(s.buttons[b]));
    for (int i = 0; i < ct::kSlotCount; ++i) {
        set_fill(m_slots[i], colour(s.slots[i].background));
        m_slots[i]->setEnabled(s.slots[i].enabled);
        m_slots[i]->setVisible(s.slots[i].visible);
    }
    m_question->setText(display_text(s.view.text));
    for (int n = 0; n < ct::kOptionCount; ++n) {
        m_options[n]->setText(qstr(s.view.options[n]));
        set_fill(m_options[n], colour(s.view.option_background[n]));
        m_options[n]->setAccessibleDescription(option_description(n, s.view.option_background[n]));
        m_options[n]->setVisible(s.view.options_visible);
    }
    m_instruction->setVisible(s.view.instruction_visible);
    if (m_entry->text().toStdString() != s.view.entry) m_entry->setText(qstr(s.view.entry));
    m_entry->setVisible(s.view.entry_visible);
    m_hint->setVisible(s.view.hint_visible);
    m_check->setVisible(s.view.check_visible);
    m_check->setEnabled(s.view.check_enabled);
    if (s.view.picture.empty()) {
        m_image->clear();
        m_image->resize(twips::px(picture::kImageWidthTwips),
                        twips::px(picture::kImageHeightTwips));
    } else if (s.view.picture == m_picture_path &&
               m_image->pixmap().cacheKey() != m_picture.cacheKey()) {
        m_image->setPixmap(m_picture);
        m_image->resize(m_picture.deviceIndependentSize().toSize());
    }
    m_image->setVisible(s.view.image_visible);
    m_counters[2]->setText(qstr(s.correct));
    m_counters[3]->setText(qstr(s.wrong));
    m_minutes->setText(qstr(s.minutes));
    m_seconds->setText(qstr(s.seconds));
    m_finish->setVisible(s.finish_visible);
    // A load while the countdown runs leaves the timer's rhythm alone.
    if (s.timer_on && !m_timer->isActive()) m_timer->start();
    if (!s.timer_on && m_timer->isActive()) m_timer->stop();
}

void frmmaint::repaint() {
    render();
    QWidget::repaint();
}

void frmmaint::pause(int milliseconds) { m_platform.pause(milliseconds); }

void frmmaint::message(const std::string& text) {
    render();
    m_platform.message(this, qstr(text));
}

void frmmaint::show_results(const std::vector<int>& series, const std::string& points) {
    render();
    m_windows.show_results(series, qstr(points));
}

void frmmaint::focus_entry() {
    render();
    m_entry->setFocus(Qt::OtherFocusReason);
}

bool frmmaint::load_picture(const std::string& path) {
    const QPixmap picture = read_picture(qstr(path));
    if (picture.isNull()) return false;
    m_picture = picture;
    m_picture_path = path;
    return true;
}

void frmmaint::show_instructions(const std::string& text) {
    m_windows.show_instructions(qstr(text));
}

void frmmaint::open_settings() { m_windows.open_settings(); }

void frmmaint::exit_all() { m_windows.exit_all(); }

void frmmaint::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), colour(kWindowGrey));
    // At its natural size from the top-left corner: neither stretched nor tiled.
    if (!m_background.isNull()) p.drawPixmap(0, 0, m_background);
    if (!m_painted) {
        m_painted = true;
        QTimer::singleShot(0, this, &frmmaint::first_painted);
    }
}

void frmmaint::mouseMoveEvent(QMouseEvent* event) {
    // Moves over the bare surface arrive here, and those over Label3 and Label13, which pass
    // them on; moves over other controls leave the colour of "Закончить тестирование" alone.
    QWidget* under = childAt(event->position().toPoint());
    if (under == m_finish) {
        set_text_colour(m_finish, kRed);
    } else if (under == nullptr || under == m_text_title) {
        set_text_colour(m_finish, Qt::black);
    }
    QWidget::mouseMoveEvent(event);
}

void frmmaint::keep_size_limits() {
    // The outer limits 9810 × 8910 twips are the client area as laid out plus the frame it was
    // laid out with; real frames differ between desktops, so the client area is what is kept.
    const int max_width = twips::px(picture::kWindowWidthTwips);
    const int max_height = twips::px(picture::kWindowHeightTwips);
    if (width() > max_width || height() > max_height)
        resize(std::min(width(), max_width), std::min(height(), max_height));
}

void frmmaint::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    keep_size_limits();
}

void frmmaint::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && (windowState() & Qt::WindowMaximized))
        QTimer::singleShot(0, this, [this] {
            setWindowState(windowState() & ~Qt::WindowMaximized);
            keep_size_limits();
        });
}

void frmmaint::closeEvent(QCloseEvent* event) {
    m_timer->stop();
    m_state.timer_on = false;
    QWidget::closeEvent(event);
    Q_EMIT closed();
}
