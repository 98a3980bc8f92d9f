#include "bank.h"

#include <cstdint>

#include "html_text.h"

namespace ct::tool {

std::string question_label(const BankQuestion& q, int number) {
    // Moodle names a question without a name by its text.
    const std::string& title = q.name.empty() ? q.text : q.name;
    std::string label = "№" + std::to_string(number);
    if (title.empty()) return label;
    constexpr std::size_t kTitleCharacters = 40;
    std::size_t end = 0, characters = 0;
    while (end < title.size() && characters < kTitleCharacters) {
        ++end;
        while (end < title.size() && (static_cast<unsigned char>(title[end]) & 0xC0) == 0x80) ++end;
        ++characters;
    }
    return label + " «" + title.substr(0, end) + (end < title.size() ? "…»" : "»");
}

void note_conversion(const PlainText& p, const BankQuestion& q, int number, const std::string& what,
                     const std::string& file, Report& report) {
    const int line = std::max(q.at.line, 1), column = std::max(q.at.column, 1);
    const std::string who = "вопрос " + question_label(q, number) + ": ";
    if (!p.dropped_tags.empty())
        report.warning(file, line, column,
                       who + "из " + what + " убрана разметка " + tag_list(p.dropped_tags) +
                           ": в тесте текст без оформления");
    if (p.joined_lines)
        report.warning(file, line, column,
                       who + "переводы строк " + what +
                           " заменены пробелами: строку тест разрывает только перед «1)»–«6)»");
}

// The place of the first byte that is not UTF-8, or nothing.
std::optional<SourcePos> first_broken_utf8(std::string_view s) {
    SourcePos at{1, 1};
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        const std::size_t n = b < 0x80         ? 1
                              : (b >> 5) == 6  ? 2
                              : (b >> 4) == 14 ? 3
                              : (b >> 3) == 30 ? 4
                                               : 0;
        if (n == 0 || i + n > s.size()) return at;
        std::uint32_t c = n == 1 ? b : b & (0x7F >> n);
        for (std::size_t k = 1; k < n; ++k) {
            const auto next = static_cast<unsigned char>(s[i + k]);
            if ((next & 0xC0) != 0x80) return at;
            c = (c << 6) | (next & 0x3F);
        }
        static constexpr std::uint32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
        if (c < kLeast[n] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return at;
        if (b == '\n') {
            ++at.line;
            at.column = 1;
        } else {
            ++at.column;
        }
        i += n;
    }
    return std::nullopt;
}

}  // namespace ct::tool
