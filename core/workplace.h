#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/file_name.h"

namespace ct {

// The folders the program works in: tests/ and testback/ in one folder, relative to the working
// directory unless start-up chose another (start_place.h); the tests may come from a folder of
// their own, a class's shared one.
struct Workplace {
    std::filesystem::path root = ".";
    std::filesystem::path tests_folder = {};  // empty: tests/ in root

    std::filesystem::path tests() const {
        return tests_folder.empty() ? root / "tests" : tests_folder;
    }
    std::filesystem::path testback() const { return root / "testback"; }
};

// Lower case for the letters that file names of Russian schools use: Latin and Cyrillic.
std::string folded(std::string_view utf8);

// Whether a file name matches a wildcard pattern ("*.txt*"), ignoring letter case: tests are
// often written on Windows, where "TEST.TXT" is the same file.
bool matches_pattern(std::string_view pattern, std::string_view name);
// The same for a pattern and a name that are already folded.
bool wildcard_match(std::string_view folded_pattern, std::string_view folded_name);

// The patterns of the two file lists: tests in tests/, background pictures in testback/.
inline constexpr std::string_view kTestPattern = "*.txt*";
inline constexpr std::string_view kBackgroundPattern = "*.jpg*";

// The names of the regular files of `folder` that a file list with `pattern` shows, in
// alphabetical order regardless of letter case; a hidden (dot) file never. The trainer's lists and
// ctprep-tool list by this alone.
std::vector<std::string> list_files(const std::filesystem::path& folder, std::string_view pattern);

// A name read from a file may name a file in its folder and nowhere else: no separator, no drive,
// no "." or "..".
bool is_plain_file_name(std::string_view utf8_name);
// Whether `name` is one name in a folder on this system, whatever characters it holds: Linux
// allows ":" and "\\" in a file name, and its bytes need not be UTF-8.
bool is_single_name(std::string_view name);

// Whether blanks at the end of a name may be dropped when the name with them names no file. Only
// the picture field of a question line allows it: there the blanks may be padding of the line.
enum class TrailingBlanks { PartOfName, MayBeDropped };

// The file `name` in `folder`: the exact name when it exists, else (where allowed) the same name
// without trailing blanks, else one that differs only in letter case (files written on Windows).
// Nothing when the name is not plain or no such file exists.
std::optional<std::filesystem::path> find_in_folder(
    const std::filesystem::path& folder, std::string_view utf8_name,
    TrailingBlanks blanks = TrailingBlanks::PartOfName);

// The picture a question line's picture field names (UTF-8), in the tests folder `folder`: the
// one lookup of the trainer, which shows it, of ctprep-tool check, which names a near spelling,
// and of export --to, which carries its bytes. A field's blanks may be the line's padding, and a
// test written on Windows may name its picture in another letter case.
std::optional<std::filesystem::path> find_picture(const std::filesystem::path& folder,
                                                  std::string_view utf8_name);

// The file that a file list showed as `name`, or one named after it (a test's instructions): the
// exact name, byte for byte, whatever characters it holds (it came from the folder, not from a
// file's content), else one that differs only in letter case. Nothing when `name` is no single
// name or no such file exists.
std::optional<std::filesystem::path> find_listed(const std::filesystem::path& folder,
                                                 std::string_view name);

// A file name as the lists show it: UTF-8 as it is, any other bytes decoded as Windows-1251, the
// likely origin of a name unpacked from a Windows archive.
std::string readable_name(std::string_view name);

}  // namespace ct
