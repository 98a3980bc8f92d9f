#pragma once

#include <QString>
#include <QWidget>

class QPlainTextEdit;

namespace ct::ui {

// The instructions window: the selected test's instructions above the fixed note and credits.
class frminc : public QWidget {
    Q_OBJECT
  public:
    explicit frminc(QWidget* parent = nullptr);

    // Shows the instructions in Text1, replacing what it showed.
    void set_text(const QString& instructions);

  private:
    QPlainTextEdit* m_instructions;
};

}  // namespace ct::ui
