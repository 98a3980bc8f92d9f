#include "core/json_reader.h"

#include <charconv>
#include <cmath>
#include <vector>

#include "core/utf8.h"

namespace ct {
namespace {

bool blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool digit(char c) { return c >= '0' && c <= '9'; }

int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

class Reader {
  public:
    Reader(std::string_view text, JsonEvents& events) : t(text), n(text.size()), e(events) {}

    JsonStop run() {
        enum class Next { Value, Key, AfterValue } next = Next::Value;
        std::vector<char> open;  // 'o' an object, 'a' an array
        for (;;) {
            skip_blanks();
            if (i == n && !(next == Next::AfterValue && open.empty()))
                return {JsonFault::EndOfInput, n};
            if (next == Next::Key) {
                if (t[i] != '"') return {JsonFault::Unexpected, i};
                if (!text_value(m_text)) return m_stop;
                if (!e.key(m_text)) return {JsonFault::Stopped, i};
                skip_blanks();
                if (i == n) return {JsonFault::EndOfInput, n};
                if (t[i] != ':') return {JsonFault::Unexpected, i};
                ++i;
                next = Next::Value;
                continue;
            }
            if (next == Next::AfterValue) {
                if (open.empty()) {
                    if (i != n) return {JsonFault::Unexpected, i};
                    return {};
                }
                const char c = t[i];
                const bool object = open.back() == 'o';
                if (c == ',') {
                    ++i;
                    next = object ? Next::Key : Next::Value;
                } else if (c == (object ? '}' : ']')) {
                    ++i;
                    open.pop_back();
                    if (!(object ? e.end_object() : e.end_array())) return {JsonFault::Stopped, i};
                } else {
                    return {JsonFault::Unexpected, i};
                }
                continue;
            }
            // A value.
            const char c = t[i];
            next = Next::AfterValue;
            if (c == '{' || c == '[') {
                const bool object = c == '{';
                ++i;
                if (!(object ? e.start_object() : e.start_array())) return {JsonFault::Stopped, i};
                skip_blanks();
                if (i == n) return {JsonFault::EndOfInput, n};
                if (t[i] == (object ? '}' : ']')) {
                    ++i;
                    if (!(object ? e.end_object() : e.end_array())) return {JsonFault::Stopped, i};
                    continue;
                }
                open.push_back(object ? 'o' : 'a');
                next = object ? Next::Key : Next::Value;
            } else if (c == '"') {
                if (!text_value(m_text)) return m_stop;
                if (!e.string(m_text)) return {JsonFault::Stopped, i};
            } else if (c == 't' || c == 'f' || c == 'n') {
                const std::string_view word = c == 't' ? "true" : c == 'f' ? "false" : "null";
                const std::string_view here = t.substr(i, word.size());
                if (here != word) {
                    const bool cut = here.size() < word.size() && word.starts_with(here);
                    return {cut ? JsonFault::EndOfInput : JsonFault::BadLiteral, cut ? n : i};
                }
                i += word.size();
                const bool ok = c == 'n' ? e.null() : e.boolean(c == 't');
                if (!ok) return {JsonFault::Stopped, i};
            } else if (c == '-' || digit(c)) {
                if (!number()) return m_stop;
            } else {
                return {JsonFault::Unexpected, i};
            }
        }
    }

  private:
    void skip_blanks() {
        while (i < n && blank(t[i])) ++i;
    }
    bool stop(JsonFault fault, std::size_t at) {
        m_stop = {fault, at};
        return false;
    }

    // The string that starts at i (its opening quote), unescaped into `out`.
    bool text_value(std::string& out) {
        out.clear();
        ++i;
        for (;;) {
            const std::size_t run = i;
            while (i < n) {
                const auto c = static_cast<unsigned char>(t[i]);
                if (c == '"' || c == '\\' || c < 0x20 || c >= 0x80) break;
                ++i;
            }
            out.append(t.substr(run, i - run));
            if (i == n) return stop(JsonFault::EndOfInput, n);
            const auto c = static_cast<unsigned char>(t[i]);
            if (c == '"') {
                ++i;
                return true;
            }
            if (c < 0x20) return stop(JsonFault::ControlCharacter, i);
            if (c >= 0x80) {
                const std::size_t start = i;
                if (!next_code_point(t, i)) return stop(JsonFault::BrokenUtf8, start);
                out.append(t.substr(start, i - start));
                continue;
            }
            if (!escape(out)) return false;
        }
    }

