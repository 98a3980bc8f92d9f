#pragma once

// What differs between the systems about names: file names and the command line. Every
// conversion between a name the program holds as text and a path goes through here.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace ct {

// A file name held as text, and the path it names. On Windows names are Unicode and held as
// UTF-8; text that is no UTF-8 there stands for U+FFFD and names no file a user made. Elsewhere
// a name is the bytes the folder gives, UTF-8 or not (a test unpacked from a Windows archive may
// be named in Windows-1251), and passes unchanged both ways, so that a listed name opens its file.
std::filesystem::path path_from_utf8(std::string_view name);
std::string utf8_from_path(const std::filesystem::path& path);

// `path`, an existing file, with its last part as its folder spells it. Windows opens a file by
// any letter case of its name and without the name's trailing blanks and dots; the program still
// hands on the file's own name, as it does where names are matched exactly.
std::filesystem::path as_spelled_in_folder(const std::filesystem::path& path);

// The arguments `main` was given after the program's name, in UTF-8. Windows hands `main` its
// arguments in the ANSI code page, which cannot hold every name; there they are read again from
// the UTF-16 command line, and the console is switched to UTF-8 for the program's messages.
std::vector<std::string> program_arguments(int argc, char** argv);

}  // namespace ct
