#pragma once

#include <string>
#include <string_view>

// Names that Windows cannot give a file: tests and their pictures are copied to Windows computers,
// where a file so named cannot be opened, so every name a tool writes or accepts keeps clear of
// them on every system.
namespace ct::tool {

// A device name Windows reserves, with any extension and in any letter case (CON, PRN, AUX, NUL,
// COM1-COM9, LPT1-LPT9: "aux.txt", "Con.tar.gz"), or a name that ends in a dot or a blank,
// which Windows drops. `name` is a file's last part, in UTF-8.
bool windows_reserved(std::string_view name);

// A name Windows can hold in place of `name`, for a message that suggests it: trailing dots and
// blanks dropped, then "_" after a reserved device name ("aux.txt" -> "aux_.txt").
std::string windows_safe_name(std::string_view name);

// `name` with only characters that are safe in a file name on Linux and Windows: control
// characters below U+0020 and DEL dropped, < > : " / \ | ? * each made "_". Text from U+0080 on
// passes unchanged.
std::string file_name_characters(std::string_view name);

}  // namespace ct::tool
