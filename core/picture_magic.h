#pragma once

#include <string_view>

namespace ct {

// The first bytes that tell a picture's format: for the picture reader, for ctprep-tool's look at
// a file where it is built without the reader, and for the name import gives a picture. A JPEG
// file is its start-of-image marker and, at once, the next marker.
inline constexpr std::string_view kPngMagic = "\x89PNG\r\n\x1A\n";
inline constexpr std::string_view kJpegMagic = "\xFF\xD8\xFF";
inline constexpr std::string_view kGifMagic = "GIF8";

}  // namespace ct
