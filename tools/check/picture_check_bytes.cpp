// A build of ctprep-tool without Qt (the Windows one: no Qt for Windows is at hand where it is
// built) has no picture decoder, so it looks at a file's first bytes only.
#include <array>
#include <fstream>
#include <string_view>

#include "core/picture_magic.h"
#include "tools/check/picture_check.h"

namespace ct::tool {

PictureLook look_at_picture(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::array<char, 16> head{};
    in.read(head.data(), head.size());
    const std::string_view h(head.data(), static_cast<std::size_t>(in.gcount()));
    const bool known = h.starts_with(kPngMagic) || h.starts_with(kJpegMagic) ||
                       h.starts_with(kGifMagic) || h.starts_with("BM") ||
                       (h.starts_with("RIFF") && h.substr(8, 4) == "WEBP") ||
                       h.starts_with("<?xml") || h.starts_with("<svg");
    if (known) return {};
    return {
        "файл не похож на рисунок PNG, JPEG, GIF, BMP, WebP или SVG (эта сборка ctprep-tool "
        "смотрит только начало файла)"};
}

}  // namespace ct::tool
