#include "tools/source/source_limits.h"

#include "core/utf8.h"

namespace ct::tool {
namespace {

bool bare_key_char(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-';
}

// Walks the text as TOML's lexer would, far enough to tell strings and comments from the rest,
// and counts the dots of each run of key parts: bare parts, quoted parts and blanks between them.
class KeyScan {
  public:
    explicit KeyScan(std::string_view text) : m_text(text) {}

    std::optional<SourcePos> deepest_key() {
        while (m_i < m_text.size()) {
            const char c = m_text[m_i];
            if (c == '#') {
                end_run();
                skip_to_line_end();
            } else if (starts("\"\"\"") || starts("'''")) {
                end_run();
                skip_multiline(m_text.substr(m_i, 3));
            } else if (c == '"' || c == '\'') {
                start_run();
                skip_string(c);
            } else if (c == '.') {
                start_run();
                if (++m_dots >= kMaxKeyParts) return m_run_start;
                advance();
            } else if (bare_key_char(c) || c == ' ' || c == '\t') {
                if (c != ' ' && c != '\t') start_run();
                advance();
            } else {
                end_run();
                advance();
            }
        }
        return std::nullopt;
    }

  private:
    bool starts(std::string_view s) const { return m_text.substr(m_i, s.size()) == s; }

    void advance() {
        if (m_text[m_i] == '\n') {
            ++m_pos.line;
            m_pos.column = 1;
        } else if (!is_continuation(m_text[m_i])) {
            ++m_pos.column;
        }
        ++m_i;
    }

    void start_run() {
        if (!m_in_run) m_run_start = m_pos;
        m_in_run = true;
    }
    void end_run() {
        m_in_run = false;
        m_dots = 0;
    }

    void skip_to_line_end() {
        while (m_i < m_text.size() && m_text[m_i] != '\n') advance();
    }

    // A one-line string; a line end closes it, since TOML allows none inside.
    void skip_string(char quote) {
        advance();
        while (m_i < m_text.size() && m_text[m_i] != quote && m_text[m_i] != '\n') {
            if (quote == '"' && m_text[m_i] == '\\' && m_i + 1 < m_text.size()) advance();
            advance();
        }
        if (m_i < m_text.size() && m_text[m_i] == quote) advance();
    }

    void skip_multiline(std::string_view quotes) {
        for (int k = 0; k < 3; ++k) advance();
        while (m_i < m_text.size() && !starts(quotes)) {
            if (quotes[0] == '"' && m_text[m_i] == '\\' && m_i + 1 < m_text.size()) advance();
            advance();
        }
        for (int k = 0; k < 3 && m_i < m_text.size(); ++k) advance();
    }

    std::string_view m_text;
    std::size_t m_i = 0;
    SourcePos m_pos{1, 1};
    SourcePos m_run_start{1, 1};
    bool m_in_run = false;
    int m_dots = 0;
};

}  // namespace

std::optional<Refusal> refusal_before_parsing(std::string_view text) {
    if (text.size() > kMaxSourceBytes) {
        return Refusal{{1, 1},
                       "исходник длиннее " + std::to_string(kMaxSourceBytes / 1024) +
                           " КиБ, а исходник настоящего теста во много раз меньше; "
                           "такой файл не читается"};
    }
    if (const auto at = KeyScan(text).deepest_key()) {
        return Refusal{*at, "ключ или заголовок таблицы из более чем " +
                                std::to_string(kMaxKeyParts) +
                                " частей через точку: в исходнике ключи из одной части "
                                "(minutes, slot, [[question]]…); файл не читается"};
    }
    return std::nullopt;
}

}  // namespace ct::tool
