#pragma once

#include <QString>

// How much of a text the main window's fixed boxes show, measured the way the window lays the
// text out, at the layout's own 96 dpi, with the boxes and faces of layout/frmmaint.h.
namespace ct::textfit {

struct Fit {
    int lines = 0;  // the display lines the text takes at the box's width
    int shown = 0;  // how many of them the box shows whole
    bool whole() const { return shown >= lines; }
};

// The question text as vopros shows it; CR LF are its line breaks.
Fit question_text(const QString& text);
// The text of option n (0..5) as otv(n) shows it.
Fit option(int n, const QString& text);

// The main answer of part B as the entry shows it after a wrong answer, from its start: `lines`
// is 1, and `shown` is 1 when the entry shows it to its last letter.
Fit entry_answer(const QString& answer);

// A text as a label shows it: CR LF, the line break of a question text, becomes a line feed.
QString shown_text(const QString& text);

}  // namespace ct::textfit
