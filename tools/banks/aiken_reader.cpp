// Aiken, the smallest of Moodle's formats: a question on one line, its options as "A. text" or
// "A) text", then "ANSWER: A". Only single-choice questions exist in it.
#include <vector>

#include "core/line_reader.h"
#include "core/utf8.h"
#include "tools/banks/aiken_reader.h"
#include "tools/banks/html_text.h"

namespace ct::tool {
namespace {

bool option_line(std::string_view s) {
    return s.size() >= 3 && s[0] >= 'A' && s[0] <= 'Z' && (s[1] == '.' || s[1] == ')') &&
           (s[2] == ' ' || s[2] == '\t');
}

class AikenReader {
  public:
    AikenReader(const std::string& file, Bank& bank, Report& report)
        : m_file(file), m_bank(bank), m_report(report) {}

    bool ok() const { return m_ok; }

    void line(std::string_view s, int number) {
        // After an error the rest of that question is passed over, so that one slip is one finding.
        if (s.empty() || (m_recovering && s.starts_with("ANSWER:"))) {
            m_recovering = false;
            return;
        }
        if (m_recovering) return;
        if (s.starts_with("ANSWER:")) return answer(trim_blanks(s.substr(7)), number);
        if (option_line(s)) {
            if (!m_open) return error(number, "вариант до текста вопроса");
            if (s[0] != static_cast<char>('A' + m_letters.size()))
                return error(number, std::string("вариант «") + s[0] + "» не по порядку: ждали «" +
                                         static_cast<char>('A' + m_letters.size()) + "»");
            m_letters.push_back(s[0]);
            const PlainText option = text_from_lines(trim_blanks(s.substr(2)));
            note_conversion(option, m_q, static_cast<int>(m_bank.questions.size()) + 1, "варианта",
                            m_file, m_report);
            m_q.answers.push_back({option.text, 0, {}});
            return;
        }
        if (m_open && !m_letters.empty())
            return error(number, "после вариантов ждали строку «ANSWER: буква»");
        if (!m_open) {
            m_q = {};
            m_q.at = {number, 1};
            m_q.kind = Kind::Choice;
            m_q.type = "multichoice";
            m_open = true;
            m_text = std::string(s);
        } else {
            m_text += "\n" + std::string(s);
        }
    }

    void end() {
        if (m_open) error(m_q.at.line, "вопрос не закончен строкой «ANSWER: буква»");
    }

  private:
    void error(int line, const std::string& message) {
        m_report.error(m_file, line, 1, message);
        m_ok = false;
        m_recovering = true;
        m_open = false;
        m_letters.clear();
    }

    void answer(std::string_view letter, int number) {
        if (!m_open || m_letters.empty()) return error(number, "«ANSWER:» без вопроса и вариантов");
        const auto at = letter.size() == 1 ? m_letters.find(letter[0]) : std::string::npos;
        if (at == std::string::npos)
            return error(number, "после «ANSWER:» пишут букву одного из вариантов: A–" +
                                     std::string(1, m_letters.back()));
        m_q.answers[at].fraction = 100;
        const PlainText p = text_from_lines(m_text);
        const int n = static_cast<int>(m_bank.questions.size()) + 1;
        note_conversion(p, m_q, n, "текста", m_file, m_report);
        m_q.text = p.text;
        m_bank.questions.push_back(std::move(m_q));
        m_open = false;
        m_letters.clear();
    }

    const std::string& m_file;
    Bank& m_bank;
    Report& m_report;
    bool m_ok = true;
    bool m_open = false;
    bool m_recovering = false;
    BankQuestion m_q;
    std::string m_text;
    std::string m_letters;
};

}  // namespace

bool read_aiken(std::string_view text, const std::string& file, Bank& bank, Report& report) {
    if (text.starts_with(kUtf8Bom)) text.remove_prefix(kUtf8Bom.size());
    AikenReader reader(file, bank, report);
    int number = 0;
    std::size_t pos = 0;
    for (std::string_view line; next_line(text, pos, line);)
        reader.line(trim_blanks(line), ++number);
    reader.end();
    return reader.ok();
}

}  // namespace ct::tool
