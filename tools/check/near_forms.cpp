#include "tools/check/near_forms.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "core/cp1251.h"
#include "core/utf8.h"

namespace ct::tool {
namespace {

struct Row {
    char32_t c;
    std::string_view form;
};

// In ascending order of code point, which the lookups rely on and a check below enforces.
// clang-format off
constexpr Row kNearForms[] = {
    // Blanks a student cannot type, signs and letters of Latin-1 (the rest of it is in the code
    // page: «», §, ©, °, ±, µ, ·).
    {U'\u00A0', " "}, {U'¡', "!"}, {U'ª', "a"}, {U'\u00AD', ""}, {U'²', "^2"}, {U'³', "^3"},
    {U'´', "'"}, {U'¹', "^1"}, {U'º', "o"}, {U'¼', "1/4"}, {U'½', "1/2"}, {U'¾', "3/4"},
    {U'¿', "?"}, {U'À', "A"}, {U'Á', "A"}, {U'Â', "A"}, {U'Ã', "A"}, {U'Ä', "A"}, {U'Å', "A"},
    {U'Æ', "AE"}, {U'Ç', "C"}, {U'È', "E"}, {U'É', "E"}, {U'Ê', "E"}, {U'Ë', "E"}, {U'Ì', "I"},
    {U'Í', "I"}, {U'Î', "I"}, {U'Ï', "I"}, {U'Ð', "D"}, {U'Ñ', "N"}, {U'Ò', "O"}, {U'Ó', "O"},
    {U'Ô', "O"}, {U'Õ', "O"}, {U'Ö', "O"}, {U'×', "·"}, {U'Ø', "O"}, {U'Ù', "U"}, {U'Ú', "U"},
    {U'Û', "U"}, {U'Ü', "U"}, {U'Ý', "Y"}, {U'Þ', "Th"}, {U'ß', "ss"}, {U'à', "a"}, {U'á', "a"},
    {U'â', "a"}, {U'ã', "a"}, {U'ä', "a"}, {U'å', "a"}, {U'æ', "ae"}, {U'ç', "c"}, {U'è', "e"},
    {U'é', "e"}, {U'ê', "e"}, {U'ë', "e"}, {U'ì', "i"}, {U'í', "i"}, {U'î', "i"}, {U'ï', "i"},
    {U'ð', "d"}, {U'ñ', "n"}, {U'ò', "o"}, {U'ó', "o"}, {U'ô', "o"}, {U'õ', "o"}, {U'ö', "o"},
    {U'÷', ":"}, {U'ø', "o"}, {U'ù', "u"}, {U'ú', "u"}, {U'û', "u"}, {U'ü', "u"}, {U'ý', "y"},
    {U'þ', "th"}, {U'ÿ', "y"},
    // Latin Extended-A: the letters of European names, each by its base letter.
    {U'Ā', "A"}, {U'ā', "a"}, {U'Ă', "A"}, {U'ă', "a"}, {U'Ą', "A"}, {U'ą', "a"}, {U'Ć', "C"},
    {U'ć', "c"}, {U'Ĉ', "C"}, {U'ĉ', "c"}, {U'Ċ', "C"}, {U'ċ', "c"}, {U'Č', "C"}, {U'č', "c"},
    {U'Ď', "D"}, {U'ď', "d"}, {U'Đ', "D"}, {U'đ', "d"}, {U'Ē', "E"}, {U'ē', "e"}, {U'Ĕ', "E"},
    {U'ĕ', "e"}, {U'Ė', "E"}, {U'ė', "e"}, {U'Ę', "E"}, {U'ę', "e"}, {U'Ě', "E"}, {U'ě', "e"},
    {U'Ĝ', "G"}, {U'ĝ', "g"}, {U'Ğ', "G"}, {U'ğ', "g"}, {U'Ġ', "G"}, {U'ġ', "g"}, {U'Ģ', "G"},
    {U'ģ', "g"}, {U'Ĥ', "H"}, {U'ĥ', "h"}, {U'Ħ', "H"}, {U'ħ', "h"}, {U'Ĩ', "I"}, {U'ĩ', "i"},
    {U'Ī', "I"}, {U'ī', "i"}, {U'Ĭ', "I"}, {U'ĭ', "i"}, {U'Į', "I"}, {U'į', "i"}, {U'İ', "I"},
    {U'ı', "i"}, {U'Ĳ', "IJ"}, {U'ĳ', "ij"}, {U'Ĵ', "J"}, {U'ĵ', "j"}, {U'Ķ', "K"}, {U'ķ', "k"},
    {U'ĸ', "k"}, {U'Ĺ', "L"}, {U'ĺ', "l"}, {U'Ļ', "L"}, {U'ļ', "l"}, {U'Ľ', "L"}, {U'ľ', "l"},
    {U'Ŀ', "L"}, {U'ŀ', "l"}, {U'Ł', "L"}, {U'ł', "l"}, {U'Ń', "N"}, {U'ń', "n"}, {U'Ņ', "N"},
    {U'ņ', "n"}, {U'Ň', "N"}, {U'ň', "n"}, {U'ŉ', "n"}, {U'Ŋ', "N"}, {U'ŋ', "n"}, {U'Ō', "O"},
    {U'ō', "o"}, {U'Ŏ', "O"}, {U'ŏ', "o"}, {U'Ő', "O"}, {U'ő', "o"}, {U'Œ', "OE"}, {U'œ', "oe"},
    {U'Ŕ', "R"}, {U'ŕ', "r"}, {U'Ŗ', "R"}, {U'ŗ', "r"}, {U'Ř', "R"}, {U'ř', "r"}, {U'Ś', "S"},
    {U'ś', "s"}, {U'Ŝ', "S"}, {U'ŝ', "s"}, {U'Ş', "S"}, {U'ş', "s"}, {U'Š', "S"}, {U'š', "s"},
    {U'Ţ', "T"}, {U'ţ', "t"}, {U'Ť', "T"}, {U'ť', "t"}, {U'Ŧ', "T"}, {U'ŧ', "t"}, {U'Ũ', "U"},
    {U'ũ', "u"}, {U'Ū', "U"}, {U'ū', "u"}, {U'Ŭ', "U"}, {U'ŭ', "u"}, {U'Ů', "U"}, {U'ů', "u"},
    {U'Ű', "U"}, {U'ű', "u"}, {U'Ų', "U"}, {U'ų', "u"}, {U'Ŵ', "W"}, {U'ŵ', "w"}, {U'Ŷ', "Y"},
    {U'ŷ', "y"}, {U'Ÿ', "Y"}, {U'Ź', "Z"}, {U'ź', "z"}, {U'Ż', "Z"}, {U'ż', "z"}, {U'Ž', "Z"},
    {U'ž', "z"}, {U'ſ', "s"}, {U'ƒ', "f"}, {U'Ș', "S"}, {U'ș', "s"}, {U'Ț', "T"}, {U'ț', "t"},
    // Modifier letters that stand for apostrophes, carets and tildes.
    {U'ʹ', "'"}, {U'ʺ', "\""}, {U'ʼ', "'"}, {U'ˆ', "^"}, {U'ˈ', "'"}, {U'˜', "~"},
    // Typographic spaces, invisible marks, dashes and primes.
    {U'\u2000', " "}, {U'\u2001', " "}, {U'\u2002', " "}, {U'\u2003', " "}, {U'\u2004', " "},
    {U'\u2005', " "}, {U'\u2006', " "}, {U'\u2007', " "}, {U'\u2008', " "}, {U'\u2009', " "},
    {U'\u200A', " "}, {U'\u200B', ""}, {U'\u200C', ""}, {U'\u200D', ""}, {U'\u200E', ""},
    {U'\u200F', ""}, {U'‐', "-"}, {U'‑', "-"}, {U'‒', "–"}, {U'―', "—"}, {U'‖', "||"}, {U'‛', "'"},
    {U'‟', "\""}, {U'․', "."}, {U'‥', ".."}, {U'‧', "·"}, {U'\u2028', " "}, {U'\u2029', " "},
    {U'\u202F', " "}, {U'′', "'"}, {U'″', "\""}, {U'‵', "'"}, {U'⁃', "-"}, {U'⁄', "/"},
    {U'\u205F', " "}, {U'\u2060', ""},
    // Superscripts as a power, subscripts as plain digits (H₂O → H2O).
    {U'⁰', "^0"}, {U'ⁱ', "^i"}, {U'⁴', "^4"}, {U'⁵', "^5"}, {U'⁶', "^6"}, {U'⁷', "^7"},
    {U'⁸', "^8"}, {U'⁹', "^9"}, {U'⁺', "^+"}, {U'⁻', "^-"}, {U'⁼', "^="}, {U'⁽', "^("},
    {U'⁾', "^)"}, {U'ⁿ', "^n"}, {U'₀', "0"}, {U'₁', "1"}, {U'₂', "2"}, {U'₃', "3"}, {U'₄', "4"},
    {U'₅', "5"}, {U'₆', "6"}, {U'₇', "7"}, {U'₈', "8"}, {U'₉', "9"}, {U'₊', "+"}, {U'₋', "-"},
    {U'₌', "="}, {U'₍', "("}, {U'₎', ")"},
    // Units, vulgar fractions and the Roman numerals of centuries.
    {U'℃', "°C"}, {U'℉', "°F"}, {U'ℓ', "l"}, {U'\u2126', "Ом"}, {U'\u212A', "K"}, {U'\u212B', "A"},
    {U'⅐', "1/7"}, {U'⅑', "1/9"}, {U'⅒', "1/10"}, {U'⅓', "1/3"}, {U'⅔', "2/3"}, {U'⅕', "1/5"},
    {U'⅖', "2/5"}, {U'⅗', "3/5"}, {U'⅘', "4/5"}, {U'⅙', "1/6"}, {U'⅚', "5/6"}, {U'⅛', "1/8"},
    {U'⅜', "3/8"}, {U'⅝', "5/8"}, {U'⅞', "7/8"}, {U'Ⅰ', "I"}, {U'Ⅱ', "II"}, {U'Ⅲ', "III"},
    {U'Ⅳ', "IV"}, {U'Ⅴ', "V"}, {U'Ⅵ', "VI"}, {U'Ⅶ', "VII"}, {U'Ⅷ', "VIII"}, {U'Ⅸ', "IX"},
    {U'Ⅹ', "X"}, {U'Ⅺ', "XI"}, {U'Ⅻ', "XII"},
    // Arrows and operators as they are typed.
    {U'←', "<-"}, {U'→', "->"}, {U'↔', "<->"}, {U'⇐', "<="}, {U'⇒', "=>"}, {U'⇔', "<=>"},
    {U'−', "-"}, {U'∕', "/"}, {U'∗', "*"}, {U'∙', "·"}, {U'∣', "|"}, {U'∶', ":"}, {U'∼', "~"},
    {U'≠', "!="}, {U'≤', "<="}, {U'≥', ">="}, {U'⋅', "·"}, {U'⩽', "<="}, {U'⩾', ">="},
    // The ideographic space, ligatures of copied PDF text and the byte-order mark.
    {U'\u3000', " "}, {U'ﬀ', "ff"}, {U'ﬁ', "fi"}, {U'ﬂ', "fl"}, {U'ﬃ', "ffi"}, {U'ﬄ', "ffl"},
    {U'\uFEFF', ""},
};

constexpr Row kWords[] = {
    {U'Α', "альфа"}, {U'Β', "бета"}, {U'Γ', "гамма"}, {U'Δ', "дельта"}, {U'Ε', "эпсилон"},
    {U'Ζ', "дзета"}, {U'Η', "эта"}, {U'Θ', "тета"}, {U'Ι', "йота"}, {U'Κ', "каппа"},
    {U'Λ', "лямбда"}, {U'Μ', "мю"}, {U'Ν', "ню"}, {U'Ξ', "кси"}, {U'Ο', "омикрон"}, {U'Π', "пи"},
    {U'Ρ', "ро"}, {U'Σ', "сигма"}, {U'Τ', "тау"}, {U'Υ', "ипсилон"}, {U'Φ', "фи"}, {U'Χ', "хи"},
    {U'Ψ', "пси"}, {U'Ω', "омега"}, {U'α', "альфа"}, {U'β', "бета"}, {U'γ', "гамма"},
    {U'δ', "дельта"}, {U'ε', "эпсилон"}, {U'ζ', "дзета"}, {U'η', "эта"}, {U'θ', "тета"},
    {U'ι', "йота"}, {U'κ', "каппа"}, {U'λ', "лямбда"}, {U'μ', "мю"}, {U'ν', "ню"}, {U'ξ', "кси"},
    {U'ο', "омикрон"}, {U'π', "пи"}, {U'ρ', "ро"}, {U'ς', "сигма"}, {U'σ', "сигма"}, {U'τ', "тау"},
    {U'υ', "ипсилон"}, {U'φ', "фи"}, {U'χ', "хи"}, {U'ψ', "пси"}, {U'ω', "омега"}, {U'ϑ', "тета"},
    {U'ϕ', "фи"}, {U'ϵ', "эпсилон"}, {U'∅', "пустое множество"}, {U'\u2206', "дельта"},
    {U'∈', "принадлежит"}, {U'\u2211', "сумма"}, {U'√', "корень"}, {U'∛', "кубический корень"},
    {U'∞', "бесконечность"}, {U'∠', "угол"}, {U'∥', "параллельно"}, {U'∫', "интеграл"},
    {U'≈', "примерно"}, {U'≡', "тождественно равно"}, {U'⊥', "перпендикулярно"},
};
// clang-format on

constexpr bool ascending(const Row* first, const Row* last) {
    return std::is_sorted(first, last, [](const Row& a, const Row& b) { return a.c < b.c; });
}
static_assert(ascending(std::begin(kNearForms), std::end(kNearForms)));
static_assert(ascending(std::begin(kWords), std::end(kWords)));

template <std::size_t N>
std::optional<std::string_view> look_up(const Row (&table)[N], char32_t c) {
    const Row* row = std::lower_bound(std::begin(table), std::end(table), c,
                                      [](const Row& r, char32_t x) { return r.c < x; });
    if (row == std::end(table) || row->c != c) return std::nullopt;
    return row->form;
}

bool combining(char32_t c) { return c >= 0x0300 && c <= 0x036F; }

// The Cyrillic letters Windows-1251 has that a letter and a combining mark spell (text from
// macOS keeps them apart).
struct Composed {
    std::string_view letter;
    char32_t mark;
    std::string_view result;
};
constexpr Composed kComposed[] = {
    {"е", U'\u0308', "ё"}, {"Е", U'\u0308', "Ё"}, {"и", U'\u0306', "й"}, {"И", U'\u0306', "Й"},
    {"у", U'\u0306', "ў"}, {"У", U'\u0306', "Ў"}, {"і", U'\u0308', "ї"}, {"І", U'\u0308', "Ї"},
};

void note(std::vector<NearReplacement>& list, std::string from, std::string_view to) {
    for (const NearReplacement& r : list)
        if (r.from == from) return;
    list.push_back({std::move(from), std::string(to)});
}

void note(std::vector<char32_t>& list, char32_t c) {
    if (std::find(list.begin(), list.end(), c) == list.end()) list.push_back(c);
}

}  // namespace

std::optional<std::string_view> near_form(char32_t c) { return look_up(kNearForms, c); }

std::optional<std::string_view> word_for(char32_t c) { return look_up(kWords, c); }

NearText to_near_forms(std::string_view utf8) {
    NearText out;
    out.text.reserve(utf8.size());
    // Where the last character written starts, for a combining mark to join it.
    std::size_t last_start = 0;
    std::string_view last_source;
    for (std::size_t i = 0; i < utf8.size();) {
        const std::size_t start = i;
        const auto c = next_code_point(utf8, i);
        if (!c) {
            i = start + 1;
            out.text += "\uFFFD";
            note(out.lacking, U'\uFFFD');
            last_source = {};
            continue;
        }
        const std::string_view source = utf8.substr(start, i - start);
        if (combining(*c)) {
            const auto composed = std::find_if(
                std::begin(kComposed), std::end(kComposed),
                [&](const Composed& k) { return k.mark == *c && k.letter == last_source; });
            if (composed != std::end(kComposed)) {
                out.text.replace(last_start, std::string::npos, composed->result);
                note(out.replaced, std::string(last_source) + std::string(source),
                     composed->result);
            } else {
                note(out.replaced, std::string(source), "");
            }
            last_source = {};
            continue;
        }
        last_start = out.text.size();
        last_source = source;
        // The code page has the non-breaking space and the soft hyphen, and still they are
        // replaced; what else it has is kept without a look at the table.
        const bool kept = *c < 0x80 || (*c != U'\u00A0' && *c != U'\u00AD' && has_cp1251_byte(*c));
        const auto form = kept ? std::nullopt : near_form(*c);
        if (form) {
            out.text += *form;
            note(out.replaced, std::string(source), *form);
        } else if (has_cp1251_byte(*c)) {
            out.text += source;
        } else {
            out.text += source;
            note(out.lacking, *c);
        }
    }
    return out;
}

}  // namespace ct::tool
