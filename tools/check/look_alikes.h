#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ct::tool {

// A word of Latin and Cyrillic letters both, such as «мoсквa» with a Latin o and a: it looks
// like one script, but the trainer compares answers exactly, and what a student types in that
// script never matches it.
struct MixedWord {
    std::string word;     // UTF-8, as written
    std::string folded;   // in its own script; empty when that is not clear
    std::string letters;  // the letters of the other script in it, for a message: "o, a"
    bool latin_among_cyrillic = true;
    // "++" or "#" after Cyrillic look-alikes alone: the name of a programming language («с++»),
    // which is Latin.
    std::string mark;
};

// The mixed words of `utf8`, each once, in the order of first appearance. A word's own script is
// the one of most of its letters, and it folds only when every letter of the other one has a
// look-alike there (Latin o for Cyrillic о, Cyrillic с for Latin c). Cyrillic look-alikes alone
// before "++" or "#" are the name of a programming language, and fold to Latin.
std::vector<MixedWord> mixed_words(std::string_view utf8);

// `utf8` with every mixed word that folds written in its own script.
std::string fold_mixed_words(std::string_view utf8);

// "в слове «мoсквa» латинские буквы o, a среди кириллических", for a message.
std::string mixed_word_text(const MixedWord& w);

}  // namespace ct::tool
