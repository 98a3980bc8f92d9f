#pragma once

#include <bit>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "core/utf8.h"

namespace ct {

// A strict JSON reader (RFC 8259, UTF-8) that hands each value to a handler as it comes and
// builds no document: the report reads a hundred thousand attempt files, and the parse is most
// of its time. Nesting is kept on a list of its own, so no depth runs the stack out.
class JsonEvents {
  public:
    virtual ~JsonEvents() = default;
    // Each returns false to stop the reading.
    virtual bool null() = 0;
    virtual bool boolean(bool value) = 0;
    virtual bool number_integer(std::int64_t value) = 0;  // negative whole numbers
    virtual bool number_unsigned(std::uint64_t value) = 0;
    virtual bool number_float(double value) = 0;  // fractions, and whole numbers beyond 64 bits
    virtual bool string(std::string& value) = 0;  // may be moved from
    virtual bool key(std::string& name) = 0;
    virtual bool start_object() = 0;
    virtual bool end_object() = 0;
    virtual bool start_array() = 0;
    virtual bool end_array() = 0;
};

enum class JsonFault {
    None,
    Stopped,           // a handler returned false
    EndOfInput,        // the text ends before its value does (an empty text too)
    BrokenUtf8,        // a byte that is no UTF-8 inside a string
    ControlCharacter,  // an unescaped control character inside a string
    BadEscape,         // a backslash and what may not follow it, or a lone surrogate
    BadLiteral,        // a word other than true, false, null
    BadNumber,         // a number the grammar does not allow, or beyond a double
    Unexpected,        // a character that may not stand where it stands
};

struct JsonStop {
    JsonFault fault = JsonFault::None;
    std::size_t offset = 0;  // the byte where the reading stopped
};

JsonStop read_json(std::string_view text, JsonEvents& events);

// The same reading for a handler whose type is known where it is compiled: no call through a
// table for each value, and every string and key handed over as a view, into the text itself
// when it holds no escape, else into the reader's own buffer, valid until the next string or
// key. The handler has the members of JsonEvents, with string and key taking a
// std::string_view. A handler that knows the key it expects next may also have
// `std::size_t known_key(std::string_view rest)`: given the text after a key's opening quote, the
// length of that key when the text holds it there, plain ASCII without escapes and closed by its
// quote, which takes the key as read (as key() returning true would); else 0, and the key is read
// as any other. A handler that knows the layout of its files is spared scanning their keys.
template <typename Events>
JsonStop read_json_with(std::string_view text, Events& events);

namespace json_detail {

// A space, tab, line feed or carriage return, in one test.
inline bool blank(char c) {
    const auto b = static_cast<unsigned char>(c);
    return b <= ' ' &&
           ((std::uint64_t{1} << ' ' | 1 << '\t' | 1 << '\n' | 1 << '\r') >> b & 1) != 0;
}
inline bool digit(char c) { return c >= '0' && c <= '9'; }

// Whether the `size` bytes at `a` and at `b` are the same. With `size` known when compiling this
// is a load or two each (the last word overlapping the one before), where memcmp may stay a call.
inline bool same_bytes(const char* a, const char* b, std::size_t size) {
    const auto same = [a, b](std::size_t at, auto word) {
        decltype(word) x, y;
        std::memcpy(&x, a + at, sizeof x);
        std::memcpy(&y, b + at, sizeof y);
        return x == y;
    };
    if (size >= 8) {
        for (std::size_t k = 0; k + 8 < size; k += 8)
            if (!same(k, std::uint64_t{})) return false;
        return same(size - 8, std::uint64_t{});
    }
    if (size >= 4) return same(0, std::uint32_t{}) && same(size - 4, std::uint32_t{});
    if (size >= 2) return same(0, std::uint16_t{}) && same(size - 2, std::uint16_t{});
    return size == 0 || *a == *b;
}

inline int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Where the bytes from `at` that a string holds as they are, plain ASCII, end: at a quote, a
// backslash, a control character, a byte beyond ASCII, or the end of the text. Eight bytes are
// tested at once, which spares a branch on each byte of the keys and short values that make up
// most of a file.
inline std::size_t plain_end(std::string_view text, std::size_t at) {
    if constexpr (std::endian::native == std::endian::little) {
        constexpr std::uint64_t ones = 0x0101010101010101, highs = ones * 0x80;
        // The high bit of each byte below `below` (at most 0x80); a byte above the lowest one
        // marked may be marked wrongly, by the borrow, but the lowest is always right.
        const auto less = [](std::uint64_t x, std::uint64_t below) {
            return (x - ones * below) & ~x & highs;
        };
        while (text.size() - at >= 8) {
            std::uint64_t x;
            std::memcpy(&x, text.data() + at, 8);
            const std::uint64_t stops = less(x ^ (ones * '"'), 1) | less(x ^ (ones * '\\'), 1) |
                                        less(x, 0x20) | (x & highs);
            if (stops != 0) return at + static_cast<std::size_t>(std::countr_zero(stops) / 8);
            at += 8;
        }
    }
    for (; at < text.size(); ++at) {
        const auto c = static_cast<unsigned char>(text[at]);
        if (c == '"' || c == '\\' || c < 0x20 || c >= 0x80) break;
    }
    return at;
}

// Whole numbers of up to this many digits fit 64 bits, with their sign, whatever the digits.
inline constexpr std::size_t kSafeDigits = 18;

template <typename Events>
class Reader {
  public:
    Reader(std::string_view text, Events& events) : t(text), n(text.size()), e(events) {}

