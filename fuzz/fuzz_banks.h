#pragma once

#include <string_view>

#include "core/utf8.h"
#include "fuzz/fuzz_support.h"
#include "tools/banks/placing.h"
#include "tools/source/source.h"
#include "tools/source/source_reader.h"
#include "tools/source/source_writer.h"

namespace ct::fuzz {

// What every bank reader holds to, whatever the UTF-8 it is given (import turns anything else
// away first): a refusal is explained, no more questions are placed than a test has slots, and
// the source they make is read back by the source reader question for question.
template <typename Read>
void check_bank(std::string_view text, Read read) {
    if (!ct::is_utf8(text)) return;
    ct::tool::Bank bank;
    ct::tool::Report report;
    const bool ok = read(text, "b", bank, report);
    FUZZ_CHECK(ok == (report.errors() == 0));
    if (!ok) return;
    const ct::tool::Placed placed = ct::tool::place_bank(bank, "b", report);
    FUZZ_CHECK(report.errors() == 0);
    FUZZ_CHECK(placed.part_a + placed.part_b == static_cast<int>(placed.source.questions.size()));
    FUZZ_CHECK(placed.part_a <= 60 && placed.part_b <= 10);
    ct::tool::Source source = placed.source;
    source.minutes = 1;
    ct::tool::Source again;
    ct::tool::Report second;
    FUZZ_CHECK(ct::tool::parse_source(ct::tool::write_source(source, "t"), "t", again, second));
    FUZZ_CHECK(again.questions.size() == source.questions.size());
    for (std::size_t i = 0; i < source.questions.size(); ++i) {
        const auto& a = source.questions[i].question;
        const auto& b = again.questions[i].question;
        FUZZ_CHECK(a.slot == b.slot && a.text == b.text && a.key == b.key &&
                   a.picture == b.picture);
    }
}

}  // namespace ct::fuzz
