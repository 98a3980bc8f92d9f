#include "ui/speech.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QStringList>

#include <algorithm>

#include "core/finishing.h"
#include "core/leading_number.h"
#include "core/question_line.h"
#include "ui/click_label.h"
#include "ui/qstr.h"

namespace ct::ui {

namespace {

constexpr int kLastFiveMinutes = 5 * 60;
constexpr int kLastMinute = 60;

// The Russian form of a noun after a number: 1 минута, 2 минуты, 5 минут.
QString counted(int n, const char* one, const char* few, const char* many) {
    const int tens = n % 100;
    const int units = n % 10;
    const char* form = many;
    if (units == 1 && tens != 11) form = one;
    if (units >= 2 && units <= 4 && (tens < 12 || tens > 14)) form = few;
    return QStringLiteral("%1 %2").arg(n).arg(QString::fromUtf8(form));
}

bool question_open(const ct::RunState& s) {
    return s.current >= 0 && s.current < ct::kSlotCount &&
           (s.view.options_visible || s.view.entry_visible);
}

// A text as a sentence of its own, so that a reader pauses after it before the next one.
QString sentence(const QString& text) {
    if (text.isEmpty() || QStringLiteral(".!?:").contains(text.back())) return text;
    return text + QLatin1Char('.');
}

QString slot_caption(int slot) { return qstr(ct::slot_name(slot)); }

QString option_description(int n, ct::Colour background) {
    const QString number = QStringLiteral("Вариант %1").arg(n + 1);
    if (background == ct::kSelection) return number + QStringLiteral(", выбран");
    if (background == ct::kGreen) return number + QStringLiteral(", верный");
    return number + QStringLiteral(", не выбран");
}

// Qt tells a screen reader of every name and description it is given, changed or not; only
// changes are passed on, so that a render does not flood the reader with events.
void set_name(QWidget* w, const QString& name) {
    if (w->accessibleName() != name) w->setAccessibleName(name);
}

void set_description(QWidget* w, const QString& description) {
    if (w->accessibleDescription() != description) w->setAccessibleDescription(description);
}

QAccessibleInterface* notification(const QString& class_name, QObject* object) {
    if (class_name == QLatin1String(Announcer::staticMetaObject.className()) && object &&
        object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Notification);
    return nullptr;
}

}  // namespace

Announcer::Announcer(QWidget* window) : QWidget(window) {
    static const bool installed = [] {
        QAccessible::installFactory(notification);
        return true;
    }();
    (void)installed;
    setObjectName(QStringLiteral("Announcer"));
    setGeometry(0, 0, 0, 0);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
}

void Announcer::say(const QString& text) {
    // A screen reader reads a notification as it comes on show; hiding it first lets the same
    // words be said again.
    hide();
    setAccessibleName(text);
    show();
    Q_EMIT said(text);
}

Speech::Speech(QWidget* window, const ct::RunState& state, const SpeechControls& controls)
    : QObject(window),
      m_window(window),
      m_state(state),
      m_controls(controls),
      m_announcer(new Announcer(window)),
      m_entry_hint(controls.hint->toPlainText().simplified()) {
    auto* key = new QShortcut(QKeySequence(kTimeKey), window);
    connect(key, &QShortcut::activated, this, [this] { m_announcer->say(time_left(m_state)); });
    m_correct = ct::leading_number(state.correct);
    m_wrong = ct::leading_number(state.wrong);
    m_seconds_left = seconds_left(state);
    m_options = state.view.option_background;
    m_current = state.current;
}

void Speech::describe() {
    const ct::RunState& s = m_state;
    const bool open = question_open(s);
    // A screen reader reads a focused label's name alone, so the name carries the hint too.
    QString question = question_name(s);
    if (open)
        question +=
            QStringLiteral(" ") +
            sentence(s.view.options_visible ? m_controls.instruction->text() : m_entry_hint);
    set_name(m_controls.question, question);
    for (int n = 0; n < ct::kOptionCount; ++n) {
        ClickLabel* option = m_controls.options[n];
        const ct::Colour background = s.view.option_background[n];
        option->set_check(background == ct::kSelection ? ClickLabel::Check::On
                                                       : ClickLabel::Check::Off);
        set_description(option, option_description(n, background));
    }
    // The entry is where part B's focus goes, so it carries the question and the hint.
    set_description(m_controls.entry,
                    open && s.view.entry_visible
                        ? question_name(s) + QStringLiteral(" ") + sentence(m_entry_hint)
                        : m_entry_hint);
}

void Speech::after_event() {
    const ct::RunState& s = m_state;
    const double correct = ct::leading_number(s.correct);
    const double wrong = ct::leading_number(s.wrong);
    const int left = seconds_left(s);
    QString news;
    // A chosen or dropped option: the check box's own state words are the reader's, the
    // option's number and "выбран" are ours.
    for (int n = 0; n < ct::kOptionCount; ++n) {
        const ct::Colour background = s.view.option_background[n];
        if ((background == ct::kSelection) != (m_options[n] == ct::kSelection) &&
            s.view.options_visible && s.current == m_current)
            news = option_description(n, background);
        m_options[n] = background;
    }
    // A judgement that finishes the test opens the results window, which speaks for itself.
    if ((correct > m_correct || wrong > m_wrong) && s.finish_visible) {
        news = verdict(s, correct > m_correct);
        // Said after the focus has moved, so it cuts the reading of the next control short and
        // names that control itself.
        const QWidget* focus = m_window->focusWidget();
        if (focus && focus->isVisible() && !focus->accessibleName().isEmpty())
            news += QStringLiteral(" Дальше: %1.").arg(focus->accessibleName());
    }
    if (s.timer_on && m_seconds_left > kLastMinute && left <= kLastMinute)
        news = QStringLiteral("Осталась последняя минута.");
    else if (s.timer_on && m_seconds_left > kLastFiveMinutes && left <= kLastFiveMinutes)
        news = QStringLiteral("Осталось 5 минут.");
    m_correct = correct;
    m_wrong = wrong;
    m_seconds_left = left;
    m_current = s.current;
    if (!news.isEmpty()) m_announcer->say(news);
}

QString Speech::question_name(const ct::RunState& s) {
    const QString text = qstr(s.view.text).simplified();
    if (!question_open(s)) return text;
    return QStringLiteral("Вопрос %1. %2").arg(slot_caption(s.current), sentence(text));
}

QString Speech::verdict(const ct::RunState& s, bool right) {
    QString said = QStringLiteral("Верно.");
    if (!right) {
        // The right answer as the window now shows it: the key's options in green, or part B's
        // first answer in the entry.
        QStringList shown;
        if (s.view.options_visible) {
            for (int n = 0; n < ct::kOptionCount; ++n)
                if (s.view.option_background[n] == ct::kGreen)
                    shown << qstr(s.view.options[n]).simplified();
        } else {
            shown << qstr(s.view.entry).simplified();
        }
        said = QStringLiteral("Неверно, верный ответ: %1.").arg(shown.join(QStringLiteral("; ")));
    }
    return said + QStringLiteral(" Верных ответов: %1, неверных ответов: %2.")
                      .arg(qstr(s.correct), qstr(s.wrong));
}

QString Speech::time_left(const ct::RunState& s) {
    const int left = std::max(seconds_left(s), 0);
    QString said = QStringLiteral("Осталось времени: %1 %2.")
                       .arg(counted(left / 60, "минута", "минуты", "минут"),
                            counted(left % 60, "секунда", "секунды", "секунд"));
    if (s.loaded <= 0) return said;
    QStringList open;
    for (int i = 0; i < ct::kSlotCount; ++i)
        if (s.slots[i].visible && s.slots[i].enabled) open << slot_caption(i);
    said += QStringLiteral(" Отвечено %1 из %2.")
                .arg(static_cast<int>(ct::answered_count(s)))
                .arg(s.loaded);
    if (!open.isEmpty())
        said += QStringLiteral(" Без ответа: %1.").arg(open.join(QStringLiteral(", ")));
    return said;
}

int Speech::seconds_left(const ct::RunState& s) {
    const double total = ct::leading_number(s.minutes) * 60 + ct::leading_number(s.seconds);
    // A time line may hold any number; beyond an int it is simply far from the end.
    if (!(total < 1e9)) return 1000000000;
    if (!(total > -1e9)) return -1000000000;
    return static_cast<int>(total);
}

}  // namespace ct::ui