    JsonStop run() {
        // The innermost open bracket in a local, 'o' an object, 'a' an array, 0 none; those
        // around it on a list.
        char innermost = 0;
        std::vector<char> outer;
        for (;;) {
            // A value.
            skip_blanks();
            if (i == n) return {JsonFault::EndOfInput, n};
            const char c = t[i];
            if (c == '"') {
                std::string_view value;
                if (!text_value(value)) return m_stop;
                if (!e.string(value)) return {JsonFault::Stopped, i};
            } else if (c == '-' || digit(c)) {
                if (!number()) return m_stop;
            } else if (c == '{' || c == '[') {
                const bool object = c == '{';
                ++i;
                if (!(object ? e.start_object() : e.start_array())) return {JsonFault::Stopped, i};
                skip_blanks();
                if (i == n) return {JsonFault::EndOfInput, n};
                if (t[i] == (object ? '}' : ']')) {
                    ++i;
                    if (!(object ? e.end_object() : e.end_array())) return {JsonFault::Stopped, i};
                } else {
                    if (innermost != 0) outer.push_back(innermost);
                    innermost = object ? 'o' : 'a';
                    if (object && !key()) return m_stop;
                    continue;
                }
            } else if (c == 't' || c == 'f' || c == 'n') {
                const std::size_t length = c == 'f' ? 5 : 4;
                const bool spelled = c == 't'   ? at_word("true")
                                     : c == 'f' ? at_word("false")
                                                : at_word("null");
                if (!spelled) {
                    const std::string_view word = c == 't' ? "true" : c == 'f' ? "false" : "null";
                    const std::string_view here = t.substr(i, word.size());
                    const bool cut = here.size() < word.size() && word.starts_with(here);
                    return {cut ? JsonFault::EndOfInput : JsonFault::BadLiteral, cut ? n : i};
                }
                i += length;
                const bool ok = c == 'n' ? e.null() : e.boolean(c == 't');
                if (!ok) return {JsonFault::Stopped, i};
            } else {
                return {JsonFault::Unexpected, i};
            }
            // After a value: the brackets it closes, up to the comma before the next value.
            for (;;) {
                skip_blanks();
                if (innermost == 0) {
                    if (i != n) return {JsonFault::Unexpected, i};
                    return {};
                }
                if (i == n) return {JsonFault::EndOfInput, n};
                const char after = t[i];
                const bool object = innermost == 'o';
                if (after == ',') {
                    ++i;
                    if (object && !key()) return m_stop;
                    break;
                }
                if (after != (object ? '}' : ']')) return {JsonFault::Unexpected, i};
                ++i;
                if (outer.empty()) {
                    innermost = 0;
                } else {
                    innermost = outer.back();
                    outer.pop_back();
                }
                if (!(object ? e.end_object() : e.end_array())) return {JsonFault::Stopped, i};
            }
        }
    }

  private:
    // A key of an object, and the colon after it.
    [[gnu::always_inline]] bool key() {
        skip_blanks();
        if (i == n) return stop(JsonFault::EndOfInput, n);
        if (t[i] != '"') return stop(JsonFault::Unexpected, i);
        if (!claimed_key()) {
            std::string_view name;
            if (!text_value(name)) return false;
            if (!e.key(name)) return stop(JsonFault::Stopped, i);
        }
        skip_blanks();
        if (i == n) return stop(JsonFault::EndOfInput, n);
        if (t[i] != ':') return stop(JsonFault::Unexpected, i);
        ++i;
        return true;
    }

