#include "tools/banks/test_bank.h"

#include <algorithm>

#include "core/question_line.h"

namespace ct::tool {
namespace {

class FromTest {
  public:
    FromTest(const std::string& test, Report& report) : m_test(test), m_report(report) {}

    void warn(const Question& q, int column, const std::string& message) {
        m_report.warning(m_test, q.slot + 1, column,
                         "вопрос " + slot_name(q.slot) + ": " + message);
    }

    // Part B: the main answer and the other accepted ones, each once, all of them right.
    bool typed(const Question& q, BankQuestion& out) {
        out.kind = Kind::ShortAnswer;
        for (int n = 0; n < kAnswerCount; ++n) {
            const std::string a = n == 0 ? q.key : q.options[n];
            if (a.empty()) continue;
            if (std::none_of(out.answers.begin(), out.answers.end(),
                             [&](const BankAnswer& x) { return x.text == a; }))
                out.answers.push_back({a, 100, {}});
        }
        if (out.answers.empty()) {
            warn(q, kLabelColumn, "пропущен — у него нет ни одного ответа");
            return false;
        }
        return true;
    }

    // The digits of the key that name an option with text, each once.
    std::string key_of(const Question& q) {
        std::string key;
        for (char c : q.key) {
            if (c == ' ') continue;
            const int n = c - '1';
            if (n < 0 || n >= kOptionCount || q.options[n].empty()) {
                warn(q, kLabelColumn,
                     std::string("в ключе «") + c +
                         "» — не номер варианта с текстом; он не перенесён");
                continue;
            }
            if (key.find(c) == std::string::npos) key += c;
        }
        return key;
    }

    bool choice(const Question& q, BankQuestion& out) {
        const std::string key = key_of(q);
        const bool true_false = q.options[0] == "Верно" && q.options[1] == "Неверно" &&
                                std::all_of(q.options.begin() + 2, q.options.end(),
                                            [](const std::string& o) { return o.empty(); }) &&
                                (key == "1" || key == "2");
        if (true_false) {
            const bool is_true = key == "1";
            out.kind = Kind::TrueFalse;
            out.answers = {{"true", is_true ? 100.0 : 0.0, {}},
                           {"false", is_true ? 0.0 : 100.0, {}}};
            return true;
        }
        if (key.empty()) {
            warn(q, kLabelColumn, "пропущен — в его ключе нет ни одного варианта");
            return false;
        }
        out.kind = Kind::Choice;
        out.single = key.size() == 1;
        const double share = 100.0 / static_cast<double>(key.size());
        for (int n = 0; n < kOptionCount; ++n) {
            if (q.options[n].empty()) continue;
            const bool right = key.find(static_cast<char>('1' + n)) != std::string::npos;
            out.answers.push_back({q.options[n], right ? share : out.single ? 0 : -100, {}});
        }
        return true;
    }

    void picture(const Question& q, const PictureSource* pictures, BankQuestion& out) {
        if (q.picture == kNoPictureWord) return;
        if (!pictures) {
            out.pictures.push_back({q.picture, {}});
            return;
        }
        if (auto bytes = (*pictures)(q.picture)) {
            out.pictures.push_back({q.picture, std::move(*bytes)});
        } else {
            warn(q, kPictureColumn,
                 "рисунка «" + q.picture + "» нет рядом с тестом, он не перенесён");
        }
    }

  private:
    const std::string& m_test;
    Report& m_report;
};

}  // namespace

Bank bank_of_test(const Source& source, const std::string& test, const PictureSource* pictures,
                  Report& report) {
    FromTest from(test, report);
    Bank bank;
    for (const auto& sq : source.questions) {
        const Question& q = sq.question;
        BankQuestion out;
        out.name = slot_name(q.slot);
        out.at = {q.slot + 1, kLabelColumn};
        out.text = q.text;
        if (!(q.part_b() ? from.typed(q, out) : from.choice(q, out))) continue;
        from.picture(q, pictures, out);
        bank.questions.push_back(std::move(out));
    }
    return bank;
}

}  // namespace ct::tool
