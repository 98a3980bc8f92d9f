#include "tests/tools/tool_fixture.h"

#include <stdexcept>

#include "core/cp1251.h"
#include "tests/support/platform_fixtures.h"
#include "tools/check/question.h"
#include "tools/check/test_checks.h"

namespace ct::tool::testing {

Outcome run_tool(const std::string& args, ct::test::Capture capture,
                 const std::filesystem::path& folder) {
    const ct::test::ProgramRun r = ct::test::run_program(CTPREP_TOOL, args, capture, folder);
    return Outcome{r.status, r.out};
}

std::string blanks(std::size_t n) { return std::string(n, ' '); }

std::string GoodTest::bytes() const {
    std::string out;
    for (const auto& l : lines) out += l + "\r\n";
    return out;
}

std::string GoodTest::inc_bytes() const {
    std::string out;
    for (const auto& l : inc) out += l + "\r\n";
    return out;
}

GoodTest good_test() {
    auto line = [](int slot, const std::string& text, std::array<std::string, 6> options,
                   const std::string& key, const std::string& picture) {
        Question q{slot, text, options, key, picture};
        std::vector<FieldProblem> problems;
        return compose_line(q, problems).value();
    };
    GoodTest t;
    t.lines.assign(80, "");
    t.lines[0] = line(0, "Сколько будет 2 + 3?", {"4", "5", "6", "7", "", ""}, "2", "нет");
    t.lines[1] = line(1, "Какие числа чётные? 1) 4 2) 7 3) 10", {"1", "2", "3", "", "", ""}, "13",
                      "graph.png");
    t.lines[60] = line(60, "Сколько будет 3 · 5?", {"", "15,0", "", "", "", ""}, "15", "нет");
    t.lines[79] = "30";
    t.inc = {cp("Тест из трёх вопросов. "), cp("Желаем удачи!")};
    return t;
}

constexpr char kTinyPng[] =
    "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x02\x00"
    "\x00\x00\x02\x08\x02\x00\x00\x00\xfd\xd4\x9a\x73\x00\x00\x00\x11\x49\x44\x41\x54\x78"
    "\x9c\x63\xf8\xcf\xc0\x00\x44\x60\xe2\x3f\x03\x00\x1d\xf0\x03\xfd\xa0\x33\x09\x89\x00"
    "\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82";

std::string tiny_png() { return std::string(kTinyPng, sizeof kTinyPng - 1); }

Report check_written(const TempFolder& folder, const std::string& test, const std::string& inc) {
    folder.write("graph.png", tiny_png());
    folder.write("graph.alt", "График");
    const auto path = folder.write("t.txt", test);
    if (!inc.empty()) folder.write("t.inc", inc);
    Report report;
    check_test(path, "t.txt", report);
    return report;
}

}  // namespace ct::tool::testing
