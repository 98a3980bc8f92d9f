#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ct::tool {

// The nearest form Windows-1251 has of a character it lacks (é → "e", ß → "ss", ² → "^2",
// ≤ → "<="), and of the few it has that misbehave in a test: a non-breaking space never matches
// the blank a student types, a soft hyphen is invisible. Nothing when there is no fair one
// (Greek letters, CJK, emoji); an empty form drops the character (a zero-width space).
std::optional<std::string_view> near_form(char32_t c);

// The word a teacher writes for a sign that has no near form, where there is one: "лямбда" for
// λ, "корень" for √.
std::optional<std::string_view> word_for(char32_t c);

struct NearReplacement {
    std::string from;  // UTF-8: one character, or a letter with its combining mark
    std::string to;

    bool operator==(const NearReplacement&) const = default;
};

struct NearText {
    std::string text;  // UTF-8, every character with a near form replaced by it
    // Each replacement once, in the order of first appearance.
    std::vector<NearReplacement> replaced;
    // Each character that has neither a Windows-1251 byte nor a near form, in the order of first
    // appearance; it stays in `text` as it was. Broken UTF-8 is U+FFFD here and in `text`.
    std::vector<char32_t> lacking;
};

// `utf8` with the near form of every character that needs one. A letter followed by a
// combining mark becomes the precomposed letter where Windows-1251 has it (е + U+0308 → ё,
// и + U+0306 → й); any other combining mark, a stress mark above all, is dropped.
NearText to_near_forms(std::string_view utf8);

}  // namespace ct::tool
