#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace ct {

inline constexpr int kInstructionLines = 5;

// The instruction file of a test: its name without the last four characters, then ".inc".
std::string instructions_name(std::string_view test_name);

// The first five lines joined with nothing between them, as UTF-8; empty when the file is missing.
std::string read_instructions(const std::filesystem::path& path);

}  // namespace ct
