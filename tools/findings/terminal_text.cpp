#include "tools/findings/terminal_text.h"

#include <cstdio>

#include "core/utf8.h"

namespace ct::tool {
namespace {

std::string hex(unsigned c, const char* format) {
    char out[12];
    std::snprintf(out, sizeof out, format, c);
    return out;
}

}  // namespace

bool is_invisible_format(char32_t c) {
    return (c >= 0x200B && c <= 0x200F) || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2060 && c <= 0x2064) || (c >= 0x2066 && c <= 0x2069) ||
           (c >= 0xFE00 && c <= 0xFE0F) || c == 0xFEFF || c == 0x061C || c == 0x034F;
}

std::string terminal_text(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t start = i;
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            const auto code = next_code_point(text, i);
            if (!code)
                out += hex(c, "\\x%02X");
            else if (*code < 0xA0 || is_invisible_format(*code))
                out += hex(static_cast<unsigned>(*code), "\\u%04X");
            else
                out.append(text.substr(start, i - start));
            continue;
        }
        ++i;
        if (!is_control(c)) {
            out += static_cast<char>(c);
            continue;
        }
        switch (c) {
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case 0x1B:
                out += "\\e";
                break;
            default:
                out += hex(c, "\\x%02X");
        }
    }
    return out;
}

ControlCharacter first_control(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (!is_control(c) || c == '\t') continue;
        switch (c) {
            case 0x00:
                return {i, "NUL"};
            case 0x07:
                return {i, "BEL"};
            case 0x1B:
                return {i, "ESC"};
            case 0x7F:
                return {i, "DEL"};
            default:
                return {i, hex(c, "U+%04X")};
        }
    }
    return {};
}

}  // namespace ct::tool
