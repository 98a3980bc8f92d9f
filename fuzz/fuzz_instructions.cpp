// The instructions file of a test: its name from any test name, and its text from any file.
#include "core/cp1251.h"
#include "core/instructions.h"
#include "core/utf8.h"
#include "fuzz/fuzz_support.h"

namespace {

constexpr std::size_t kKeptBytes = 64 * 1024;  // what the reader keeps of an instruction line

void check_name(std::string_view test_name) {
    const std::string name = ct::instructions_name(test_name);
    FUZZ_CHECK(name.size() >= 4 && name.ends_with(".inc"));
    const std::string_view base = std::string_view(name).substr(0, name.size() - 4);
    FUZZ_CHECK(test_name.starts_with(base));
    if (ct::is_utf8(test_name)) {
        const std::size_t chars = ct::utf8_length(test_name);
        FUZZ_CHECK(ct::utf8_length(base) == (chars > 4 ? chars - 4 : 0));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto content = ct::fuzz::bytes(data, size);
    check_name(content.substr(0, content.find('\n')));

    const auto path = ct::fuzz::write_test("t.inc", content);
    const auto lines = ct::fuzz::split_lines(content, kKeptBytes);
    std::string joined;
    for (std::size_t i = 0; i < lines.size() && i < ct::kInstructionLines; ++i) joined += lines[i];
    FUZZ_CHECK(ct::read_instructions(path) == ct::decode_cp1251(joined));
    FUZZ_CHECK(ct::read_instructions(ct::fuzz::workplace().tests() / "missing.inc").empty());
    return 0;
}
