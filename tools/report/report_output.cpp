#include "tools/report/report_output.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "core/utf8.h"
#include "tools/findings/terminal_text.h"
#include "tools/report/item_statistics.h"

namespace ct::tool {
namespace {

// A period as the decimal point whatever the locale: spreadsheets and the page read it so.
std::string fixed(std::optional<double> value, int decimals = 2) {
    if (!value || !std::isfinite(*value)) return "";
    char text[64];
    const auto end =
        std::to_chars(text, text + sizeof text, *value, std::chars_format::fixed, decimals);
    return std::string(text, end.ptr);
}

std::string dash_if_empty(std::string s) { return s.empty() ? "—" : s; }

std::string clock_text(std::int64_t seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02lld", static_cast<long long>(seconds / 60),
                  static_cast<long long>(seconds % 60));
    return text;
}

std::string date_text(WallTime t) {
    const std::string iso = iso_text(t);
    return iso.substr(0, 10) + " " + iso.substr(11, 5);
}

std::string ending_text(Ending e) {
    switch (e) {
        case Ending::FinishClicked:
            return "закончил сам";
        case Ending::TimeOut:
            return "время вышло";
        case Ending::AllAnswered:
            return "ответил на все";
    }
    return "";
}

std::string wrong_text(const QuestionRow& q) {
    std::string text;
    for (const auto& [choice, count] : q.wrong_choices) {
        if (!text.empty()) text += "; ";
        text += choice + ": " + std::to_string(count);
    }
    return text;
}

std::string joined(const std::vector<std::string>& parts) {
    std::string text;
    for (const auto& p : parts) text += (text.empty() ? "" : "; ") + p;
    return text;
}

std::string short_hash(const std::string& hash) { return hash.substr(0, 12); }

// One cell of a table: text, which a spreadsheet must never run, or a number that the program
// wrote itself and that stays a number, a negative one too.
struct Cell {
    Cell(std::string text) : value(std::move(text)) {}
    Cell(const char* text) : value(text) {}
    static Cell number(std::string digits) {
        Cell c(std::move(digits));
        c.is_number = true;
        return c;
    }
    std::string value;
    bool is_number = false;
};

// A CSV field: quoted when it holds a separator, a quote or a line break. Text that begins with a
// character a spreadsheet starts a formula with ("-2+3" as much as "=1+1") is kept as text.
std::string csv(const Cell& cell) {
    std::string field = cell.value;
    if (!cell.is_number && !field.empty() &&
        std::string_view("=+-@\t\r\n").find(field[0]) != std::string_view::npos)
        field.insert(0, "'");
    if (field.find_first_of(",\"\r\n") == std::string::npos) return field;
    std::string quoted = "\"";
    for (char c : field) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

std::string csv_row(const std::vector<Cell>& cells) {
    std::string row;
    for (std::size_t i = 0; i < cells.size(); ++i) row += (i ? "," : "") + csv(cells[i]);
    return row + "\r\n";
}

Cell count_cell(int n) { return Cell::number(std::to_string(n)); }
Cell figure_cell(std::optional<double> v, int decimals) { return Cell::number(fixed(v, decimals)); }

std::string html(std::string_view text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '&':
                out += "&amp;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::string number(double v) { return fixed(v, 1); }

// Bars of how many attempts scored each number of points, 0 to the most possible.
std::string histogram_svg(const TestReport& t) {
    const int most = std::max(1, t.most_points);
    std::vector<int> counts(static_cast<std::size_t>(most) + 1);
    for (const auto& s : t.students) ++counts[std::clamp(s.points, 0, most)];
    const int highest = std::max(1, *std::max_element(counts.begin(), counts.end()));
    constexpr double W = 640, H = 260, left = 40, bottom = 30, top = 10;
    const double bar = (W - left - 10) / (most + 1);
    std::string svg = "<svg class=\"plot\" viewBox=\"0 0 640 260\" role=\"img\" aria-label=\"" +
                      html("Гистограмма баллов") + "\">";
    svg += "<line x1=\"" + number(left) + "\" y1=\"" + number(H - bottom) + "\" x2=\"" +
           number(W - 10) + "\" y2=\"" + number(H - bottom) + "\" class=\"axis\"/>";
    svg += "<line x1=\"" + number(left) + "\" y1=\"" + number(top) + "\" x2=\"" + number(left) +
           "\" y2=\"" + number(H - bottom) + "\" class=\"axis\"/>";
    for (int p = 0; p <= most; ++p) {
        const double h = (H - bottom - top) * counts[p] / highest;
        const double x = left + p * bar;
        if (counts[p])
            svg += "<rect x=\"" + number(x + 1) + "\" y=\"" + number(H - bottom - h) +
                   "\" width=\"" + number(std::max(1.0, bar - 2)) + "\" height=\"" + number(h) +
                   "\"><title>" + std::to_string(p) + " б.: " + std::to_string(counts[p]) +
                   "</title></rect>";
        if (most <= 20 || p % 5 == 0)
            svg += "<text x=\"" + number(x + bar / 2) + "\" y=\"" + number(H - bottom + 14) +
                   "\" text-anchor=\"middle\">" + std::to_string(p) + "</text>";
    }
    svg += "<text x=\"" + number(left - 6) + "\" y=\"" + number(top + 10) +
           "\" text-anchor=\"end\">" + std::to_string(highest) + "</text>";
    svg += "<text x=\"" + number(W / 2) + "\" y=\"" + number(H - 2) +
           "\" text-anchor=\"middle\">баллы</text></svg>";
    return svg;
}

// Each question a point: facility across, point-biserial discrimination up (-1..1); the flagged
// ones red, the zones of the flags shaded.
std::string scatter_svg(const TestReport& t) {
    constexpr double W = 640, H = 320, left = 50, right = 10, top = 10, bottom = 40;
    const auto x_of = [&](double f) { return left + f * (W - left - right); };
    const auto y_of = [&](double d) { return top + (1 - (d + 1) / 2) * (H - top - bottom); };
    std::string svg = "<svg class=\"plot\" viewBox=\"0 0 640 320\" role=\"img\" aria-label=\"" +
                      html("Лёгкость и различительная способность вопросов") + "\">";
    const auto rect = [&](double x0, double y0, double x1, double y1) {
        svg += "<rect class=\"zone\" x=\"" + number(x0) + "\" y=\"" + number(y0) + "\" width=\"" +
               number(x1 - x0) + "\" height=\"" + number(y1 - y0) + "\"/>";
    };
    rect(x_of(0), y_of(1), x_of(kTooHard), y_of(-1));
    rect(x_of(kTooEasy), y_of(1), x_of(1), y_of(-1));
    rect(x_of(0), y_of(kNearZeroDiscrimination), x_of(1), y_of(-1));
    svg += "<line class=\"axis\" x1=\"" + number(x_of(0)) + "\" y1=\"" + number(y_of(0)) +
           "\" x2=\"" + number(x_of(1)) + "\" y2=\"" + number(y_of(0)) + "\"/>";
    svg += "<line class=\"axis\" x1=\"" + number(x_of(0)) + "\" y1=\"" + number(y_of(1)) +
           "\" x2=\"" + number(x_of(0)) + "\" y2=\"" + number(y_of(-1)) + "\"/>";
    for (double f : {0.0, 0.5, 1.0})
        svg += "<text x=\"" + number(x_of(f)) + "\" y=\"" + number(H - bottom + 14) +
               "\" text-anchor=\"middle\">" + fixed(f, 1) + "</text>";
    for (double d : {-1.0, 0.0, 1.0})
        svg += "<text x=\"" + number(left - 6) + "\" y=\"" + number(y_of(d) + 4) +
               "\" text-anchor=\"end\">" + fixed(d, 1) + "</text>";
    for (const auto& q : t.questions) {
        if (!q.facility) continue;
        const double d = q.point_biserial.value_or(q.upper_lower.value_or(0));
        svg += "<circle r=\"5\" cx=\"" + number(x_of(*q.facility)) + "\" cy=\"" + number(y_of(d)) +
               "\"" + (q.flags.empty() ? "" : " class=\"flagged\"") + "><title>" + html(q.label) +
               ": " + fixed(q.facility) + ", " + fixed(d) + "</title></circle>";
    }
    svg += "<text x=\"" + number(W / 2) + "\" y=\"" + number(H - 4) +
           "\" text-anchor=\"middle\">лёгкость (доля верных ответов)</text>";
    svg += "<text transform=\"rotate(-90)\" x=\"" + number(-H / 2) +
           "\" y=\"14\" text-anchor=\"middle\">различительная способность</text></svg>";
    return svg;
}

const char* const kStyle =
    "body{font-family:'Liberation Sans',Arial,sans-serif;margin:1.5em;color:#111}"
    "table{border-collapse:collapse;margin:.5em 0 1.5em}"
    "th,td{border:1px solid #999;padding:.2em .5em;text-align:left}"
    "td.n{text-align:right}tr.flagged td{background:#fde2e2}"
    ".plot{width:640px;max-width:100%;display:block;margin:.5em 0}"
    ".plot text{font-size:11px}.plot rect{fill:#4a7fc1}.plot rect.zone{fill:#f3f3f3}"
    ".plot .axis{stroke:#333}.plot circle{fill:#4a7fc1}.plot circle.flagged{fill:#d33}"
    ".legend{font-size:90%;max-width:640px}.refused{color:#a00}";

}  // namespace

std::string summary_text(const ClassReport& r) {
    std::string out;
    for (const auto& t : r.tests) {
        std::vector<double> points;
        for (const auto& s : t.students) points.push_back(s.points);
        // The test's name comes from the files and goes to a terminal.
        out += terminal_text(t.test) + " (SHA-256 " + terminal_text(short_hash(t.sha256)) +
               "…): попыток " + std::to_string(t.students.size()) + ", вопросов " +
               std::to_string(t.most_points) + ", баллы: медиана " + fixed(median(points), 1) +
               ", от " + std::to_string(t.students.empty() ? 0 : t.students.back().points) +
               " до " + std::to_string(t.students.empty() ? 0 : t.students.front().points) + "\n";
        bool any = false;
        for (const auto& q : t.questions) {
            if (q.flags.empty()) continue;
            if (!any) out += "  Вопросы, на которые стоит взглянуть:\n";
            any = true;
            out += "    " + q.label + ": лёгкость " + dash_if_empty(fixed(q.facility)) +
                   ", различительная способность " + dash_if_empty(fixed(q.point_biserial)) +
                   " (27 %: " + dash_if_empty(fixed(q.upper_lower)) + ") — " + joined(q.flags) +
                   "\n";
        }
        if (!any) out += "  Вопросов, на которые стоит взглянуть, нет.\n";
    }
    for (const auto& message : r.refused) out += "не принят: " + message + "\n";
    out += "прочитано файлов: " + std::to_string(r.files) +
           "; не принято: " + std::to_string(r.refused.size());
    if (r.duplicates) out += "; повторов одной попытки: " + std::to_string(r.duplicates);
    return out + "\n";
}

std::string students_csv(const ClassReport& r) {
    std::string out(kUtf8Bom);
    out += csv_row({"test", "sha256", "student", "points", "questions", "time_used", "finished",
                    "ending", "file"});
    for (const auto& t : r.tests) {
        for (const auto& s : t.students)
            out += csv_row({t.test, t.sha256, s.student, count_cell(s.points),
                            count_cell(s.questions), clock_text(s.seconds_used),
                            iso_text(s.finished), ending_text(s.ending), s.file});
    }
    return out;
}

std::string questions_csv(const ClassReport& r) {
    std::string out(kUtf8Bom);
    out +=
        csv_row({"test", "sha256", "question", "key", "attempts", "answered", "facility",
                 "point_biserial", "upper_lower_27", "median_seconds", "wrong_choices", "flags"});
    for (const auto& t : r.tests) {
        for (const auto& q : t.questions)
            out += csv_row({t.test, t.sha256, q.label, q.key, count_cell(q.attempts),
                            count_cell(q.answered), figure_cell(q.facility, 3),
                            figure_cell(q.point_biserial, 3), figure_cell(q.upper_lower, 3),
                            figure_cell(q.median_seconds, 1), wrong_text(q), joined(q.flags)});
    }
    return out;
}

std::string report_html(const ClassReport& r) {
    std::string out =
        "<!DOCTYPE html>\n<html lang=\"ru\"><head><meta charset=\"utf-8\">"
        "<meta name=\"viewport\" content=\"width=device-width\">"
        "<title>Результаты класса</title><style>";
    out += kStyle;
    out += "</style></head><body><h1>Результаты класса</h1>";
    for (const auto& t : r.tests) {
        out += "<h2>" + html(t.test) + " <small>SHA-256 " + html(short_hash(t.sha256)) +
               "…</small></h2><p>Попыток: " + std::to_string(t.students.size()) +
               ", вопросов: " + std::to_string(t.most_points) + ".</p>";
        out += "<h3>Баллы</h3>" + histogram_svg(t);
        out += "<h3>Лёгкость и различительная способность</h3>" + scatter_svg(t) +
               "<p class=\"legend\">Каждая точка — вопрос (наведите на неё, чтобы увидеть "
               "какой). Красным — вопросы с замечаниями; серым — где лёгкость выше " +
               fixed(kTooEasy) + " или ниже " + fixed(kTooHard, 1) +
               " и где различительная способность ниже " + fixed(kNearZeroDiscrimination, 1) +
               ".</p>";
        out +=
            "<h3>Вопросы</h3><table><tr><th>Вопрос</th><th>Ключ</th><th>Попыток</th>"
            "<th>Лёгкость</th><th>Точечно-бисериальная</th><th>Верхние − нижние 27 %</th>"
            "<th>Медиана, с</th><th>Неверные ответы: сколько раз</th><th>Замечания</th></tr>";
        for (const auto& q : t.questions) {
            out += std::string("<tr") + (q.flags.empty() ? "" : " class=\"flagged\"") + "><td>" +
                   html(q.label) + "</td><td>" + html(q.key) + "</td><td class=\"n\">" +
                   std::to_string(q.attempts) + "</td><td class=\"n\">" + fixed(q.facility) +
                   "</td><td class=\"n\">" + fixed(q.point_biserial) + "</td><td class=\"n\">" +
                   fixed(q.upper_lower) + "</td><td class=\"n\">" + fixed(q.median_seconds, 0) +
                   "</td><td>" + html(wrong_text(q)) + "</td><td>" + html(joined(q.flags)) +
                   "</td></tr>";
        }
        out +=
            "</table><h3>Ученики</h3><table><tr><th>Ученик</th><th>Баллы</th>"
            "<th>Время</th><th>Закончил</th><th>Как</th></tr>";
        for (const auto& s : t.students) {
            out += "<tr><td>" + html(s.student) + "</td><td class=\"n\">" +
                   std::to_string(s.points) + " из " + std::to_string(s.questions) +
                   "</td><td class=\"n\">" + clock_text(s.seconds_used) + "</td><td>" +
                   html(date_text(s.finished)) + "</td><td>" + ending_text(s.ending) + "</td></tr>";
        }
        out += "</table>";
    }
    if (!r.refused.empty()) {
        out += "<h2>Не принятые файлы</h2><ul class=\"refused\">";
        for (const auto& m : r.refused) out += "<li>" + html(m) + "</li>";
        out += "</ul>";
    }
    return out + "</body></html>\n";
}

}  // namespace ct::tool
