#pragma once

#include <QDialog>
#include <QString>

#include <optional>

#include "ui/platform.h"

class QLineEdit;

namespace ct::ui {

// Asks the student's name before the first test, when the journal is on: one entry, "Начать"
// (Enter) and "Выход" (Esc). An empty name is refused with a message and the entry keeps the
// focus; Tab reaches every control, and each carries a name for screen readers.
class StudentNameDialog : public QDialog {
    Q_OBJECT
  public:
    explicit StudentNameDialog(Platform platform, QWidget* parent = nullptr);

    // The name without blanks around it, once the dialog was accepted.
    QString name() const;

    void accept() override;

  private:
    Platform m_platform;
    QLineEdit* m_name;
};

// Shows the dialog until the student gives a name or leaves; nothing when they leave.
std::optional<QString> ask_student_name(const Platform& platform);

// Longer names are cut: a class register holds no name of more.
inline constexpr int kMaxStudentName = 100;

}  // namespace ct::ui
