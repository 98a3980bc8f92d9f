#pragma once

#include <string>
#include <vector>

namespace ct::tool {

// The trainer keeps this much of an instructions line; longer lines are not shown whole.
inline constexpr std::size_t kInstructionKeep = 64 * 1024;

// The instructions window joins the lines of the file with nothing between them. A teacher writes
// lines as sentences, so building puts one blank at the end of a line whose words would otherwise
// run into the next non-empty line, and exporting takes exactly that blank away again. Together
// the two give back the same lines for every file whose joins are sound.
std::vector<std::string> lines_for_file(std::vector<std::string> lines);
std::vector<std::string> lines_for_source(std::vector<std::string> lines);

}  // namespace ct::tool
