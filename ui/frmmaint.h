#pragma once

#include <QPixmap>
#include <QTimer>
#include <QWidget>

#include <array>
#include <memory>

#include "core/desk.h"
#include "core/run_state.h"
#include "core/workplace.h"
#include "ui/frmmaint_layout.h"
#include "ui/keyboard.h"
#include "ui/platform.h"
#include "ui/settings_target.h"
#include "ui/speech.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace ct::ui {

class ClickLabel;
class FileList;
class Journal;
class WindowSet;

// The main window: owns the run state, forwards its events to the core handlers and shows the
// state in its widgets. Widgets never hold state that the rules read.
class frmmaint : public QWidget, public ct::Desk, public SettingsTarget {
    Q_OBJECT
  public:
    frmmaint(WindowSet& windows, const ct::Workplace& place, Platform platform);

    ct::RunState& state() { return m_state; }
    const ct::Workplace& place() const { return m_place; }

    // SettingsTarget
    bool apply_minutes(const QString& typed) override;
    bool set_background(const QString& path) override;
    // Shows the run state in the widgets.
    void render();
    // Hands every finished attempt to `journal` from now on, and says so in the title; the
    // attempts that wait on this computer move once the window is on screen.
    void record_attempts(Journal* journal);

    // ct::Desk
    void show_now() override;
    void pause(int milliseconds) override;
    void message(const std::string& text) override;
    void show_results(const std::vector<int>& series, const std::string& points) override;
    void focus_entry() override;
    bool load_picture(const std::string& path) override;
    void show_instructions(const std::string& text) override;
    void open_settings() override;
    void exit_all() override;
    ct::WallTime now() override;
    void attempt_finished(const ct::Attempt& attempt) override;
    void tell_kept_attempt() override;

  Q_SIGNALS:
    void closed();
    void first_painted();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    // A slot that runs one core handler, shows the state, settles the keyboard's focus and
    // tells a screen reader what changed.
    template <typename Handler>
    auto after(Handler handler, Keyboard::Then then = Keyboard::Then::Stay) {
        return [this, handler, then] {
            handler();
            render();
            m_keyboard->settle(then, m_state.current);
            m_speech->after_event();
        };
    }
    // The controls and their names for screen readers, in frmmaint_layout.cpp: those of the
    // first frame, and those hidden at start-up.
    void build();
    void describe_for_screen_readers();
    void build_hidden();
    void describe_hidden_for_screen_readers();
    // Builds the controls hidden at start-up unless they exist already: right after the first
    // frame, or at the first event before it, so that the first frame waits only for what it
    // shows.
    void complete();
    void start_up();
    void wire();
    void wire_hidden();
    void install_keyboard();
    void render_start_up();
    void keep_size_limits();
    ClickLabel*& button(ct::Button b) { return m_buttons[static_cast<std::size_t>(b)]; }

    WindowSet& m_windows;
    ct::Workplace m_place;
    Platform m_platform;
    ct::RunState m_state;
    Faces m_faces;
    QPixmap m_background;
    QPixmap m_picture;  // what Image1 shows while the state names m_picture_path
    std::string m_picture_path;
    QTimer* m_timer = nullptr;
    // Gone before the widgets it watches, which the window deletes after its members.
    std::unique_ptr<Keyboard> m_keyboard;
    Speech* m_speech = nullptr;  // a child of the window
    bool m_painted = false;
    Journal* m_journal = nullptr;  // none while the journal is off

    FileList* m_tests = nullptr;
    std::array<ClickLabel*, ct::kButtonCount> m_buttons{};  // indexed by ct::Button
    std::array<ClickLabel*, ct::kSlotCount> m_slots{};
    std::array<ClickLabel*, ct::kOptionCount> m_options{};
    QLabel* m_correct = nullptr;  // Label1(2)
    QLabel* m_wrong = nullptr;    // Label1(3)
    QLabel* m_minutes = nullptr;
    QLabel* m_seconds = nullptr;
    ClickLabel* m_finish = nullptr;  // built with the controls hidden at start-up
    QLabel* m_text_title = nullptr;  // Label3
    QLabel* m_image = nullptr;
    QLabel* m_question = nullptr;
    QLabel* m_instruction = nullptr;
    QLineEdit* m_entry = nullptr;
    QPlainTextEdit* m_hint = nullptr;
    QPushButton* m_check = nullptr;
};

}  // namespace ct::ui
