#include "core/instructions.h"

#include "core/cp1251.h"
#include "core/line_reader.h"
#include "core/utf8.h"

namespace ct {
namespace {
// Instruction lines have no width of their own; a line longer than this is not text a window
// can show, so the rest of it is skipped like the columns after 899 of a question line.
constexpr std::size_t kKeptInstructionBytes = 64 * 1024;
}  // namespace

std::string instructions_name(std::string_view test_name) {
    // Four characters, not bytes: a UTF-8 letter takes two.
    std::size_t cut = test_name.size();
    for (int chars = 0; chars < 4 && cut > 0;) {
        --cut;
        if (!is_continuation(test_name[cut])) ++chars;
    }
    return std::string(test_name.substr(0, cut)) + ".inc";
}

std::string read_instructions(const std::filesystem::path& path) {
    LineReader reader(path, kKeptInstructionBytes);
    std::string joined, line;
    for (int i = 0; i < kInstructionLines && reader.next(line); ++i) joined += line;
    return decode_cp1251(joined);
}

}  // namespace ct
