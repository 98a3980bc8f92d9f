#include "ui/frmmaint.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include "core/background.h"
#include "core/countdown.h"
#include "core/finishing.h"
#include "core/judging.h"
#include "core/label_buttons.h"
#include "core/loading.h"
#include "core/opening.h"
#include "core/settings.h"
#include "layout/twips.h"
#include "picture/picture_reader.h"
#include "textfit/text_fit.h"
#include "ui/click_label.h"
#include "ui/click_label_accessible.h"
#include "ui/colours.h"
#include "ui/file_list.h"
#include "ui/frmmaint_layout.h"
#include "ui/journal.h"
#include "ui/line_edit_accessible.h"
#include "ui/qstr.h"
#include "ui/window_accessible.h"
#include "ui/window_set.h"

namespace ct::ui {

namespace {

void set_fill(QWidget* w, const QColor& c) {
    QPalette p = w->palette();
    if (w->autoFillBackground() && p.color(QPalette::Window) == c) return;
    p.setColor(QPalette::Window, c);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

// The part of a picture file that the window can show; null when it cannot be shown.
QPixmap read_picture(const QString& path) {
    return QPixmap::fromImage(picture::read_picture(path).image);
}

}  // namespace

frmmaint::frmmaint(WindowSet& windows, const ct::Workplace& place, Platform platform)
    : m_windows(windows), m_place(place), m_platform(std::move(platform)) {
    setObjectName(QStringLiteral("frmmaint"));
    setWindowTitle(QStringLiteral("Подготовка к централизованному тестированию"));
    resize(ct::layout::px(ct::layout::frmmaint::kWidth),
           ct::layout::px(ct::layout::frmmaint::kHeight));
    setMouseTracking(true);
    install_click_label_accessibility();
    install_line_edit_accessibility();
    install_window_accessibility();
    build();
    describe_for_screen_readers();
    wire();
    start_up();
    render_start_up();
}

void frmmaint::complete() {
    if (m_finish) return;
    build_hidden();
    describe_hidden_for_screen_readers();
    install_keyboard();
    wire_hidden();
}

void frmmaint::install_keyboard() {
    m_keyboard =
        std::make_unique<Keyboard>(this, KeyboardControls{m_tests, m_buttons, m_slots, m_question,
                                                          m_options, m_entry, m_check, m_finish});
    m_speech =
        new Speech(this, m_state,
                   SpeechControls{m_question, m_instruction, m_options, m_entry, m_hint, m_image});
}

void frmmaint::wire() {
    using Then = Keyboard::Then;
    connect(button(ct::Button::Load), &ClickLabel::clicked, this,
            after([this] { ct::load_test(m_state, *this, m_place, m_tests->selected_file()); },
                  Then::FirstSlot));
    connect(button(ct::Button::Instructions), &ClickLabel::clicked, this, after([this] {
                ct::click_instructions(m_state, *this, m_place, m_tests->selected_file());
            }));
    connect(button(ct::Button::Settings), &ClickLabel::clicked, this,
            after([this] { ct::click_settings(m_state, *this); }));
    connect(button(ct::Button::Exit), &ClickLabel::clicked, this,
            after([this] { ct::click_exit(m_state, *this); }));
    connect(m_timer, &QTimer::timeout, this, after([this] { ct::tick(m_state, *this); }));
}

void frmmaint::wire_hidden() {
    connect(m_finish, &ClickLabel::clicked, this, after([this] { ct::konec(m_state, *this); }));
    for (int i = 0; i < ct::kSlotCount; ++i) {
        connect(m_slots[i], &ClickLabel::clicked, this,
                after([this, i] { ct::open_question(m_state, *this, m_place, i); },
                      Keyboard::Then::Question));
    }
    for (int n = 0; n < ct::kOptionCount; ++n) {
        connect(m_options[n], &ClickLabel::clicked, this,
                after([this, n] { ct::toggle_option(m_state, n); }));
    }
    connect(m_check, &QPushButton::clicked, this,
            after([this] { ct::check_answer(m_state, *this); }, Keyboard::Then::NextSlot));
    connect(m_entry, &QLineEdit::textEdited, this,
            [this](const QString& text) { m_state.view.entry = text.toStdString(); });
}

void frmmaint::start_up() {
    ct::remove_interrupted_save(m_place);
    if (const auto path = ct::saved_background(m_place))
        set_background(qstr(ct::utf8_from_path(*path)));
    m_tests->set_folder(qstr(ct::utf8_from_path(m_place.tests())));
}

bool frmmaint::apply_minutes(const QString& typed) {
    bool set = false;
    after([&] { set = ct::set_minutes(m_state, typed.toStdString()); })();
    return set;
}

bool frmmaint::set_background(const QString& path) {
    const QPixmap picture = read_picture(path);
    if (picture.isNull()) return false;
    m_background = picture;
    update();
    return true;
}

void frmmaint::render_start_up() {
    const ct::RunState& s = m_state;
    for (int b = 0; b < ct::kButtonCount; ++b) m_buttons[b]->setText(qstr(s.buttons[b]));
    m_question->setText(textfit::shown_text(qstr(s.view.text)));
    if (s.view.picture.empty()) {
        m_image->clear();
        m_image->resize(ct::layout::px(ct::layout::frmmaint::kPictureWidth),
                        ct::layout::px(ct::layout::frmmaint::kPictureHeight));
    } else if (s.view.picture == m_picture_path &&
               m_image->pixmap().cacheKey() != m_picture.cacheKey()) {
        m_image->setPixmap(m_picture);
        m_image->resize(m_picture.deviceIndependentSize().toSize());
    }
    m_image->setVisible(s.view.image_visible);
    m_correct->setText(qstr(s.correct));
    m_wrong->setText(qstr(s.wrong));
    m_minutes->setText(qstr(s.minutes));
    m_seconds->setText(qstr(s.seconds));
}

void frmmaint::render() {
    complete();
    render_start_up();
    const ct::RunState& s = m_state;
    for (int i = 0; i < ct::kSlotCount; ++i) {
        set_fill(m_slots[i], colour(s.slots[i].background));
        m_slots[i]->setEnabled(s.slots[i].enabled);
        m_slots[i]->setVisible(s.slots[i].visible);
    }
    for (int n = 0; n < ct::kOptionCount; ++n) {
        m_options[n]->setText(qstr(s.view.options[n]));
        set_fill(m_options[n], colour(s.view.option_background[n]));
        m_options[n]->setVisible(s.view.options_visible);
    }
    m_instruction->setVisible(s.view.instruction_visible);
    if (m_entry->text().toStdString() != s.view.entry) {
        m_entry->setText(qstr(s.view.entry));
        // A text box shows a text it is given from its start; a line edit would scroll to the
        // end of the 50 columns, blanks and all, and hide the start of a longer answer.
        m_entry->setCursorPosition(0);
    }
    m_entry->setVisible(s.view.entry_visible);
    m_hint->setVisible(s.view.hint_visible);
    m_check->setVisible(s.view.check_visible);
    m_check->setEnabled(s.view.check_enabled);
    m_finish->setVisible(s.finish_visible);
    // A load while the countdown runs leaves the timer's rhythm alone.
    if (s.timer_on && !m_timer->isActive()) m_timer->start();
    if (!s.timer_on && m_timer->isActive()) m_timer->stop();
    m_speech->describe();
}

void frmmaint::show_now() {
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

void frmmaint::record_attempts(Journal* journal) {
    m_journal = journal;
    setWindowTitle(QStringLiteral("Подготовка к централизованному тестированию — результаты "
                                  "записываются: %1")
                       .arg(journal->student()));
    // The attempts that waited on this computer move once the window is on screen, so that its
    // first frame never waits for them.
    if (m_painted) {
        journal->hand_on_pending();
    } else {
        connect(
            this, &frmmaint::first_painted, this, [journal] { journal->hand_on_pending(); },
            Qt::SingleShotConnection);
    }
}

// The clock is read only for the journal: while it is off, nothing of it runs.
ct::WallTime frmmaint::now() { return m_journal ? wall_clock() : ct::WallTime{}; }

void frmmaint::attempt_finished(const ct::Attempt& attempt) {
    if (m_journal) m_journal->keep(attempt);
}

void frmmaint::tell_kept_attempt() {
    if (!m_journal) return;
    m_journal->tell(this);
    // An alert of the journal, once dismissed, leaves the focus on this window; the results it
    // followed are what the student reads next.
    m_windows.focus_results();
}

void frmmaint::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), colour(kWindowGrey));
    // At its natural size from the top-left corner: neither stretched nor tiled.
    if (!m_background.isNull()) p.drawPixmap(0, 0, m_background);
    if (!m_painted) {
        m_painted = true;
        QTimer::singleShot(0, this, [this] {
            render();
            Q_EMIT first_painted();
        });
    }
}

void frmmaint::mouseMoveEvent(QMouseEvent* event) {
    complete();
    // Moves over the bare surface arrive here, and those over Label3 and Label13, which pass
    // them on; moves over other controls leave the colour of "Закончить тестирование" alone.
    QWidget* under = childAt(event->position().toPoint());
    if (under == m_finish) {
        set_text_colour(m_finish, colour(kRed));
    } else if (under == nullptr || under == m_text_title) {
        set_text_colour(m_finish, Qt::black);
    }
    QWidget::mouseMoveEvent(event);
}

void frmmaint::keep_size_limits() {
    // The outer limits 9810 × 8910 twips are the client area plus a classic window frame; real
    // frames differ between desktops, so the client area is what is kept.
    const int max_width = ct::layout::px(ct::layout::frmmaint::kWidth);
    const int max_height = ct::layout::px(ct::layout::frmmaint::kHeight);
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

}  // namespace ct::ui
