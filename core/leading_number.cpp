#include "core/leading_number.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace ct {
namespace {

bool skipped(char c) { return c == ' ' || c == '\t' || c == '\n'; }

// The characters of the text that are not skipped, read one at a time.
class Cursor {
  public:
    explicit Cursor(std::string_view text) : m_text(text) { settle(); }
    char peek() const { return m_i < m_text.size() ? m_text[m_i] : '\0'; }
    void take() {
        ++m_i;
        settle();
    }

  private:
    void settle() {
        while (m_i < m_text.size() && skipped(m_text[m_i])) ++m_i;
    }
    std::string_view m_text;
    std::size_t m_i = 0;
};

bool is_digit(char c) { return c >= '0' && c <= '9'; }

int digit_value(char c, int base) {
    int v = -1;
    if (is_digit(c)) v = c - '0';
    if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
    if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
    return v >= 0 && v < base ? v : -1;
}

double radix_number(Cursor& cur, int base) {
    double value = 0;
    for (int d; (d = digit_value(cur.peek(), base)) >= 0; cur.take()) value = value * base + d;
    return value;
}

// Whether a gathered number that a double cannot hold is below its range rather than above:
// "0.000…1" with no exponent underflows as surely as "1e-400".
bool too_small(std::string_view number) {
    long long power = 0;  // the value lies in [10^(power-1), 10^power) before the exponent
    bool significant = false, fraction = false;
    std::size_t i = 0;
    for (; i < number.size() && number[i] != 'e'; ++i) {
        const char c = number[i];
        if (c == '.') {
            fraction = true;
        } else if (is_digit(c) && !fraction && (significant || c != '0')) {
            significant = true;
            ++power;
        } else if (is_digit(c) && fraction && !significant) {
            if (c == '0') --power;
            significant = c != '0';
        }
    }
    long long exponent = 0;
    const bool negative = i + 1 < number.size() && number[i + 1] == '-';
    for (; i < number.size(); ++i) {
        if (is_digit(number[i])) exponent = std::min(exponent * 10 + (number[i] - '0'), 1LL << 40);
    }
    return power + (negative ? -exponent : exponent) <= 0;
}

}  // namespace

double leading_number(std::string_view text) {
    Cursor cur(text);
    if (cur.peek() == '&') {
        cur.take();
        const char kind = cur.peek();
        if (kind == 'H' || kind == 'h') return cur.take(), radix_number(cur, 16);
        if (kind == 'O' || kind == 'o') return cur.take(), radix_number(cur, 8);
        return 0;
    }
    // The number is gathered without the skipped characters, then converted in one go.
    std::string number;
    if (cur.peek() == '+' || cur.peek() == '-') {
        number += cur.peek();
        cur.take();
    }
    bool digits = false;
    for (; is_digit(cur.peek()); cur.take()) number += cur.peek(), digits = true;
    if (cur.peek() == '.') {
        number += '.';
        cur.take();
        for (; is_digit(cur.peek()); cur.take()) number += cur.peek(), digits = true;
    }
    if (!digits) return 0;
    const char e = cur.peek();
    if (e == 'E' || e == 'e' || e == 'D' || e == 'd') {
        std::string exponent = "e";
        cur.take();
        if (cur.peek() == '+' || cur.peek() == '-') {
            exponent += cur.peek();
            cur.take();
        }
        bool exp_digits = false;
        for (; is_digit(cur.peek()); cur.take()) exponent += cur.peek(), exp_digits = true;
        if (exp_digits) number += exponent;
    }
    const char* first = number.data();
    if (*first == '+') ++first;
    double value = 0;
    const auto [end, ec] = std::from_chars(first, number.data() + number.size(), value);
    if (ec == std::errc::result_out_of_range) {
        // from_chars leaves the value alone on overflow; an overflowing text reads as its sign
        // times infinity and an underflowing one as zero.
        const bool negative = number[0] == '-';
        return too_small(number) ? 0.0 : (negative ? -HUGE_VAL : HUGE_VAL);
    }
    (void)end;
    return value;
}

std::string decimal_text(double value) {
    if (value == 0) return "0";  // also -0
    // An overflowing text reads as infinity; the largest double, written out, reads so again.
    if (std::isinf(value)) value = std::copysign(std::numeric_limits<double>::max(), value);
    // to_chars, unlike printf, never writes the locale's decimal comma.
    char buf[64];
    const bool whole = std::fabs(value) < 1e15 && value == std::trunc(value);
    const auto res =
        whole ? std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, 0)
              : std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 15);
    return std::string(buf, res.ptr);
}

}  // namespace ct
