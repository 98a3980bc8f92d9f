// GIFT, Moodle's one-question-per-paragraph text format: an optional ::title::, an optional
// [format], the question text and one {…} block of answers; $CATEGORY: lines and // comments
// between them. A backslash makes ~ = # { } : [ ] and itself the characters themselves and \n a
// line break; before anything else it is written as it stands.
#include <charconv>
#include <cmath>
#include <vector>

#include "core/line_reader.h"
#include "core/utf8.h"
#include "tools/banks/gift_reader.h"
#include "tools/banks/html_text.h"

namespace ct::tool {
namespace {

// The text of one question with its escapes resolved: a character marked literal is never
// syntax, and each one remembers where it was written.
struct Marked {
    std::string chars;
    std::vector<bool> literal;
    std::vector<SourcePos> at;

    std::size_t size() const { return chars.size(); }
    bool is(std::size_t i, char c) const { return i < size() && chars[i] == c && !literal[i]; }
    // The first `c` from `from` that is syntax, before `to`: a search bounded by its answer keeps
    // a block of many answers linear.
    std::size_t find(char c, std::size_t from, std::size_t to = std::string::npos) const {
        for (std::size_t i = from; i < std::min(to, size()); ++i)
            if (is(i, c)) return i;
        return std::string::npos;
    }
    std::size_t find_pair(char c, std::size_t from) const {
        for (std::size_t i = from; i + 1 < size(); ++i)
            if (is(i, c) && is(i + 1, c)) return i;
        return std::string::npos;
    }
    std::string text(std::size_t from, std::size_t to) const {
        return chars.substr(from, std::min(to, size()) - std::min(from, size()));
    }
    SourcePos pos(std::size_t i) const {
        return at.empty() ? SourcePos{1, 1} : at[std::min(i, size() - 1)];
    }
};

// Blanks that are syntax, not escaped line breaks.
std::size_t skip_blanks(const Marked& m, std::size_t i, std::size_t end) {
    while (i < end && is_blank(m.chars[i]) && !m.literal[i]) ++i;
    return i;
}

// Columns count characters, as an editor shows them, not bytes.
void mark(Marked& m, std::string_view line, int line_number) {
    static constexpr std::string_view kSpecial = "~=#{}:[]\\";
    int column = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (!is_continuation(line[i])) ++column;
        const SourcePos at{line_number, column};
        const char next = i + 1 < line.size() ? line[i + 1] : '\0';
        if (line[i] == '\\' && next != '\0' && kSpecial.find(next) != std::string_view::npos) {
            m.chars += next, m.literal.push_back(true), m.at.push_back(at), ++i, ++column;
        } else if (line[i] == '\\' && next == 'n') {
            m.chars += '\n', m.literal.push_back(true), m.at.push_back(at), ++i, ++column;
        } else {
            m.chars += line[i], m.literal.push_back(false), m.at.push_back(at);
        }
    }
    m.chars += '\n', m.literal.push_back(false), m.at.push_back({line_number, column + 1});
}

bool number(const std::string& s, double& v) {
    const std::string t = trimmed(s);
    if (t.empty()) return false;
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    // "inf" and "nan" parse, yet no student types them and no weight is one.
    return ec == std::errc() && end == t.data() + t.size() && std::isfinite(v);
}

class GiftReader {
  public:
    GiftReader(const std::string& file, Bank& bank, Report& report)
        : m_file(file), m_bank(bank), m_report(report) {}

    bool ok() const { return m_ok; }

    // The category that the questions after a $CATEGORY: line belong to.
    void category(std::string path) { m_category = std::move(path); }
    // A comment that gives the next question Moodle's tags or its number ([tag:…], [id:…]).
    void tagged() { m_tagged = true; }

    void question(const Marked& m) {
        BankQuestion q;
        std::size_t i = skip_blanks(m, 0, m.size());
        if (i == m.size()) return;
        q.at = m.pos(i);
        q.category = m_category;
        if (m_tagged) q.set(Setting::Tags);
        m_tagged = false;
        if (m.is(i, ':') && m.is(i + 1, ':')) {
            const std::size_t end = m.find_pair(':', i + 2);
            if (end == std::string::npos)
                return error(m.pos(i), "название вопроса не закрыто «::»");
            q.name = trimmed(m.text(i + 2, end));
            i = skip_blanks(m, end + 2, m.size());
        }
        std::string format = "moodle";
        i = text_format(m, i, format);
        const std::size_t open = m.find('{', i);
        const int number = static_cast<int>(m_bank.questions.size()) + 1;
        if (open == std::string::npos) {
            q.text = convert(m.text(i, m.size()), format, q, number, "текста");
            q.type = "description";
            m_bank.questions.push_back(std::move(q));
            return;
        }
        const std::size_t close = m.find('}', open + 1);
        if (close == std::string::npos) return error(m.pos(open), "блок ответов не закрыт «}»");
        if (const std::size_t inner = m.find('{', open + 1); inner < close)
            return error(m.pos(inner), "«{» внутри блока ответов: знак пишут как \\{");
        if (const std::size_t second = m.find('{', close + 1); second != std::string::npos)
            return error(m.pos(second), "у вопроса GIFT один блок ответов {…}");
        std::string text = trimmed(m.text(i, open));
        const std::string tail = trimmed(m.text(close + 1, m.size()));
        // "Moodle costs {~lots =nothing} to use": the block stands for a gap in the sentence.
        if (!tail.empty()) text += " _____ " + tail;
        q.text = convert(text, format, q, number, "текста");
        if (answers(m, open + 1, close, format, q, number))
            m_bank.questions.push_back(std::move(q));
    }