    bool escape(std::string& out) {
        const std::size_t at = i;
        if (++i == n) return stop(JsonFault::EndOfInput, n);
        const char c = t[i++];
        switch (c) {
            case '"':
            case '\\':
            case '/':
                out += c;
                return true;
            case 'b':
                out += '\b';
                return true;
            case 'f':
                out += '\f';
                return true;
            case 'n':
                out += '\n';
                return true;
            case 'r':
                out += '\r';
                return true;
            case 't':
                out += '\t';
                return true;
            case 'u':
                break;
            default:
                return stop(JsonFault::BadEscape, at);
        }
        char32_t unit = 0;
        if (!four_hex(unit)) return false;
        if (unit >= 0xDC00 && unit <= 0xDFFF) return stop(JsonFault::BadEscape, at);
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            // A high surrogate is one half: the low one must follow as \uDC00..\uDFFF.
            if (i < n && t[i] != '\\') return stop(JsonFault::BadEscape, at);
            if (i + 1 >= n) return stop(JsonFault::EndOfInput, n);
            if (t[i + 1] != 'u') return stop(JsonFault::BadEscape, at);
            i += 2;
            char32_t low = 0;
            if (!four_hex(low)) return false;
            if (low < 0xDC00 || low > 0xDFFF) return stop(JsonFault::BadEscape, at);
            unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
        }
        append_utf8(out, unit);
        return true;
    }

    bool four_hex(char32_t& unit) {
        for (int k = 0; k < 4; ++k, ++i) {
            if (i == n) return stop(JsonFault::EndOfInput, n);
            const int v = hex_value(t[i]);
            if (v < 0) return stop(JsonFault::BadEscape, i);
            unit = unit * 16 + static_cast<char32_t>(v);
        }
        return true;
    }

    // -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?
    bool number() {
        const std::size_t start = i;
        const bool negative = t[i] == '-';
        if (negative) ++i;
        const auto digits = [&] {
            const std::size_t from = i;
            while (i < n && digit(t[i])) ++i;
            return i > from;
        };
        const auto end_or_bad = [&] {
            return stop(i == n ? JsonFault::EndOfInput : JsonFault::BadNumber, i == n ? n : i);
        };
        if (i == n || !digit(t[i])) return end_or_bad();
        if (t[i] == '0') {
            ++i;
        } else {
            digits();
        }
        bool whole = true;
        if (i < n && t[i] == '.') {
            ++i;
            whole = false;
            if (!digits()) return end_or_bad();
        }
        if (i < n && (t[i] == 'e' || t[i] == 'E')) {
            ++i;
            whole = false;
            if (i < n && (t[i] == '+' || t[i] == '-')) ++i;
            if (!digits()) return end_or_bad();
        }
        const char* first = t.data() + start;
        const char* last = t.data() + i;
        if (whole) {
            if (negative) {
                std::int64_t v = 0;
                if (std::from_chars(first, last, v).ec == std::errc()) {
                    if (!e.number_integer(v)) return stop(JsonFault::Stopped, i);
                    return true;
                }
            } else {
                std::uint64_t v = 0;
                if (std::from_chars(first, last, v).ec == std::errc()) {
                    if (!e.number_unsigned(v)) return stop(JsonFault::Stopped, i);
                    return true;
                }
            }
        }
        // A fraction, or a whole number beyond 64 bits, as the nearest double.
        double v = 0;
        const auto [end, ec] = std::from_chars(first, last, v);
        // Too small for a double is 0, as strtod has it; too large is no number.
        const std::string_view written(first, static_cast<std::size_t>(last - first));
        const auto exponent = written.find_first_of("eE");
        const bool tiny = ec == std::errc::result_out_of_range && exponent != written.npos &&
                          exponent + 1 < written.size() && written[exponent + 1] == '-';
        if (tiny) {
            v = 0;
        } else if (ec != std::errc() || end != last || !std::isfinite(v)) {
            return stop(JsonFault::BadNumber, start);
        }
        if (!e.number_float(v)) return stop(JsonFault::Stopped, i);
        return true;
    }

    std::string_view t;
    std::size_t n;
    JsonEvents& e;
    std::size_t i = 0;
    std::string m_text;
    JsonStop m_stop;
};

}  // namespace

JsonStop read_json(std::string_view text, JsonEvents& events) { return Reader(text, events).run(); }

}  // namespace ct
