#include "ui/window_set.h"

#include <QTimer>

#include "ui/fonts.h"
#include "ui/frminc.h"
#include "ui/frmmaint.h"
#include "ui/frmopttest.h"
#include "ui/frmres.h"
#include "ui/icons.h"

namespace ct::ui {

namespace {

void bring_forward(QWidget* w) {
    w->show();
    w->raise();
    w->activateWindow();
}

}  // namespace

WindowSet::WindowSet(const ct::Workplace& place, Platform platform)
    : m_platform(std::move(platform)) {
    use_program_font();
    m_main = std::make_unique<frmmaint>(*this, place, m_platform);
    // Queued, so visibility is tested from the event loop, after the code emitting closed has
    // returned.
    connect(m_main.get(), &frmmaint::closed, this, &WindowSet::check_open, Qt::QueuedConnection);
    // After the first frame, so that start-up does not wait for them: the icon's eight sizes
    // and the faces of the results window.
    connect(m_main.get(), &frmmaint::first_painted, this, [this] {
        m_main->setWindowIcon(window_icon(WindowIcon::Main));
        frmres::warm_up();
    });
}

// The body runs before m_main is destroyed, so the settings window goes before the main window it
// was given by reference. Deleting a null pointer does nothing.
WindowSet::~WindowSet() {
    delete m_results;
    delete m_settings;
    delete m_instructions;
}

frmres* WindowSet::results() const { return m_results; }
frmopttest* WindowSet::settings() const { return m_settings; }
frminc* WindowSet::instructions() const { return m_instructions; }

void WindowSet::watch(QWidget* window) {
    window->setAttribute(Qt::WA_DeleteOnClose);
    // Checked once the window is gone, so that it no longer counts as open.
    connect(window, &QObject::destroyed, this,
            [this] { QTimer::singleShot(0, this, &WindowSet::check_open); });
}

void WindowSet::show_results(const std::vector<int>& series, const QString& points) {
    if (!m_results) {
        m_results = new frmres();
        watch(m_results);
    }
    m_results->show_results(series, points);  // which also brings it forward
}

void WindowSet::focus_results() {
    if (m_results) bring_forward(m_results);
}

void WindowSet::show_instructions(const QString& text) {
    if (!m_instructions) {
        m_instructions = new frminc();
        watch(m_instructions);
    }
    m_instructions->set_text(text);
    bring_forward(m_instructions);
}

void WindowSet::open_settings() {
    if (!m_settings) {
        m_settings = new frmopttest(*m_main, m_main->place(), m_platform);
        watch(m_settings);
    }
    bring_forward(m_settings);
}

void WindowSet::exit_all() {
    m_main->close();
    for (QWidget* w : {static_cast<QWidget*>(m_settings), static_cast<QWidget*>(m_results),
                       static_cast<QWidget*>(m_instructions)}) {
        if (w) w->close();
    }
    // Emitted directly: WA_DeleteOnClose deletes through the event loop, so any_open could still
    // count windows closed just above.
    Q_EMIT all_closed();
}

bool WindowSet::any_open() const {
    // The main window counts by visibility, the others by existence, even if hidden.
    return m_main->isVisible() || m_results || m_settings || m_instructions;
}

void WindowSet::check_open() {
    if (!any_open()) Q_EMIT all_closed();
}

}  // namespace ct::ui
