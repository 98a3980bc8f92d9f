#include "core/picture_text.h"

#include "core/cp1251.h"
#include "core/file_name.h"
#include "core/line_reader.h"
#include "core/utf8.h"
#include "core/workplace.h"

namespace ct {

std::string picture_text_name(std::string_view picture_name) {
    const std::size_t dot = picture_name.rfind('.');
    return std::string(picture_name.substr(0, dot)) + std::string(kPictureTextExtension);
}

std::string read_picture_text(const std::filesystem::path& picture) {
    const auto file = find_in_folder(picture.parent_path(),
                                     picture_text_name(utf8_from_path(picture.filename())));
    if (!file) return {};
    LineReader reader(*file, kMaxPictureTextBytes);
    std::string joined, line;
    while (joined.size() < kMaxPictureTextBytes && reader.next(line)) {
        if (joined.empty() && line.starts_with(kUtf8Bom)) line.erase(0, kUtf8Bom.size());
        joined += line;
        joined += ' ';
    }
    // A cut at the limit may fall inside a letter of UTF-8: the broken tail it leaves goes, and
    // the text is still UTF-8.
    if (joined.size() >= kMaxPictureTextBytes) {
        joined.resize(kMaxPictureTextBytes);
        const std::size_t broken = first_broken_utf8(joined);
        if (broken != std::string::npos && joined.size() - broken < 4) joined.resize(broken);
    }
    const std::string text = is_utf8(joined) ? joined : decode_cp1251(joined);
    std::string words;
    for (const char c : text) {
        const bool blank = static_cast<unsigned char>(c) <= ' ';
        if (blank && (words.empty() || words.back() == ' ')) continue;
        words += blank ? ' ' : c;
    }
    while (!words.empty() && words.back() == ' ') words.pop_back();
    return words;
}

}  // namespace ct
