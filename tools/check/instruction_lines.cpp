#include "tools/check/instruction_lines.h"

namespace ct::tool {
namespace {

// The next non-empty line after `i` begins without a blank.
bool joins_word(const std::vector<std::string>& lines, std::size_t i) {
    for (std::size_t j = i + 1; j < lines.size(); ++j) {
        if (!lines[j].empty()) return lines[j].front() != ' ';
    }
    return false;
}

}  // namespace

std::vector<std::string> lines_for_file(std::vector<std::string> lines) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!lines[i].empty() && lines[i].back() != ' ' && joins_word(lines, i)) lines[i] += ' ';
    }
    return lines;
}

std::vector<std::string> lines_for_source(std::vector<std::string> lines) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        auto& l = lines[i];
        if (l.size() >= 2 && l.back() == ' ' && l[l.size() - 2] != ' ' && joins_word(lines, i)) {
            l.pop_back();
        }
    }
    return lines;
}

}  // namespace ct::tool
