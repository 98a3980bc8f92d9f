#include "outgoing.h"

#include <algorithm>
#include <cstdio>

#include "question_line.h"

namespace ct::tool {
namespace {

void warn(const Question& q, const std::string& test, Report& report, const std::string& message) {
    report.warning(test, q.slot + 1, kLabelColumn,
                   "вопрос " + trim_right(caption_text(q.slot)) + ": " + message);
}

}  // namespace

std::string fraction_text(double f) {
    char s[32];
    std::snprintf(s, sizeof s, "%.7g", f);
    return s;
}

std::optional<Outgoing> outgoing(const Question& q, const std::string& test, Report& report) {
    Outgoing out;
    if (q.part_b()) {
        out.type = Outgoing::Type::ShortAnswer;
        for (int n = 0; n < 6; ++n) {
            const std::string a = n == 0 ? q.key : q.options[n];
            if (a.empty()) continue;
            if (std::none_of(out.answers.begin(), out.answers.end(),
                             [&](const OutAnswer& x) { return x.text == a; }))
                out.answers.push_back({a, 100});
        }
        if (out.answers.empty()) {
            warn(q, test, report, "пропущен — у него нет ни одного ответа");
            return std::nullopt;
        }
        return out;
    }
    std::string key;
    for (char c : q.key) {
        if (c == ' ') continue;
        const int n = c - '1';
        if (n < 0 || n > 5 || q.options[n].empty()) {
            warn(q, test, report,
                 std::string("в ключе «") + c + "» — не номер варианта с текстом; он не перенесён");
            continue;
        }
        if (key.find(c) == std::string::npos) key += c;
    }
    const bool tf = q.options[0] == "Верно" && q.options[1] == "Неверно" &&
                    std::all_of(q.options.begin() + 2, q.options.end(),
                                [](const std::string& o) { return o.empty(); }) &&
                    (key == "1" || key == "2");
    if (tf) {
        out.type = Outgoing::Type::TrueFalse;
        out.is_true = key == "1";
        return out;
    }
    if (key.empty()) {
        warn(q, test, report, "пропущен — в его ключе нет ни одного варианта");
        return std::nullopt;
    }
    out.single = key.size() == 1;
    const double share = 100.0 / static_cast<double>(key.size());
    for (int n = 0; n < 6; ++n) {
        if (q.options[n].empty()) continue;
        const bool right = key.find(static_cast<char>('1' + n)) != std::string::npos;
        out.answers.push_back({q.options[n], right ? share : out.single ? 0 : -100});
    }
    return out;
}

}  // namespace ct::tool
