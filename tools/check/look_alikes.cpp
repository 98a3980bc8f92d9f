#include "tools/check/look_alikes.h"

#include <algorithm>
#include <optional>

#include "core/utf8.h"

namespace ct::tool {
namespace {

// Latin letters and the Cyrillic ones that look the same in every common face.
struct Pair {
    char latin;
    char32_t cyrillic;
};
constexpr Pair kLookAlikes[] = {
    {'a', U'а'}, {'c', U'с'}, {'e', U'е'}, {'o', U'о'}, {'p', U'р'}, {'x', U'х'},
    {'y', U'у'}, {'A', U'А'}, {'B', U'В'}, {'C', U'С'}, {'E', U'Е'}, {'H', U'Н'},
    {'K', U'К'}, {'M', U'М'}, {'O', U'О'}, {'P', U'Р'}, {'T', U'Т'}, {'X', U'Х'},
};

bool is_latin(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool is_cyrillic(char32_t c) { return c >= 0x400 && c <= 0x4FF; }

std::optional<char32_t> other_script(char32_t c) {
    for (const Pair& p : kLookAlikes) {
        if (c == static_cast<char32_t>(p.latin)) return p.cyrillic;
        if (c == p.cyrillic) return static_cast<char32_t>(p.latin);
    }
    return std::nullopt;
}

// The word of letters that starts at `from`, as its characters; `end` set past it.
std::vector<char32_t> word_at(std::string_view text, std::size_t from, std::size_t& end) {
    std::vector<char32_t> word;
    std::size_t i = from;
    while (i < text.size()) {
        std::size_t next = i;
        const auto c = next_code_point(text, next);
        if (!c || (!is_latin(*c) && !is_cyrillic(*c))) break;
        word.push_back(*c);
        i = next;
    }
    end = i;
    return word;
}

// The marks after a letter that make the name of a programming language, written in Latin
// letters: C++, C#.
constexpr std::string_view kLanguageMarks[] = {"++", "#"};

std::optional<MixedWord> mixed(const std::vector<char32_t>& word, std::string_view after) {
    const auto latin = std::count_if(word.begin(), word.end(), is_latin);
    const auto cyrillic = static_cast<std::ptrdiff_t>(word.size()) - latin;
    MixedWord w;
    for (const std::string_view mark : kLanguageMarks) {
        if (latin == 0 && after.starts_with(mark)) w.mark = mark;
    }
    if ((latin == 0 && w.mark.empty()) || cyrillic == 0) return std::nullopt;
    w.latin_among_cyrillic = w.mark.empty() && cyrillic >= latin;
    const auto foreign = [&](char32_t c) {
        return w.latin_among_cyrillic ? is_latin(c) : is_cyrillic(c);
    };
    bool folds = cyrillic != latin || !w.mark.empty();
    std::string folded, letters;
    std::vector<char32_t> named;
    for (const char32_t c : word) {
        append_utf8(w.word, c);
        if (!foreign(c)) {
            append_utf8(folded, c);
            continue;
        }
        const auto look = other_script(c);
        folds = folds && look.has_value();
        if (look) append_utf8(folded, *look);
        if (std::find(named.begin(), named.end(), c) == named.end()) {
            named.push_back(c);
            if (!w.letters.empty()) w.letters += ", ";
            append_utf8(w.letters, c);
        }
    }
    if (folds) w.folded = folded;
    return w;
}

}  // namespace

std::vector<MixedWord> mixed_words(std::string_view utf8) {
    std::vector<MixedWord> out;
    for (std::size_t i = 0; i < utf8.size();) {
        std::size_t end = i;
        const auto word = word_at(utf8, i, end);
        if (word.empty()) {
            next_code_point(utf8, i);
            continue;
        }
        i = end;
        auto w = mixed(word, utf8.substr(i));
        if (w && std::none_of(out.begin(), out.end(),
                              [&](const MixedWord& o) { return o.word == w->word; }))
            out.push_back(std::move(*w));
    }
    return out;
}

std::string fold_mixed_words(std::string_view utf8) {
    std::string out;
    for (std::size_t i = 0; i < utf8.size();) {
        std::size_t end = i;
        const auto word = word_at(utf8, i, end);
        if (word.empty()) {
            const std::size_t start = i;
            next_code_point(utf8, i);
            out.append(utf8.substr(start, i - start));
            continue;
        }
        const auto w = mixed(word, utf8.substr(end));
        out += w && !w->folded.empty() ? w->folded : std::string(utf8.substr(i, end - i));
        i = end;
    }
    return out;
}

std::string mixed_word_text(const MixedWord& w) {
    const bool one = w.letters.find(',') == std::string::npos;
    if (!w.mark.empty())
        return "в «" + w.word + w.mark + "» " +
               (one ? "кириллическая буква " : "кириллические буквы ") + w.letters +
               ", а имя языка программирования пишут латиницей";
    return "в слове «" + w.word + "» " +
           (w.latin_among_cyrillic ? (one ? "латинская буква " : "латинские буквы ")
                                   : (one ? "кириллическая буква " : "кириллические буквы ")) +
           w.letters + " среди " + (w.latin_among_cyrillic ? "кириллических" : "латинских");
}

}  // namespace ct::tool
