#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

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

}  // namespace ct
