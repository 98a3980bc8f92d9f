// The source parser of `ctprep-tool build`: any text is read without a crash or an escaping
// exception, a refusal is always explained in a message that quotes the input only in part, and
// what it accepts survives both ways out of it: composed into question lines and written back as
// a source.
#include "fuzz/fuzz_support.h"
#include "tools/check/question.h"
#include "tools/source/source.h"
#include "tools/source/source_reader.h"
#include "tools/source/source_writer.h"

namespace {

// Longer than any message the reader writes around its short excerpts of the input.
constexpr std::size_t kLongestMessage = 1024;

bool same(const ct::tool::Question& a, const ct::tool::Question& b) {
    return a.slot == b.slot && a.text == b.text && a.options == b.options && a.key == b.key &&
           a.picture == b.picture;
}

void check_composed(const ct::tool::Question& q) {
    std::vector<ct::tool::FieldProblem> problems;
    const auto line = ct::tool::compose_line(q, problems);
    FUZZ_CHECK(line.has_value() == problems.empty());
    if (!line) return;
    FUZZ_CHECK(line->size() <= 899);
    ct::tool::Question expected = q;  // fields come back without the blanks that pad them
    expected.text = ct::trim_right(q.text);
    for (auto& option : expected.options) option = ct::trim_right(option);
    expected.key = ct::trim_right(q.key);
    FUZZ_CHECK(same(ct::tool::parse_line(*line, q.slot), expected));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(ct::fuzz::bytes(data, size));
    ct::tool::Source source;
    ct::tool::Report report;
    const bool ok = ct::tool::parse_source(text, "s.toml", source, report);
    FUZZ_CHECK(ok == (report.errors() == 0));
    for (const auto& d : report.items()) FUZZ_CHECK(d.message.size() <= kLongestMessage);
    if (!ok) return 0;

    for (const auto& sq : source.questions) check_composed(sq.question);

    ct::tool::Source again;
    ct::tool::Report second;
    FUZZ_CHECK(
        ct::tool::parse_source(ct::tool::write_source(source, "t"), "t.toml", again, second));
    FUZZ_CHECK(again.minutes == source.minutes);
    FUZZ_CHECK(again.instructions == source.instructions);
    FUZZ_CHECK(again.questions.size() == source.questions.size());
    for (std::size_t i = 0; i < source.questions.size(); ++i) {
        FUZZ_CHECK(same(again.questions[i].question, source.questions[i].question));
    }
    return 0;
}
