#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace ct::tool {

// How the lines of a file end. The trainer splits lines at CR LF, a lone CR and a lone LF alike,
// so a file with the wrong line ends still loads; the authors are told because other programs
// and the next editor may not.
struct LineEnds {
    int lone_cr = 0;
    int first_lone_cr = 0;  // line number, 0 when none
    int lone_lf = 0;
    int first_lone_lf = 0;
    bool last_unterminated = false;
};

// A test or instructions file as the trainer reads it: the first lines through ctcore's reader,
// each kept up to a number of bytes, plus the facts about the whole file that checking needs.
struct TextFile {
    bool opened = false;
    bool too_large = false;  // over kMaxTextFileBytes: the trainer refuses it, so it is not read
    std::size_t keep = 0;
    std::vector<std::string> lines;  // the first `max_lines` lines, each cut to `keep` bytes
    std::size_t line_count = 0;      // every line of the file
    LineEnds ends;
};

// Why a file over kMaxTextFileBytes is refused, for a finding.
std::string too_large_text();

TextFile read_text_file(const std::filesystem::path& path, std::size_t keep, std::size_t max_lines);

}  // namespace ct::tool
