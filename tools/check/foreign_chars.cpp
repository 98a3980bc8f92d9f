#include "tools/check/foreign_chars.h"

#include <cstdio>
#include <vector>

#include "core/cp1251.h"
#include "core/utf8.h"
#include "tools/check/near_forms.h"
#include "tools/findings/terminal_text.h"

namespace ct::tool {
namespace {

struct Named {
    std::string_view utf8;
    std::string_view name;
};
constexpr Named kInvisible[] = {
    {"\u00A0", "неразрывный пробел"},
    {"\u00AD", "мягкий перенос"},
    {"\u2002", "широкий пробел"},
    {"\u2003", "широкий пробел"},
    {"\u2009", "узкий пробел"},
    {"\u202F", "узкий неразрывный пробел"},
    {"\u200B", "пробел нулевой ширины"},
    {"\uFEFF", "пробел нулевой ширины"},
    {"\u0301", "знак ударения"},
    {"\u0300", "знак ударения"},
    {"\u2000", "особый пробел"},
    {"\u2001", "особый пробел"},
    {"\u2004", "особый пробел"},
    {"\u2005", "особый пробел"},
    {"\u2006", "особый пробел"},
    {"\u2007", "особый пробел"},
    {"\u2008", "особый пробел"},
    {"\u200A", "особый пробел"},
    {"\u205F", "особый пробел"},
    {"\u3000", "особый пробел"},
    {"\u200C", "разделитель нулевой ширины (U+200C)"},
    {"\u200D", "соединитель нулевой ширины (U+200D)"},
    {"\u2060", "неразрывный знак нулевой ширины (U+2060)"},
    {"\uFE0E", "селектор текстового вида (U+FE0E)"},
    {"\uFE0F", "селектор вида эмодзи (U+FE0F)"},
    {"\u200E", "знак письма слева направо (U+200E)"},
    {"\u200F", "знак письма справа налево (U+200F)"},
    {"\u202E", "разворот письма справа налево (U+202E)"},
};

std::string joined(const std::vector<std::string>& items) {
    std::string out;
    for (const auto& item : items) out += (out.empty() ? "" : ", ") + item;
    return out;
}

}  // namespace

std::string shown_character(std::string_view utf8) {
    for (const Named& n : kInvisible)
        if (utf8 == n.utf8) return std::string(n.name);
    // The other invisible ones by their code, never as themselves: «» would show nothing.
    std::size_t at = 0;
    const auto c = next_code_point(utf8, at);
    if (c && at == utf8.size() && is_invisible_format(*c)) {
        char code[16];
        std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(*c));
        return std::string("невидимый знак ") + code;
    }
    return "«" + std::string(utf8) + "»";
}

std::string foreign_advice(std::string_view utf8) {
    const NearText near = to_near_forms(utf8);
    std::vector<std::string> lacked, replaced;
    for (const NearReplacement& r : near.replaced) {
        if (encode_cp1251(r.from)) continue;  // the code page has it: only import replaces it
        lacked.push_back(shown_character(r.from));
        replaced.push_back(shown_character(r.from) + " на " +
                           (r.to.empty() ? std::string("ничего (удалите)") : "«" + r.to + "»"));
    }
    std::string advice;
    if (!replaced.empty()) {
        advice = (lacked.size() == 1 ? "знака " : "знаков ") + joined(lacked) +
                 " нет в кодировке Windows-1251: замените " + joined(replaced);
    }
    if (near.lacking.empty()) return advice;
    std::vector<std::string> signs, words;
    for (const char32_t c : near.lacking) {
        std::string sign;
        append_utf8(sign, c);
        signs.push_back(shown_character(sign));
        if (const auto word = word_for(c)) words.push_back("«" + std::string(*word) + "»");
    }
    if (!advice.empty()) advice += "; ";
    advice += (signs.size() == 1 ? "знака " : "знаков ") + joined(signs) +
              " нет в кодировке Windows-1251, и близкой замены " +
              (signs.size() == 1 ? "у него нет: " : "у них нет: ") +
              (words.empty() ? "уберите его или напишите словом"
                             : "напишите словом (" + joined(words) + ")") +
              " либо перенесите формулу в рисунок вопроса";
    return advice;
}

}  // namespace ct::tool
