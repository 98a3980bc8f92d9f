#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace ct::ui {

// The blocking things the windows do: the label-buttons' pause, the modal message box and the
// warning box. Tests replace them so that nothing waits on a real clock or a person.
struct Platform {
    std::function<void(int milliseconds)> pause;
    std::function<void(QWidget* parent, const QString& text)> message;
    std::function<void(QWidget* parent, const QString& text)> warn;

    static Platform desktop();
};

// The title that message boxes show.
extern const char* const kAppTitle;

}  // namespace ct::ui
