#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include "core/line_reader.h"

namespace ct {

inline constexpr int kInstructionLines = 5;
// "Инструкция" on a file over kMaxTextFileBytes says so instead of opening the window.
inline const std::string kInstructionsTooLarge = "Файл инструкции слишком большой (больше " +
                                                 std::to_string(kMaxTextFileBytes >> 20) +
                                                 " МБ) - это не инструкция!";

// The instruction file of a test: its name without the last four characters, then ".inc".
std::string instructions_name(std::string_view test_name);

// The first five lines joined with nothing between them, as UTF-8; empty when the file is missing.
std::string read_instructions(const std::filesystem::path& path);

}  // namespace ct
