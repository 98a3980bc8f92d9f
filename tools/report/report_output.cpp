#include "tools/report/report_output.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <map>

#include "core/question_line.h"
#include "core/utf8.h"
#include "tools/findings/terminal_text.h"
#include "tools/report/item_statistics.h"
#include "tools/report/parallel.h"

namespace ct::tool {
namespace {

constexpr std::string_view kUndefined = "—";

// Each output is set down into one string, piece by piece: a table or the page of a hundred
// thousand attempts runs to tens of megabytes, and a temporary string for every cell would cost
// more than the writing.

// A period as the decimal point whatever the locale; the semicolon dialect turns it to a comma.
void append_fixed(std::string& out, std::optional<double> value, int decimals = 2) {
    if (!value || !std::isfinite(*value)) {
        out += kUndefined;
        return;
    }
    // Room for the digits of any finite figure, the largest too, its sign and its decimals.
    char text[std::numeric_limits<double>::max_exponent10 + 32];
    const auto end =
        std::to_chars(text, text + sizeof text, *value, std::chars_format::fixed, decimals);
    out.append(text, end.ptr);
}

std::string fixed(std::optional<double> value, int decimals = 2) {
    std::string text;
    append_fixed(text, value, decimals);
    return text;
}

template <typename Integer>
void append_count(std::string& out, Integer n) {
    char text[24];
    out.append(text, std::to_chars(text, text + sizeof text, n).ptr);
}

// Minutes and seconds, "83:05"; the seconds of a negative span keep their sign, "-1:-5".
struct ClockText {
    explicit ClockText(std::int64_t seconds) {
        char* at = std::to_chars(text, text + sizeof text, seconds / 60).ptr;
        *at++ = ':';
        const std::int64_t rest = seconds % 60;
        if (rest < 0) {
            at = std::to_chars(at, text + sizeof text, rest).ptr;
        } else {
            *at++ = static_cast<char>('0' + rest / 10);
            *at++ = static_cast<char>('0' + rest % 10);
        }
        length = static_cast<std::size_t>(at - text);
    }
    std::string_view view() const { return {text, length}; }
    char text[32];
    std::size_t length;
};

struct IsoText {
    explicit IsoText(WallTime t) : length(iso_chars(t, text)) {}
    std::string_view view() const { return {text, length}; }
    char text[kIsoTextSize];
    std::size_t length;
};

// "2026-12-25 04:23": the date and the minute, as the page shows them.
struct DateText {
    explicit DateText(WallTime t) {
        const IsoText iso(t);
        const std::string_view day = iso.view().substr(0, 10), minute = iso.view().substr(11, 5);
        char* at = std::copy(day.begin(), day.end(), text);
        *at++ = ' ';
        length = static_cast<std::size_t>(std::copy(minute.begin(), minute.end(), at) - text);
    }
    std::string_view view() const { return {text, length}; }
    char text[kIsoTextSize];
    std::size_t length;
};

std::string day_text(WallTime t) { return std::string(IsoText(t).view().substr(0, 10)); }

// Worded to fit any student.
std::string_view ending_text(Ending e) {
    switch (e) {
        case Ending::FinishClicked:
            return "завершено учеником";
        case Ending::TimeOut:
            return "время вышло";
        case Ending::AllAnswered:
            return "даны все ответы";
    }
    return "";
}

std::string choice_list(const QuestionRow& q) {
    std::string text;
    for (const auto& c : q.choices) {
        if (!text.empty()) text += "; ";
        text += c.answer + (c.right ? "*" : "") + ": " + std::to_string(c.chosen);
    }
    return text;
}

std::string joined(const std::vector<std::string>& parts) {
    std::string text;
    for (const auto& p : parts) text += (text.empty() ? "" : "; ") + p;
    return text;
}

std::string short_hash(const std::string& hash) { return hash.substr(0, 12); }

std::string choice_text(AttemptChoice c) {
    switch (c) {
        case AttemptChoice::First:
            return "первая попытка каждого ученика";
        case AttemptChoice::Last:
            return "последняя попытка каждого ученика";
        case AttemptChoice::Best:
            return "лучшая попытка каждого ученика";
        case AttemptChoice::All:
            return "все попытки";
    }
    return "";
}

// How to read the reliability, in plain words; the bounds are the usual ones for classroom tests.
std::string reliability_words(const TestFigures& f) {
    if (!f.kr20) return "надёжность не определена: у баллов нет разброса или вопрос один";
    if (*f.kr20 >= 0.8) return "высокая: баллы устойчиво различают учеников";
    if (*f.kr20 >= 0.6)
        return "средняя: для суждения о классе достаточно, об отметке одного ученика — с "
               "осторожностью";
    return "низкая: баллы во многом случайны, по ним трудно судить об отдельном ученике";
}

std::string percent(const TestReport& t) {
    if (!t.figures.mean || t.most_points == 0) return std::string(kUndefined);
    return fixed(*t.figures.mean * 100 / t.most_points, 0) + " %";
}

// What the terminal and the page say about which attempts went in.
std::string counted_text(const ClassReport& r, const TestReport& t) {
    std::string text = "учтена " + choice_text(r.options.choice);
    if (r.options.choice == AttemptChoice::All) text = "учтены все попытки";
    if (t.retakes_left_out)
        text += "; других попыток не учтено: " + std::to_string(t.retakes_left_out);
    if (t.first_started && t.last_finished)
        text += "; попытки с " + day_text(*t.first_started) + " по " + day_text(*t.last_finished);
    return text;
}

std::string change_text(const KeyChange& c) {
    std::string text = c.label + ": ";
    if (c.new_key.empty()) return text + "в тесте теперь нет этого вопроса";
    text += c.old_key == c.new_key ? "ключ " + c.new_key
                                   : "ключ «" + c.old_key + "» → «" + c.new_key + "»";
    text += ", стали верными " + std::to_string(c.now_right) + ", неверными " +
            std::to_string(c.now_wrong);
    return text;
}

std::string regrading_text(const TestReport& t) {
    const auto& g = *t.regraded;
    std::string text =
        "перепроверено по тесту " + g.file + " (SHA-256 " + short_hash(g.sha256) + "…): ";
    if (g.changes.empty()) return text + "ни один ответ не изменился";
    std::vector<std::string> changes;
    for (const auto& c : g.changes) changes.push_back(change_text(c));
    text += "изменились " + joined(changes);
    if (g.not_judged)
        text +=
            "; не перепроверено ответов (слишком много разных): " + std::to_string(g.not_judged);
    return text;
}

// ---- CSV ----

// The rows of a table, cell by cell, into `out`. A text cell is one a spreadsheet must never run;
// a number is one the program wrote itself and that stays a number, a negative one too.
class CsvWriter {
  public:
    CsvWriter(std::string& out, CsvDialect dialect)
        : m_out(out),
          m_dialect(dialect),
          m_separator(dialect == CsvDialect::Semicolon ? ';' : ',') {
        for (const char c : {'"', '\r', '\n', m_separator})
            m_quoted[static_cast<unsigned char>(c)] = true;
    }
    void text(std::string_view value) { field(value, true); }
    void count(std::size_t n) {
        char digits[24];
        field({digits, static_cast<std::size_t>(
                           std::to_chars(digits, digits + sizeof digits, n).ptr - digits)},
              false);
    }
    void number(std::optional<double> value, int decimals) {
        std::string digits = fixed(value, decimals);
        if (m_dialect == CsvDialect::Semicolon)
            std::replace(digits.begin(), digits.end(), '.', ',');
        field(digits, false);
    }
    void end_row() {
        m_out += "\r\n";
        m_first = true;
    }
    // Cells that another writer of the same dialect has set down, as the next ones of the row: the
    // cells that are the same on many rows are written once.
    void written(std::string_view cells) {
        if (!m_first) m_out += m_separator;
        m_first = false;
        m_out += cells;
    }
    void row(std::initializer_list<std::string_view> texts) {
        for (const std::string_view t : texts) text(t);
        end_row();
    }

