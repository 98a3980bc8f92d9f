#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace ct {

// A teacher's words for a picture, read out to a student who cannot see it. They sit in a text
// file beside the picture, named like it with the extension ".alt" (ris1.png → ris1.alt), since a
// question line has no column left for them; UTF-8, or Windows-1251 like the tests.
inline constexpr std::string_view kPictureTextExtension = ".alt";
// More than a few sentences is no description a student listens to; the rest is not read.
inline constexpr std::size_t kMaxPictureTextBytes = 2000;

// The companion file's name for the picture file `picture_name`.
std::string picture_text_name(std::string_view picture_name);

// The words for the picture file at `picture`, in UTF-8 with its lines joined by blanks; empty
// when there is no companion file or it holds only blanks.
std::string read_picture_text(const std::filesystem::path& picture);

}  // namespace ct