  private:
    // [html], [moodle], [plain] or [markdown] at `i`: the format of the text after it.
    static std::size_t text_format(const Marked& m, std::size_t i, std::string& format) {
        if (!m.is(i, '[')) return i;
        constexpr std::size_t kLongestFormat = sizeof "[markdown]";
        const std::size_t end = m.find(']', i, i + kLongestFormat);
        const std::string word = end == std::string::npos ? "" : m.text(i + 1, end);
        if (word != "html" && word != "moodle" && word != "plain" && word != "markdown") return i;
        format = word;
        return end + 1;
    }

    void error(SourcePos at, const std::string& message) {
        m_report.error(m_file, at.line, at.column, message);
        m_ok = false;
    }

    std::string convert(const std::string& text, const std::string& format, const BankQuestion& q,
                        int number, const std::string& what) {
        // The trainer shows text as it stands: Markdown's marks would be seen.
        if (format == "markdown" && text.find_first_of("*_#`[>") != std::string::npos)
            m_report.warning(m_file, q.at.line, q.at.column,
                             "вопрос " + question_label(q, number) + ": разметка Markdown " + what +
                                 " перенесена как есть, и её знаки (*, _, # и другие) ученик "
                                 "увидит; уберите их в исходнике");
        const PlainText p = format == "html" ? text_from_html(text) : text_from_lines(text);
        note_conversion(p, q, number, what, m_file, m_report);
        return p.text;
    }

    // %50% before an answer: its share of the mark.
    bool weight(const Marked& m, std::size_t& i, std::size_t end, double& fraction) {
        if (!m.is(i, '%')) return true;
        const std::size_t close = m.find('%', i + 1, end);
        if (close == std::string::npos || close >= end || !number(m.text(i + 1, close), fraction) ||
            fraction < -100 || fraction > 100) {
            error(m.pos(i), "вес ответа пишут числом от -100 до 100 между знаками %: %50%");
            return false;
        }
        i = close + 1;
        return true;
    }

    bool answers(const Marked& m, std::size_t from, std::size_t to, const std::string& format,
                 BankQuestion& q, int number) {
        // "####" starts the feedback on the whole question.
        for (std::size_t k = from; k + 3 < to; ++k) {
            if (m.is(k, '#') && m.is(k + 1, '#') && m.is(k + 2, '#') && m.is(k + 3, '#')) {
                q.set(Setting::Feedback);
                to = k;
                break;
            }
        }
        std::size_t i = skip_blanks(m, from, to);
        if (i == to) {
            q.type = "essay";
            return true;
        }
        if (m.is(i, '#')) return numerical(m, i + 1, to, q);
        const std::size_t hash = std::min(m.find('#', i, to), to);
        std::string word = trimmed(m.text(i, hash));
        for (char& c : word) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
        if (word == "T" || word == "TRUE" || word == "F" || word == "FALSE") {
            q.kind = Kind::TrueFalse;
            q.type = "truefalse";
            if (hash < to) q.set(Setting::Feedback);
            const bool is_true = word[0] == 'T';
            q.answers = {{"true", is_true ? 100.0 : 0.0, {}}, {"false", is_true ? 0.0 : 100.0, {}}};
            return true;
        }
        if (!m.is(i, '=') && !m.is(i, '~')) return single_answer(m, i, to, format, q, number);
        bool any_wrong = false, any_right = false, pairs = true;
        while (i < to) {
            const bool is_right = m.chars[i] == '=';
            (is_right ? any_right : any_wrong) = true;
            BankAnswer a;
            a.fraction = is_right ? 100 : 0;
            std::size_t k = i + 1;
            if (!weight(m, k, to, a.fraction)) return false;
            std::size_t end = k;
            while (end < to && !m.is(end, '=') && !m.is(end, '~')) ++end;
            const std::size_t feedback = std::min(m.find('#', k, end), end);
            if (feedback < end && !trimmed(m.text(feedback + 1, end)).empty())
                q.set(Setting::Feedback);
            std::string answer_format = format;
            k = text_format(m, skip_blanks(m, k, feedback), answer_format);
            const std::string raw = trimmed(m.text(k, feedback));
            pairs &= raw.find("->") != std::string::npos;
            a.text = convert(raw, answer_format, q, number, "ответа");
            q.answers.push_back(std::move(a));
            i = skip_blanks(m, end, to);
        }
        if (!any_wrong && pairs) {
            q.type = "matching";
        } else if (!any_wrong) {
            q.kind = Kind::ShortAnswer;
            q.type = "shortanswer";
        } else {
            q.kind = Kind::Choice;
            q.type = "multichoice";
            q.single = any_right;
        }
        return true;
    }

