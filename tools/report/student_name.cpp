#include "tools/report/student_name.h"

#include "core/utf8.h"

namespace ct::tool {
namespace {

char32_t folded(char32_t c) {
    if (c >= U'A' && c <= U'Z') return c + 32;
    if (c >= U'А' && c <= U'Я') return c + 32;
    if (c == U'Ё' || c == U'ё') return U'е';
    return c;
}

bool blank(char32_t c) { return c == U' ' || c == U'\t' || c == U'\u00A0'; }

}  // namespace

std::string student_key(std::string_view name) {
    std::string key;
    bool gap = false;
    for (std::size_t i = 0; i < name.size();) {
        const std::size_t start = i;
        const auto c = next_code_point(name, i);
        if (!c) {  // a broken byte stays itself, so two broken names are told apart
            if (gap) key += ' ', gap = false;
            key.append(name.substr(start, i - start));
            continue;
        }
        if (blank(*c)) {
            gap = !key.empty();
            continue;
        }
        if (gap) key += ' ', gap = false;
        append_utf8(key, folded(*c));
    }
    return key;
}

}  // namespace ct::tool
