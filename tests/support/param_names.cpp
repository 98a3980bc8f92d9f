#include "tests/support/param_names.h"

#include <cstdio>
#include <map>

#include "core/utf8.h"

namespace ct::test {

namespace {

// The Russian alphabet from U+0410 "А" to U+042F "Я"; the small letters are the same, lower.
constexpr const char* kCapitals[] = {
    "A", "B", "V", "G", "D", "E",  "Zh", "Z",  "I",  "Y",    "K",    "L", "M",    "N",  "O",  "P",
    "R", "S", "T", "U", "F", "Kh", "Ts", "Ch", "Sh", "Shch", "Hard", "Y", "Soft", "Eh", "Yu", "Ya"};

const std::map<char, const char*> kMarks = {
    {'.', "dot"},     {',', "comma"},  {'-', "minus"},  {'+', "plus"},   {'*', "star"},
    {'?', "query"},   {'&', "amp"},    {'(', "lparen"}, {')', "rparen"}, {'/', "slash"},
    {'\\', "bslash"}, {'\t', "tab"},   {'\n', "lf"},    {'\r', "cr"},    {'"', "quote"},
    {'\'', "apos"},   {':', "colon"},  {';', "semi"},   {'=', "eq"},     {'!', "bang"},
    {'#', "hash"},    {'%', "percent"}};

std::string hex(unsigned value, int digits) {
    char text[16];
    std::snprintf(text, sizeof text, "%0*X", digits, value);
    return text;
}

// The code point at `i` and its length in bytes; 0 bytes for what is no UTF-8.
std::pair<unsigned, std::size_t> code_point(std::string_view s, std::size_t i) {
    std::size_t next = i;
    const auto c = ct::next_code_point(s, next);
    if (!c || *c < 0x80) return {static_cast<unsigned char>(s[i]), 0};
    return {static_cast<unsigned>(*c), next - i};
}

std::string cyrillic(unsigned c) {
    if (c == 0x401) return "Yo";
    if (c == 0x451) return "yo";
    std::string latin = kCapitals[(c - 0x410) % 32];
    if (c >= 0x430) latin[0] = static_cast<char>(latin[0] - 'A' + 'a');
    return latin;
}

bool is_cyrillic(unsigned c) { return (c >= 0x410 && c <= 0x44F) || c == 0x401 || c == 0x451; }

}  // namespace

std::string param_name(std::string_view utf8) {
    if (utf8.empty()) return "empty";
    std::string name;
    bool russian = false;
    for (std::size_t i = 0; i < utf8.size();) {
        const char c = utf8[i];
        const auto [point, length] = code_point(utf8, i);
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
            if (russian) name += "_lat_";
            russian = false;
            name += c;
        } else if ((c >= '0' && c <= '9') || c == '_') {
            name += c;
        } else if (c == ' ') {
            name += '_';
        } else if (kMarks.contains(c)) {
            name += std::string("_") + kMarks.at(c) + "_";
        } else if (length == 0) {
            name += "_x" + hex(static_cast<unsigned char>(c), 2) + "_";
        } else if (is_cyrillic(point)) {
            if (!russian) name += "ru_";
            russian = true;
            name += cyrillic(point);
        } else {
            name += "_U" + hex(point, 4) + "_";
        }
        i += length == 0 ? 1 : length;
    }
    return name;
}

}  // namespace ct::test
