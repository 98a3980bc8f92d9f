// The trainer's own measure of its boxes, without a display.
#include "textfit/text_fit.h"
#include "tools/check/fit_check.h"
#include "tools/check/offscreen.h"

namespace ct::tool {
namespace {

ShownLines lines_of(const textfit::Fit& f) { return {f.lines, f.shown}; }

}  // namespace

QuestionFit measure_question(const std::string& text,
                             const std::array<std::string, kOptionCount>& options,
                             const std::string& main_answer, bool part_b) {
    start_offscreen_gui();
    QuestionFit fit;
    fit.measured = true;
    fit.text = lines_of(textfit::question_text(QString::fromStdString(text)));
    if (part_b) {
        fit.answer_whole = textfit::entry_answer(QString::fromStdString(main_answer)).whole();
    } else {
        for (int n = 0; n < kOptionCount; ++n)
            fit.options[n] = lines_of(textfit::option(n, QString::fromStdString(options[n])));
    }
    return fit;
}

}  // namespace ct::tool