  private:
    // A field: quoted when it holds a separator, a quote or a line break. Text that begins with
    // a character a spreadsheet starts a formula with ("-2+3" as much as "=1+1") is kept as text.
    void field(std::string_view value, bool is_text) {
        if (!m_first) m_out += m_separator;
        m_first = false;
        const bool kept_as_text =
            is_text && !value.empty() &&
            std::string_view("=+-@\t\r\n").find(value[0]) != std::string_view::npos;
        const bool quoted = std::any_of(value.begin(), value.end(), [&](char c) {
            return m_quoted[static_cast<unsigned char>(c)];
        });
        if (quoted) m_out += '"';
        if (kept_as_text) m_out += '\'';
        if (!quoted) {
            m_out += value;
            return;
        }
        for (std::size_t at = 0;;) {
            const std::size_t quote = value.find('"', at);
            m_out += value.substr(at, quote == std::string_view::npos ? quote : quote + 1 - at);
            if (quote == std::string_view::npos) break;
            m_out += '"';
            at = quote + 1;
        }
        m_out += '"';
    }

    std::string& m_out;
    CsvDialect m_dialect;
    char m_separator;
    std::array<bool, 256> m_quoted{};  // the bytes that make a field quoted
    bool m_first = true;
};

std::string_view version_field(const TestReport& t) {
    return t.regraded ? "перепроверено" : "как записано";
}

// ---- HTML ----

// Everything from the files is set down as text: the five characters that could start markup
// are written as entities; runs without them are copied whole.
void append_html(std::string& out, std::string_view text) {
    static constexpr std::string_view kEntities[] = {{},      "&lt;",   "&gt;",
                                                     "&amp;", "&quot;", "&#39;"};
    static constexpr auto kEntityOf = [] {
        std::array<std::uint8_t, 256> of{};
        of['<'] = 1;
        of['>'] = 2;
        of['&'] = 3;
        of['"'] = 4;
        of['\''] = 5;
        return of;
    }();
    // Most texts hold none of the five: one pass the compiler runs many bytes at a time, one copy.
    bool plain = true;
    for (const char c : text) plain &= c != '<' && c != '>' && c != '&' && c != '"' && c != '\'';
    if (plain) {
        out += text;
        return;
    }
    std::size_t run = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::uint8_t entity = kEntityOf[static_cast<unsigned char>(text[i])];
        if (!entity) continue;
        out.append(text.substr(run, i - run));
        out += kEntities[entity];
        run = i + 1;
    }
    out.append(text.substr(run));
}

std::string html(std::string_view text) {
    std::string out;
    append_html(out, text);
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

// Each question a labelled point: facility across, the corrected item-rest discrimination up
// (-1..1), the measure the flags use; the flagged ones red, the zones of the flags shaded.
// Questions at the same place are set side by side, so that none hides another; those without a
// discrimination are listed under the plot rather than drawn at 0.
std::string scatter_svg(const TestReport& t) {
    constexpr double W = 640, H = 320, left = 50, right = 10, top = 14, bottom = 40;
    constexpr double kDot = 5, kApart = 2 * kDot + 1;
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
    // Points closer than a dot's width share a place and are spread across it.
    std::map<std::pair<long, long>, std::vector<const QuestionRow*>> places;
    for (const auto& q : t.questions) {
        if (!q.facility || !q.item_rest) continue;
        places[{std::lround(x_of(*q.facility) / kApart), std::lround(y_of(*q.item_rest) / kApart)}]
            .push_back(&q);
    }
    for (const auto& [place, questions] : places) {
        for (std::size_t i = 0; i < questions.size(); ++i) {
            const QuestionRow& q = *questions[i];
            const double x = x_of(*q.facility) +
                             (static_cast<double>(i) - (questions.size() - 1) / 2.0) * kApart;
            const double y = y_of(*q.item_rest);
            svg += "<circle r=\"" + number(kDot) + "\" cx=\"" + number(x) + "\" cy=\"" + number(y) +
                   "\"" + (q.flags.empty() ? "" : " class=\"flagged\"") + "><title>" +
                   html(q.label) + ": " + fixed(q.facility) + ", " + fixed(q.item_rest) +
                   "</title></circle>";
            // Labels alternate above and below, so that neighbours' labels do not overlap.
            svg += "<text class=\"label\" x=\"" + number(x) + "\" y=\"" +
                   number(i % 2 ? y + kDot + 9 : y - kDot - 2) + "\" text-anchor=\"middle\">" +
                   html(q.label) + "</text>";
        }
    }
    svg += "<text x=\"" + number(W / 2) + "\" y=\"" + number(H - 4) +
           "\" text-anchor=\"middle\">лёгкость (доля верных ответов)</text>";
    svg += "<text transform=\"rotate(-90)\" x=\"" + number(-H / 2) +
           "\" y=\"14\" text-anchor=\"middle\">различительная способность (без вопроса)</text>"
           "</svg>";
    return svg;
}

// Why a question has no point on the plot.
std::string unplotted_text(const TestReport& t) {
    std::vector<std::string> left_out;
    for (const auto& q : t.questions) {
        if (q.facility && q.item_rest) continue;
        std::string why = "нет попыток";
        if (q.facility && *q.facility == 1)
            why = "все ответили верно";
        else if (q.facility && *q.facility == 0)
            why = "никто не ответил верно";
        else if (q.facility)
            why = "у остальных баллов нет разброса";
        left_out.push_back(q.label + " (" + why + ")");
    }
    if (left_out.empty()) return "";
    return "<p class=\"legend\">Не на графике — различительная способность не определена: " +
           html(joined(left_out)) + ".</p>";
}

const char* const kStyle =
    "body{font-family:'Liberation Sans',Arial,sans-serif;margin:1.5em;color:#111}"
    "table{border-collapse:collapse;margin:.5em 0 1.5em}"
    "th,td{border:1px solid #999;padding:.2em .5em;text-align:left;vertical-align:top}"
    "td.n{text-align:right}tr.flagged td{background:#fde2e2}"
    ".plot{width:640px;max-width:100%;display:block;margin:.5em 0}"
    ".plot text{font-size:11px}.plot text.label{font-size:9px;fill:#333}"
    ".plot rect{fill:#4a7fc1}.plot rect.zone{fill:#f3f3f3}"
    ".plot .axis{stroke:#333}.plot circle{fill:#4a7fc1;fill-opacity:.85}"
    ".plot circle.flagged{fill:#d33}"
    ".legend,.explain{font-size:90%;max-width:46em}.refused{color:#a00}"
    "dl.explain dt{font-weight:bold}dl.explain dd{margin:0 0 .4em 1.5em}"
    "table.grid td{padding:0 .25em;text-align:center;font-family:'Liberation Mono',monospace}"
    "table.grid td.name{text-align:left;font-family:inherit}"
    "td.right{background:#dff0d8}td.wrong{background:#f7d6d6}td.none{color:#999}"
    "section.review{margin-top:1em}"
    "@media print{body{margin:0;font-size:10pt}a{color:inherit;text-decoration:none}"
    "h2{break-before:page}h2:first-of-type{break-before:auto}"
    "h3,h4{break-after:avoid}.plot,tr,section.review{break-inside:avoid}"
    "thead{display:table-header-group}table.grid{font-size:7pt}"
    ".plot{width:16cm}td,th{padding:.1em .3em}}"
    "@page{size:A4;margin:12mm}";

void append_cell(std::string& out, std::string_view text, bool numeric = false) {
    out += numeric ? std::string_view("<td class=\"n\">") : std::string_view("<td>");
    append_html(out, text);
    out += "</td>";
}

void append_head_row(std::string& out, std::initializer_list<std::string_view> names) {
    out += "<thead><tr>";
    for (const std::string_view n : names) {
        out += "<th>";
        out += n;
        out += "</th>";
    }
    out += "</tr></thead>";
}

std::string explanations() {
    return "<dl class=\"explain\">"
           "<dt>Лёгкость</dt><dd>доля попыток с верным ответом (0 — никто, 1 — все); "
           "неотвеченный вопрос считается неверным. Ниже " +
           fixed(kTooHard, 2) + " — «почти никто не ответил верно», выше " + fixed(kTooEasy, 2) +
           " — «почти все ответили верно».</dd>"
           "<dt>Точечно-бисериальная</dt><dd>корреляция верного ответа с баллами попытки, "
           "балл за сам вопрос входит в сумму (от −1 до 1).</dd>"
           "<dt>Без вопроса (исправленная)</dt><dd>та же корреляция с баллами за остальные "
           "вопросы: вопрос не коррелирует сам с собой. По ней ставятся замечания и строится "
           "график: ниже 0 — «отрицательная различительная способность: проверьте ключ» "
           "(сильные ошибаются чаще слабых), ниже " +
           fixed(kNearZeroDiscrimination, 2) +
           " — «около нуля».</dd>"
           "<dt>27 %</dt><dd>доля верных ответов в верхней группе минус доля в нижней; группы — "
           "27 % попыток с наибольшими и наименьшими баллами; попытки с равными баллами на "
           "границе группы делят её последние места поровну, так что порядок файлов ничего не "
           "меняет. Прочерк — группы неразличимы (например, у всех равные баллы).</dd>"
           "<dt>KR-20</dt><dd>надёжность теста (для вопросов «верно/неверно» она равна альфе "
           "Кронбаха): насколько согласованно вопросы различают учеников, от 0 до 1.</dd>"
           "<dt>Стандартная ошибка измерения (SEM)</dt><dd>на сколько баллов результат ученика "
           "может отличаться от истинного: примерно в двух случаях из трёх — не больше SEM.</dd>"
           "<dt>Стандартное отклонение</dt><dd>по всем учтённым попыткам, с делением на их "
           "число.</dd>"
           "<dt>Прочерк «—»</dt><dd>показатель не определён: нет попыток, все ответили "
           "одинаково или у баллов нет разброса.</dd></dl>";
}

std::string figures_table(const TestReport& t) {
    const TestFigures& f = t.figures;
    std::string out = "<table class=\"figures\">";
    const auto row = [&](const char* name, const std::string& value) {
        out += "<tr><th>";
        out += name;
        out += "</th>";
        append_cell(out, value, true);
        out += "</tr>";
    };
    row("Попыток", std::to_string(f.attempts));
    row("Вопросов (наибольший балл)", std::to_string(t.most_points));
    row("Средний балл", fixed(f.mean));
    row("Средний процент", percent(t));
    row("Медиана", fixed(f.median, 1));
    row("Стандартное отклонение", fixed(f.deviation));
    row("Наименьший — наибольший", fixed(f.lowest, 0) + " — " + fixed(f.highest, 0));
    row("Надёжность KR-20", fixed(f.kr20));
    row("SEM, баллов", fixed(f.sem));
    return out + "</table><p class=\"explain\">Надёжность " + html(reliability_words(f)) + ".</p>";
}

void append_review_id(std::string& out, std::size_t test, int review) {
    out += 't';
    append_count(out, test);
    out += "-a";
    append_count(out, review);
}

// Room for the whole page at once, so that it is never copied as it grows: the fixed parts, and
// for every student, question and reviewed answer its texts, the markup around them and some room
// for the figures.
std::size_t page_size(const ClassReport& r) {
    std::size_t size = 16384;
    for (const auto& t : r.tests) {
        size += 16384 + 256 * static_cast<std::size_t>(std::max(0, t.most_points) + 1);
        for (const auto& q : t.questions) {
            size += 1024 + 4 * (q.label.size() + q.key.size());
            for (const auto& f : q.flags) size += f.size();
            for (const auto& c : q.choices) size += 256 + c.answer.size();
        }
        // The rows of the students' table are set down in pieces of their own.
        for (const auto& s : t.students) {
            // Its row of the grid and its review's heading.
            if (s.review >= 0)
                size += 400 + 2 * s.student.size() + s.file.size() + 26 * t.questions.size();
        }
        for (const auto& lines : t.reviews) {
            for (const auto& l : lines) size += 128 + l.response.size() + l.key.size();
        }
    }
    for (const auto& m : r.notes) size += 16 + m.size();
    for (const auto& m : r.refused) size += 16 + m.size();
    return size;
}

}  // namespace

std::string summary_text(const ClassReport& r) {
    std::string out;
    for (const auto& t : r.tests) {
        const TestFigures& f = t.figures;
        // The test's name comes from the files and goes to a terminal.
        out += terminal_text(t.test) + " (SHA-256 " + terminal_text(short_hash(t.sha256)) +
               "…): попыток " + std::to_string(t.students.size()) + ", вопросов " +
               std::to_string(t.most_points) + "\n";
        if (t.regraded) out += "  " + terminal_text(regrading_text(t)) + "\n";
        out += "  " + terminal_text(counted_text(r, t)) + "\n";
        out += "  баллы: среднее " + fixed(f.mean) + " (" + percent(t) + "), медиана " +
               fixed(f.median, 1) + ", стандартное отклонение " + fixed(f.deviation) + ", от " +
               fixed(f.lowest, 0) + " до " + fixed(f.highest, 0) + "\n";
        out += "  надёжность KR-20 " + fixed(f.kr20) + ", SEM " + fixed(f.sem) + " балла — " +
               reliability_words(f) + "\n";
        if (t.too_few) {
            out += "  Слишком мало попыток, чтобы судить о вопросах (меньше " +
                   std::to_string(kFewestToJudge) + "): замечаний нет.\n";
            continue;
        }
        bool any = false;
        for (const auto& q : t.questions) {
            if (q.flags.empty()) continue;
            if (!any) out += "  Вопросы, на которые стоит взглянуть:\n";
            any = true;
            out += "    " + q.label + ": лёгкость " + fixed(q.facility) +
                   ", различительная способность без вопроса " + fixed(q.item_rest) +
                   " (с вопросом " + fixed(q.point_biserial) + ", 27 %: " + fixed(q.upper_lower) +
                   ") — " + joined(q.flags) + "\n";
        }
        if (!any) out += "  Вопросов, на которые стоит взглянуть, нет.\n";
    }
    for (const auto& note : r.notes) out += "замечание: " + terminal_text(note) + "\n";
    if (r.more_notes) out += "и ещё замечаний: " + std::to_string(r.more_notes) + "\n";
    for (const auto& message : r.refused) out += "не принят: " + message + "\n";
    out += "прочитано файлов: " + std::to_string(r.files) +
           "; не принято: " + std::to_string(r.refused.size());
    if (r.duplicates) out += "; повторов одной попытки: " + std::to_string(r.duplicates);
    if (r.outside_dates) out += "; вне дат: " + std::to_string(r.outside_dates);
    return out + "\n";
}

namespace {

// Sets down `count` rows, rows(piece, first, last), in pieces of their own after those `pieces`
// holds, made at once on the readers' threads.
template <typename Rows>
void in_pieces(Pieces& pieces, std::size_t count, const Rows& rows) {
    constexpr std::size_t kRowsAPiece = 4096;
    const std::size_t before = pieces.size();
    pieces.resize(before + (count + kRowsAPiece - 1) / kRowsAPiece);
    parallel_for(pieces.size() - before, [&](std::size_t k) {
        rows(pieces[before + k], k * kRowsAPiece, std::min(count, (k + 1) * kRowsAPiece));
    });
}

std::string joined_pieces(const Pieces& pieces) {
    std::size_t size = 0;
    for (const auto& piece : pieces) size += piece.size();
    std::string whole;
    whole.reserve(size);
    for (const auto& piece : pieces) whole += piece;
    return whole;
}

}  // namespace

Pieces students_csv_pieces(const ClassReport& r, CsvDialect dialect) {
    Pieces pieces(1, std::string(kUtf8Bom));
    CsvWriter(pieces[0], dialect)
        .row({"test", "sha256", "student", "points", "questions", "time_used", "finished", "ending",
              "file", "started", "version"});
    for (const auto& t : r.tests) {
        // The test's cells, the same on each of its rows, escaped once.
        std::string test, version;
        CsvWriter test_cells(test, dialect);
        test_cells.text(t.test);
        test_cells.text(t.sha256);
        CsvWriter(version, dialect).text(version_field(t));
        in_pieces(pieces, t.students.size(),
                  [&](std::string& piece, std::size_t first, std::size_t last) {
                      // Room for every row at once, so that the piece is never copied as it grows:
                      // its texts, the words, the two moments and the separators, and some room for
                      // the figures and quotes.
                      std::size_t size = 0;
                      for (std::size_t i = first; i < last; ++i) {
                          const StudentRow& s = t.students[i];
                          size += test.size() + version.size() + s.student.size() + s.file.size() +
                                  ending_text(s.ending).size() + 2 * 25 + 12 + 24;
                      }
                      piece.reserve(size);
                      CsvWriter csv(piece, dialect);
                      for (std::size_t i = first; i < last; ++i) {
                          const StudentRow& s = t.students[i];
                          csv.written(test);
                          csv.text(s.student);
                          csv.count(std::size_t(s.points));
                          csv.count(std::size_t(s.questions));
                          csv.text(ClockText(s.seconds_used).view());
                          csv.text(IsoText(s.finished).view());
                          csv.text(ending_text(s.ending));
                          csv.text(s.file);
                          csv.text(IsoText(s.started).view());
                          csv.written(version);
                          csv.end_row();
                      }
                  });
    }
    return pieces;
}

std::string students_csv(const ClassReport& r, CsvDialect dialect) {
    return joined_pieces(students_csv_pieces(r, dialect));
}

std::string questions_csv(const ClassReport& r, CsvDialect dialect) {
    std::string out(kUtf8Bom);
    CsvWriter csv(out, dialect);
    csv.row({"test", "sha256", "question", "key", "attempts", "answered", "facility",
             "point_biserial", "item_rest", "upper_lower_27", "median_seconds", "choices", "flags",
             "version"});
    for (const auto& t : r.tests) {
        for (const auto& q : t.questions) {
            csv.text(t.test);
            csv.text(t.sha256);
            csv.text(q.label);
            csv.text(q.key);
            csv.count(q.attempts);
            csv.count(q.answered);
            csv.number(q.facility, 3);
            csv.number(q.point_biserial, 3);
            csv.number(q.item_rest, 3);
            csv.number(q.upper_lower, 3);
            csv.number(q.median_seconds, 1);
            csv.text(choice_list(q));
            csv.text(joined(q.flags));
            csv.text(version_field(t));
            csv.end_row();
        }
    }
    return out;
}

std::string tests_csv(const ClassReport& r, CsvDialect dialect) {
    std::string out(kUtf8Bom);
    CsvWriter csv(out, dialect);
    csv.row({"test", "sha256", "version", "attempts", "questions", "mean", "mean_percent", "median",
             "standard_deviation", "lowest", "highest", "kr20", "sem", "first_started",
             "last_finished", "counted"});
    for (const auto& t : r.tests) {
        const TestFigures& f = t.figures;
        std::optional<double> share;
        if (f.mean && t.most_points) share = *f.mean * 100 / t.most_points;
        csv.text(t.test);
        csv.text(t.sha256);
        csv.text(version_field(t));
        csv.count(f.attempts);
        csv.count(std::size_t(t.most_points));
        csv.number(f.mean, 2);
        csv.number(share, 1);
        csv.number(f.median, 1);
        csv.number(f.deviation, 3);
        csv.number(f.lowest, 0);
        csv.number(f.highest, 0);
        csv.number(f.kr20, 3);
        csv.number(f.sem, 3);
        csv.text(t.first_started ? iso_text(*t.first_started) : "");
        csv.text(t.last_finished ? iso_text(*t.last_finished) : "");
        csv.text(choice_text(r.options.choice));
        csv.end_row();
    }
    return out;
}

Pieces report_html_pieces(const ClassReport& r) {
    Pieces pieces;
    const std::size_t room = page_size(r);
    std::string out;
    out.reserve(room);
    out +=
        "<!DOCTYPE html>\n<html lang=\"ru\"><head><meta charset=\"utf-8\">"
        "<meta name=\"viewport\" content=\"width=device-width\">"
        "<title>Результаты класса</title><style>";
    out += kStyle;
    out += "</style></head><body><h1>Результаты класса</h1>";
    if (r.tests.empty()) out += "<p>Попыток нет.</p>";
    for (std::size_t ti = 0; ti < r.tests.size(); ++ti) {
        const TestReport& t = r.tests[ti];
        out += "<h2>" + html(t.test) + " <small>SHA-256 " + html(short_hash(t.sha256)) +
               "…</small></h2>";
        if (t.regraded) out += "<p><b>" + html(regrading_text(t)) + ".</b></p>";
        out += "<p>Попыток: " + std::to_string(t.students.size()) +
               ", вопросов: " + std::to_string(t.most_points) + "; " + html(counted_text(r, t)) +
               ".</p>";
        if (t.too_few)
            out += "<p><b>Слишком мало попыток, чтобы судить о вопросах (меньше " +
                   std::to_string(kFewestToJudge) + "): замечаний нет.</b></p>";
        out += "<h3>Тест в целом</h3>" + figures_table(t);
        out += "<h3>Баллы</h3>" + histogram_svg(t);
        out +=
            "<h3>Лёгкость и различительная способность</h3>" + scatter_svg(t) + unplotted_text(t) +
            "<p class=\"legend\">Каждая точка — вопрос, подписан; по вертикали — "
            "различительная способность без самого вопроса. Красным — вопросы с "
            "замечаниями; серым — где лёгкость выше " +
            fixed(kTooEasy) + " или ниже " + fixed(kTooHard, 1) +
            " и где различительная способность ниже " + fixed(kNearZeroDiscrimination, 1) + ".</p>";
        out += explanations();
        out += "<h3>Вопросы</h3><table>";
        append_head_row(
            out, {"Вопрос", "Ключ", "Попыток", "Ответили", "Лёгкость", "Точечно-бисериальная",
                  "Без вопроса (замечания)", "27 %", "Медиана, с", "Замечания"});
        for (const auto& q : t.questions) {
            out += q.flags.empty() ? "<tr>" : "<tr class=\"flagged\">";
            append_cell(out, q.label);
            append_cell(out, q.key);
            append_cell(out, std::to_string(q.attempts), true);
            append_cell(out, std::to_string(q.answered), true);
            append_cell(out, fixed(q.facility), true);
            append_cell(out, fixed(q.point_biserial), true);
            append_cell(out, fixed(q.item_rest), true);
            append_cell(out, fixed(q.upper_lower), true);
            append_cell(out, fixed(q.median_seconds, 0), true);
            append_cell(out, joined(q.flags));
            out += "</tr>";
        }
        out +=
            "</table><h3>Ответы</h3><p class=\"explain\">Части А — каждый вариант, "
            "верные тоже; части В — самые частые ответы. «Верхние» и «нижние» — доля "
            "группы 27 %, выбравшая ответ: верный ответ чаще у верхних, неверный — у "
            "нижних.</p><table>";
        append_head_row(out,
                        {"Вопрос", "Ответ", "Верный", "Выбрали", "Верхние 27 %", "Нижние 27 %"});
        for (const auto& q : t.questions) {
            for (std::size_t i = 0; i < q.choices.size(); ++i) {
                const Choice& c = q.choices[i];
                out += "<tr>";
                append_cell(out, i ? "" : q.label);
                append_cell(out, c.answer);
                append_cell(out, c.right ? "да" : "");
                append_cell(out, std::to_string(c.chosen), true);
                append_cell(out, fixed(c.upper), true);
                append_cell(out, fixed(c.lower), true);
                out += "</tr>";
            }
        }
        out +=
            "</table><h3>Ученики</h3><p class=\"explain\">Имя ведёт к разбору попытки.</p>"
            "<table>";
        append_head_row(out, {"Ученик", "Баллы", "Время", "Начало", "Конец", "Как закончено"});
        pieces.push_back(std::move(out));
        in_pieces(pieces, t.students.size(),
                  [&](std::string& piece, std::size_t first, std::size_t last) {
                      std::size_t size = 0;
                      for (std::size_t i = first; i < last; ++i) {
                          const StudentRow& s = t.students[i];
                          size += 121 + s.student.size() + ending_text(s.ending).size() + 24 +
                                  (s.review >= 0 ? 40 + s.student.size() : 0);
                      }
                      piece.reserve(size);
                      for (std::size_t i = first; i < last; ++i) {
                          const StudentRow& s = t.students[i];
                          piece += "<tr><td>";
                          if (s.review >= 0) {
                              piece += "<a href=\"#";
                              append_review_id(piece, ti, s.review);
                              piece += "\">";
                              append_html(piece, s.student);
                              piece += "</a>";
                          } else {
                              append_html(piece, s.student);
                          }
                          // The points are digits and " из ": nothing in them to escape.
                          piece += "</td><td class=\"n\">";
                          append_count(piece, s.points);
                          piece += " из ";
                          append_count(piece, s.questions);
                          piece += "</td>";
                          append_cell(piece, ClockText(s.seconds_used).view(), true);
                          append_cell(piece, DateText(s.started).view());
                          append_cell(piece, DateText(s.finished).view());
                          append_cell(piece, ending_text(s.ending));
                          piece += "</tr>";
                      }
                  });
        out = std::string();
        out.reserve(room);
        out += "</table>";
        if (t.reviews.empty()) continue;
        // The grid and the reviews, of the first kMaxReviews attempts in the table's order.
        out +=
            "<h3>Ученики и вопросы</h3><p class=\"explain\">+ верно, − неверно, · без "
            "ответа.";
        if (t.students.size() > t.reviews.size())
            out += " Показаны первые " + std::to_string(t.reviews.size()) + " попыток из " +
                   std::to_string(t.students.size()) + ".";
        out += "</p><table class=\"grid\"><thead><tr><th>Ученик</th>";
        for (const auto& q : t.questions) out += "<th>" + html(q.label) + "</th>";
        out += "</tr></thead>";
        for (const auto& s : t.students) {
            if (s.review < 0) continue;
            out += "<tr><td class=\"name\"><a href=\"#";
            append_review_id(out, ti, s.review);
            out += "\">";
            append_html(out, s.student);
            out += "</a></td>";
            const auto& lines = t.reviews[static_cast<std::size_t>(s.review)];
            std::size_t li = 0;
            for (const auto& q : t.questions) {
                while (li < lines.size() && lines[li].slot < q.slot) ++li;
                if (li == lines.size() || lines[li].slot != q.slot) {
                    out += "<td></td>";
                } else if (!lines[li].answered) {
                    out += "<td class=\"none\">·</td>";
                } else {
                    out += lines[li].right ? "<td class=\"right\">+</td>"
                                           : "<td class=\"wrong\">−</td>";
                }
            }
            out += "</tr>";
        }
        out += "</table><h3>Разбор попыток</h3>";
        // Each slot's name made once for the page's thousands of answers.
        std::array<std::string, kSlotCount> names;
        const auto name_of = [&](int slot) {
            if (slot < 0 || slot >= kSlotCount) return slot_name(slot);
            std::string& name = names[static_cast<std::size_t>(slot)];
            if (name.empty()) name = slot_name(slot);
            return name;
        };
        for (const auto& s : t.students) {
            if (s.review < 0) continue;
            out += "<section class=\"review\" id=\"";
            append_review_id(out, ti, s.review);
            out += "\"><h4>";
            append_html(out, s.student);
            out += " — ";
            append_count(out, s.points);
            out += " из ";
            append_count(out, s.questions);
            out += ", ";
            append_html(out, DateText(s.started).view());
            out += "</h4><table>";
            append_head_row(out, {"Вопрос", "Ответ", "Ключ", "Итог", "Время, с"});
            for (const auto& l : t.reviews[static_cast<std::size_t>(s.review)]) {
                out += "<tr>";
                append_cell(out, name_of(l.slot));
                append_cell(out, l.answered ? std::string_view(l.response) : "(без ответа)");
                append_cell(out, l.key);
                out +=
                    l.right ? "<td class=\"right\">верно</td>" : "<td class=\"wrong\">неверно</td>";
                append_cell(out, std::to_string(l.seconds), true);
                out += "</tr>";
            }
            out += "</table><p class=\"legend\">Файл: ";
            append_html(out, s.file);
            out += "</p></section>";
        }
    }
    if (!r.notes.empty()) {
        out += "<h2>Замечания</h2><ul>";
        for (const auto& m : r.notes) {
            out += "<li>";
            append_html(out, m);
            out += "</li>";
        }
        if (r.more_notes) out += "<li>и ещё " + std::to_string(r.more_notes) + "</li>";
        out += "</ul>";
    }
    if (!r.refused.empty()) {
        out += "<h2>Не принятые файлы</h2><ul class=\"refused\">";
        for (const auto& m : r.refused) {
            out += "<li>";
            append_html(out, m);
            out += "</li>";
        }
        out += "</ul>";
    }
    out += "</body></html>\n";
    pieces.push_back(std::move(out));
    return pieces;
}

std::string report_html(const ClassReport& r) { return joined_pieces(report_html_pieces(r)); }

}  // namespace ct::tool
