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
#include "ui/spoken_count.h"

namespace ct::ui {

namespace {

constexpr int kLastFiveMinutes = 5 * 60;
constexpr int kLastMinute = 60;

bool question_open(const ct::RunState& s) {
    return s.current >= 0 && s.current < ct::kSlotCount &&
           (s.view.options_visible || s.view.entry_visible);
}

// A text as a sentence of its own, so that a reader pauses after it before the next one.
QString sentence(const QString& text) {
    if (text.isEmpty() || QStringLiteral(".!?:").contains(text.back())) return text;
    return text + QLatin1Char('.');
}

// A shown text as a part of a spoken list: without the marks at its end that the list's own
// would double ("прохладно.; …" or "домой..").
QString list_item(const QString& text) {
    QString item = text.simplified();
    while (!item.isEmpty() && QStringLiteral(".;,").contains(item.back())) item.chop(1);
    return item;
}

// "1", "1 и 3", "1, 2 и 4".
QString numbers_said(const QStringList& numbers) {
    if (numbers.size() < 2) return numbers.join(QString());
    return numbers.mid(0, numbers.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" и ") +
           numbers.back();
}

// What the picture beside the question is, for a student who cannot see it.
QString picture_said(const ct::RunState& s) {
    if (!s.view.image_visible || s.view.picture.empty()) return {};
    const QString words = qstr(s.view.picture_text);
    if (words.isEmpty()) return QStringLiteral("К вопросу есть рисунок.");
    return sentence(QStringLiteral("Рисунок: ") + words);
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
    m_time.next(state.timer_on, seconds_left(state));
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
    // The picture's words for flat review and where-am-I; the question's name says them too.
    if (m_controls.image) set_description(m_controls.image, picture_said(s));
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
    if (const QString warning = m_time.next(s.timer_on, left); !warning.isEmpty()) news = warning;
    m_correct = correct;
    m_wrong = wrong;
    m_current = s.current;
    if (!news.isEmpty()) m_announcer->say(news);
}

QString TimeWarnings::next(bool running, int left) {
    // A run begins when the countdown starts, or when its time goes up: a load while it runs.
    const bool begins = running && (!m_running || left > m_left);
    m_running = running;
    m_left = left;
    if (!running) return {};
    if (begins) {
        // A run shorter than five minutes has no "last five"; every run has a last minute.
        m_five_due = left >= kLastFiveMinutes;
        m_last_due = left > 0;
        return {};
    }
    if (m_last_due && left <= kLastMinute && left > 0) {
        m_last_due = m_five_due = false;
        return QStringLiteral("Осталась последняя минута.");
    }
    if (m_five_due && left <= kLastFiveMinutes && left > 0) {
        m_five_due = false;
        return QStringLiteral("Осталось 5 минут.");
    }
    return {};
}

QString Speech::question_name(const ct::RunState& s) {
    const QString text = qstr(s.view.text).simplified();
    if (!question_open(s)) return text;
    QString said = QStringLiteral("Вопрос %1. %2").arg(slot_caption(s.current), sentence(text));
    if (const QString picture = picture_said(s); !picture.isEmpty())
        said += QLatin1Char(' ') + picture;
    return said;
}

QString Speech::verdict(const ct::RunState& s, bool right) {
    QString said = QStringLiteral("Верно.");
    if (!right) {
        // The right answer as the window now shows it: the key's options in green, by number
        // and text, or part B's first answer in the entry.
        if (s.view.options_visible) {
            QStringList numbers, texts;
            for (int n = 0; n < ct::kOptionCount; ++n) {
                if (s.view.option_background[n] != ct::kGreen) continue;
                numbers << QString::number(n + 1);
                texts << list_item(qstr(s.view.options[n]));
            }
            said = sentence(QStringLiteral("Неверно, %1 %2: %3")
                                .arg(numbers.size() == 1 ? QStringLiteral("верный вариант")
                                                         : QStringLiteral("верные варианты"),
                                     numbers_said(numbers), texts.join(QStringLiteral("; "))));
        } else {
            said =
                sentence(QStringLiteral("Неверно, верный ответ: ") + list_item(qstr(s.view.entry)));
        }
    }
    return said + QStringLiteral(" Верных ответов: %1, неверных ответов: %2.")
                      .arg(qstr(s.correct), qstr(s.wrong));
}

QString Speech::time_left(const ct::RunState& s) {
    // Finishing leaves the minutes a number that counts nothing; what matters then is that no
    // test runs, and the points of the one that ended.
    if (!s.timer_on) {
        if (s.loaded > 0 && !s.finish_visible)
            return QStringLiteral("Тестирование закончено. Набрано %1.")
                .arg(counted(qstr(s.correct), kPointsNoun));
        return QStringLiteral("Тестирование не идёт: выберите тест и нажмите «Загрузить».");
    }
    const int left = std::max(seconds_left(s), 0);
    QString said = QStringLiteral("Осталось времени: %1 %2.")
                       .arg(counted(left / 60, kMinutesNoun), counted(left % 60, kSecondsNoun));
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