    // {один}: a short answer with one right answer needs no "=", since it is no T or F.
    bool single_answer(const Marked& m, std::size_t i, std::size_t to, const std::string& format,
                       BankQuestion& q, int number) {
        const std::size_t feedback = std::min(m.find('#', i, to), to);
        for (std::size_t k = i; k < feedback; ++k) {
            if (m.is(k, '=') || m.is(k, '~')) {
                error(m.pos(i),
                      "перед каждым ответом в блоке пишут «=» (верный) или «~» (неверный); без "
                      "знака можно записать только один верный ответ");
                return false;
            }
        }
        if (feedback < to && !trimmed(m.text(feedback + 1, to)).empty()) q.set(Setting::Feedback);
        std::string answer_format = format;
        i = text_format(m, i, answer_format);
        q.kind = Kind::ShortAnswer;
        q.type = "shortanswer";
        q.answers.push_back(
            {convert(trimmed(m.text(i, feedback)), answer_format, q, number, "ответа"), 100, {}});
        return true;
    }

    // {#3.14:0.01}, {#1..5} or {# =3.14:0.01 =%50%3:1 ~2}.
    bool numerical(const Marked& m, std::size_t i, std::size_t to, BankQuestion& q) {
        q.kind = Kind::Numerical;
        q.type = "numerical";
        i = skip_blanks(m, i, to);
        const bool list = m.is(i, '=') || m.is(i, '~');
        const auto next_answer = [&](std::size_t k) { return m.is(k, '=') || m.is(k, '~'); };
        while (i < to) {
            BankAnswer a{"", 100, {}};
            const SourcePos at = m.pos(i);
            if (list) {
                if (!next_answer(i)) {
                    error(at, "ответы числового вопроса начинаются с «=» (верный) или «~»");
                    return false;
                }
                if (m.is(i++, '~')) a.fraction = 0;
                if (!weight(m, i, to, a.fraction)) return false;
            }
            std::size_t end = i;
            while (end < to && !(list && next_answer(end))) ++end;
            const std::size_t feedback = std::min(m.find('#', i, end), end);
            if (feedback < end && !trimmed(m.text(feedback + 1, end)).empty())
                q.set(Setting::Feedback);
            const std::string value = trimmed(m.text(i, feedback));
            const std::size_t range = value.find("..");
            const std::size_t colon = m.find(':', i, feedback);
            double v = 0, second = 0;
            if (range != std::string::npos) {
                if (!number(value.substr(0, range), v) || !number(value.substr(range + 2), second))
                    return error(at, "диапазон числового ответа пишут так: 1..5"), false;
                if (v != second && a.fraction > 0) {
                    q.kind = Kind::Other;
                    q.why_not = "в нём числовой диапазон «" + value +
                                "»: тренажёр засчитывает только ответ, равный записанному, а не "
                                "любое число из диапазона; запишите одно число ({#3}) или "
                                "сделайте вопрос с выбором вариантов";
                }
                a.text = trimmed(value.substr(0, range));
            } else if (colon < feedback) {
                const std::string base = trimmed(m.text(i, colon));
                if (!number(base, v) || !number(m.text(colon + 1, feedback), second))
                    return error(at, "числовой ответ с допуском пишут так: 3.14:0.01"), false;
                a.text = base;
                a.tolerance = second;
            } else {
                if (!number(value, v)) return error(at, "ответ числового вопроса — число"), false;
                a.text = value;
            }
            q.answers.push_back(std::move(a));
            i = skip_blanks(m, end, to);
            if (!list) break;
        }
        return true;
    }

    const std::string& m_file;
    Bank& m_bank;
    Report& m_report;
    bool m_ok = true;
    std::string m_category;
    bool m_tagged = false;
};

}  // namespace

bool read_gift(std::string_view text, const std::string& file, Bank& bank, Report& report) {
    if (text.starts_with(kUtf8Bom)) text.remove_prefix(kUtf8Bom.size());
    GiftReader reader(file, bank, report);
    Marked paragraph;
    int line_number = 0;
    std::size_t pos = 0;
    for (std::string_view line; next_line(text, pos, line);) {
        ++line_number;
        const std::size_t first = line.find_first_not_of(" \t");
        const std::string_view content = first == std::string_view::npos ? "" : line.substr(first);
        if (content.empty()) {
            // A blank line ends a question.
            reader.question(paragraph);
            paragraph = {};
        } else if (content.starts_with("//")) {
            if (content.find("[tag:") != std::string_view::npos ||
                content.find("[id:") != std::string_view::npos)
                reader.tagged();
        } else if (paragraph.size() == 0 && content.starts_with("$CATEGORY:")) {
            reader.category(trimmed(std::string(content.substr(10))));
        } else {
            mark(paragraph, line, line_number);
        }
    }
    reader.question(paragraph);
    return reader.ok();
}

}  // namespace ct::tool
