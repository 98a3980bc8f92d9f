#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/workplace.h"
#include "tests/support/quiet_desk.h"

namespace ct::fuzz {

// A finding: prints what broke and aborts, which libFuzzer reports with the input that did it.
#define FUZZ_CHECK(condition) \
    ((condition) ? (void)0 : ::ct::fuzz::fail(#condition, __FILE__, __LINE__))
[[noreturn]] void fail(const char* condition, const char* file, int line);

inline std::string_view bytes(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// The working folder of every input; its files are held in memory, never on the disk.
const ct::Workplace& workplace();
// Holds `content` as tests/<name> of the workplace and returns its path.
std::filesystem::path write_test(const std::string& name, std::string_view content);

// The lines of a text as the reader must see them: CR LF, a lone CR and a lone LF each end a
// line, a last line without an end still counts, and each line keeps at most `keep` bytes.
std::vector<std::string> split_lines(std::string_view text, std::size_t keep);
// Line i, or the empty text past the last line, as a read pass sees it.
inline std::string_view line_at(const std::vector<std::string>& lines, std::size_t i) {
    return i < lines.size() ? std::string_view(lines[i]) : std::string_view();
}

// The quiet desk of the tests, whose pictures load when the workplace holds the file.
ct::test::QuietDesk quiet_desk();

}  // namespace ct::fuzz