    // Whether the handler took the key at i (its opening quote) as the one it expects; i past
    // its closing quote if so.
    bool claimed_key() {
        if constexpr (requires { e.known_key(t); }) {
            if (const std::size_t length = e.known_key(t.substr(i + 1))) {
                i += length + 2;
                return true;
            }
        }
        return false;
    }

    // The loops over bytes count in a local, which stays in a register.
    void skip_blanks() {
        std::size_t j = i;
        while (j < n && blank(t[j])) ++j;
        i = j;
    }
    // Whether the word stands at i; its length known when compiling, so the comparison is a load
    // or two.
    template <std::size_t N>
    bool at_word(const char (&word)[N]) const {
        return n - i >= N - 1 && same_bytes(t.data() + i, word, N - 1);
    }
    bool stop(JsonFault fault, std::size_t at) {
        m_stop = {fault, at};
        return false;
    }

    // Past the UTF-8 character at j, its lead byte at or above 0x80; false when it is broken,
    // and j left at its lead byte.
    bool character(std::size_t& j) const {
        // The two-byte characters (Cyrillic among them) need no more than this.
        const auto lead = static_cast<unsigned char>(t[j]);
        if (lead >= 0xC2 && lead <= 0xDF && j + 1 < n && is_continuation(t[j + 1])) {
            j += 2;
            return true;
        }
        std::size_t k = j;
        if (!next_code_point(t, k)) return false;
        j = k;
        return true;
    }

    // Past the bytes of a string that stand for themselves, plain ASCII and whole UTF-8
    // characters, to a quote, a backslash, a control character or the end of the text; false
    // at a broken character.
    bool verbatim(std::size_t& j) {
        for (;;) {
            j = plain_end(t, j);
            if (j == n || static_cast<unsigned char>(t[j]) < 0x80) return true;
            if (!character(j)) return stop(JsonFault::BrokenUtf8, j);
        }
    }

    // The string that starts at i (its opening quote), unescaped: a view of the text when it
    // holds no escape, else of m_buffer. Inlined where it is read, as are key() and number():
    // a call between them keeps the place in the text in memory rather than in a register.
    [[gnu::always_inline]] bool text_value(std::string_view& out) {
        const std::size_t first = i + 1;
        std::size_t j = first;
        if (!verbatim(j)) return false;
        if (j < n && t[j] == '"') {
            out = t.substr(first, j - first);
            i = j + 1;
            return true;
        }
        return escaped_text(first, j, out);
    }
    // The rest of that string from j, the first byte that does not stand for itself.
    bool escaped_text(std::size_t first, std::size_t j, std::string_view& out) {
        m_buffer.assign(t.substr(first, j - first));
        for (;;) {
            if (j == n) return stop(JsonFault::EndOfInput, n);
            const auto c = static_cast<unsigned char>(t[j]);
            if (c == '"') {
                i = j + 1;
                out = m_buffer;
                return true;
            }
            if (c < 0x20) return stop(JsonFault::ControlCharacter, j);
            i = j;
            if (!escape(m_buffer)) return false;
            j = i;
            const std::size_t run = j;
            if (!verbatim(j)) return false;
            m_buffer.append(t.substr(run, j - run));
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
    [[gnu::always_inline]] bool number() {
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
        const std::size_t first_digit = i;
        if (t[i] == '0') {
            ++i;
        } else {
            digits();
        }
        const std::size_t whole_end = i;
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
        if (whole && whole_end - first_digit <= kSafeDigits) {
            std::uint64_t v = 0;
            for (std::size_t k = first_digit; k < whole_end; ++k)
                v = v * 10 + static_cast<std::uint64_t>(t[k] - '0');
            const bool ok =
                negative ? e.number_integer(-static_cast<std::int64_t>(v)) : e.number_unsigned(v);
            if (!ok) return stop(JsonFault::Stopped, i);
            return true;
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
    Events& e;
    std::size_t i = 0;
    std::string m_buffer;
    JsonStop m_stop;
};

}  // namespace json_detail

template <typename Events>
JsonStop read_json_with(std::string_view text, Events& events) {
    return json_detail::Reader<Events>(text, events).run();
}

}  // namespace ct
