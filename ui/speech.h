#pragma once

#include <QObject>
#include <QString>
#include <QWidget>

#include <array>

#include "core/run_state.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace ct::ui {

class ClickLabel;

// The main window's controls whose words a screen reader reads beyond their own text.
struct SpeechControls {
    QLabel* question = nullptr;
    QLabel* instruction = nullptr;
    std::array<ClickLabel*, ct::kOptionCount> options{};
    QLineEdit* entry = nullptr;
    QPlainTextEdit* hint = nullptr;
    QLabel* image = nullptr;
};

// Speaks through a screen reader whatever has the focus: a zero-sized child that the reader
// meets as a notification, read out each time it is shown. It draws nothing and takes no input.
class Announcer : public QWidget {
    Q_OBJECT
  public:
    explicit Announcer(QWidget* window);
    void say(const QString& text);

  Q_SIGNALS:
    void said(const QString& text);
};

// The warnings of a run's last five minutes and of its last minute, each said once a run, whatever
// the test's length and whatever ran before it: a one-minute test hears its last minute at the
// first tick, and a test shorter than five minutes no "5 minutes".
class TimeWarnings {
  public:
    // The warning due after an event, with the countdown running or not and `left` seconds on
    // it; empty when none is.
    QString next(bool running, int left);

  private:
    bool m_running = false;
    int m_left = 0;
    bool m_five_due = false;
    bool m_last_due = false;
};

// What a screen reader hears of the main window beyond the focused control's text: the open
// question with its slot and hint, the options as check boxes, the verdict and the counters
// after a judgement, the time left on F2, and the start of the last five minutes and of the
// last minute. Only accessible names, descriptions, states and the announcer change, so the
// window looks and answers the mouse exactly as without it.
class Speech : public QObject {
    Q_OBJECT
  public:
    // The key that speaks the time left and how many questions are answered.
    static constexpr Qt::Key kTimeKey = Qt::Key_F2;

    Speech(QWidget* window, const ct::RunState& state, const SpeechControls& controls);

    // Copies the state into the names, descriptions and check states; part of every render.
    void describe();
    // After an event has been rendered and the focus settled: announces what it changed.
    void after_event();

    // The spoken texts, built from the state as the window shows it. With no test running, the
    // time left is that no test runs, and the points of one that has ended.
    static QString question_name(const ct::RunState& s);
    static QString verdict(const ct::RunState& s, bool right);
    static QString time_left(const ct::RunState& s);
    static int seconds_left(const ct::RunState& s);

    Announcer* announcer() const { return m_announcer; }

  private:
    QWidget* m_window;
    const ct::RunState& m_state;
    SpeechControls m_controls;
    Announcer* m_announcer;
    QString m_entry_hint;  // the hint box's text, which Tab passes by
    // What the last event left, to tell what the next one changed.
    double m_correct = 0;
    double m_wrong = 0;
    TimeWarnings m_time;
    std::array<ct::Colour, ct::kOptionCount> m_options{};
    int m_current = -1;
};

}  // namespace ct::ui
