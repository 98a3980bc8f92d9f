#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>
#include <vector>

#include "core/workplace.h"
#include "ui/platform.h"

namespace ct::ui {

class frmmaint;
class frmres;
class frmopttest;
class frminc;

// The program's four windows. Each exists at most once: created on first use, destroyed when
// closed (the main window only hides, since it owns the run state for the whole program), and
// brought forward when opened again. The program ends when none of them is open: Qt alone would
// end it with the main window, not counting tool windows.
class WindowSet : public QObject {
    Q_OBJECT
  public:
    explicit WindowSet(const ct::Workplace& place, Platform platform = Platform::desktop());
    ~WindowSet() override;

    frmmaint& main() { return *m_main; }
    frmres* results() const;
    frmopttest* settings() const;
    frminc* instructions() const;

    void show_results(const std::vector<int>& series, const QString& points);
    // Brings an open results window forward with the focus: after an alert over another window.
    void focus_results();
    void show_instructions(const QString& text);
    void open_settings();
    // "Выход": closes frmmaint, frmopttest, frmres and frminc, in this order.
    void exit_all();

    bool any_open() const;

  Q_SIGNALS:
    // None of the windows is open any more.
    void all_closed();

  private:
    void watch(QWidget* window);
    void check_open();

    Platform m_platform;
    std::unique_ptr<frmmaint> m_main;
    QPointer<frmres> m_results;
    QPointer<frmopttest> m_settings;
    QPointer<frminc> m_instructions;
};

}  // namespace ct::ui
