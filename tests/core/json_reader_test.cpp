// The JSON reader: what RFC 8259 allows comes through as values, and every other text stops at the
// byte where it goes wrong, with the kind of fault, whatever its depth.

#include "core/json_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ct::JsonFault;

// The values as one line of text: "{ k:a 1 -2 0.5 "x" }".
struct Trace : ct::JsonEvents {
    std::string said;
    bool null() override { return said += "null ", true; }
    bool boolean(bool v) override { return said += v ? "true " : "false ", true; }
    bool number_integer(std::int64_t v) override { return said += std::to_string(v) + " ", true; }
    bool number_unsigned(std::uint64_t v) override {
        return said += "+" + std::to_string(v) + " ", true;
    }
    bool number_float(double v) override { return said += "f" + std::to_string(v) + " ", true; }
    bool string(std::string& v) override { return said += "\"" + v + "\" ", true; }
    bool key(std::string& v) override { return said += "k:" + v + " ", true; }
    bool start_object() override { return said += "{ ", true; }
    bool end_object() override { return said += "} ", true; }
    bool start_array() override { return said += "[ ", true; }
    bool end_array() override { return said += "] ", true; }
};

TEST(JsonReader, HandsOnEveryValueInOrder) {
    const struct {
        std::string text, said;
    } rows[] = {
        {R"( {"a": [1, -2, 0.5, 1e2, true, false, null], "b": {}} )",
         "{ k:a [ +1 -2 f0.500000 f100.000000 true false null ] k:b { } } "},
        {R"("\"\\\/\b\f\n\r\t")", "\"\"\\/\b\f\n\r\t\" "},
        {R"("\u0416\ud83d\ude00")", "\"Ж😀\" "},
        {"\"Ж\"", "\"Ж\" "},
        {"18446744073709551616", "f18446744073709551616.000000 "},
        {"-9223372036854775808", "-9223372036854775808 "},
        {"1e-400", "f0.000000 "},
        {"[]", "[ ] "},
    };
    for (const auto& row : rows) {
        Trace t;
        const auto stop = ct::read_json(row.text, t);
        EXPECT_EQ(stop.fault, JsonFault::None) << row.text << " at " << stop.offset;
        EXPECT_EQ(t.said, row.said) << row.text;
    }
}

TEST(JsonReader, StopsWhereTheTextGoesWrong) {
    const struct {
        std::string text;
        JsonFault fault;
        std::size_t offset;
    } rows[] = {
        {"", JsonFault::EndOfInput, 0},
        {"  \n", JsonFault::EndOfInput, 3},
        {"{\"a\": [1, 2", JsonFault::EndOfInput, 11},
        {"\"abc", JsonFault::EndOfInput, 4},
        {"tru", JsonFault::EndOfInput, 3},
        {"{\"a\" 1}", JsonFault::Unexpected, 5},
        {"[1,]", JsonFault::Unexpected, 3},
        {"{\"a\":1,}", JsonFault::Unexpected, 7},
        {"[1] x", JsonFault::Unexpected, 4},
        {"{1: 2}", JsonFault::Unexpected, 1},
        {"[01]", JsonFault::Unexpected, 2},
        {"[-]", JsonFault::BadNumber, 2},
        {"[1.]", JsonFault::BadNumber, 3},
        {"[1e400]", JsonFault::BadNumber, 1},
        {"[nul]", JsonFault::BadLiteral, 1},
        {"[True]", JsonFault::Unexpected, 1},
        {"\"a\tb\"", JsonFault::ControlCharacter, 2},
        {"\"\xC0\xAF\"", JsonFault::BrokenUtf8, 1},
        {"\"\xED\xA0\x80\"", JsonFault::BrokenUtf8, 1},
        {"\"\\x\"", JsonFault::BadEscape, 1},
        {"\"\\ud800\"", JsonFault::BadEscape, 1},
        {"\"\\udc00\"", JsonFault::BadEscape, 1},
        {"\"\\u12g4\"", JsonFault::BadEscape, 5},
    };
    for (const auto& row : rows) {
        Trace t;
        const auto stop = ct::read_json(row.text, t);
        EXPECT_EQ(stop.fault, row.fault) << row.text;
        EXPECT_EQ(stop.offset, row.offset) << row.text;
    }
}

// A string is scanned several bytes at a time: whatever byte ends its plain run, and wherever
// that byte falls against those steps (or the text's end), the reading is the one byte by byte.
TEST(JsonReader, EndsAPlainRunAtAnyPlace) {
    const struct {
        std::string inserted, said;  // `said` empty: the reading stops at the inserted bytes
        JsonFault fault;
    } kinds[] = {
        {"\\n", "\n", JsonFault::None},
        {"\\u0416", "Ж", JsonFault::None},
        {"Ж", "Ж", JsonFault::None},
        {"\xF0\x9F\x98\x80", "😀", JsonFault::None},
        {"\x01", "", JsonFault::ControlCharacter},
        {"\x7F", "\x7F", JsonFault::None},
        {"\xC0\xAF", "", JsonFault::BrokenUtf8},
        {"\xD0", "", JsonFault::BrokenUtf8},  // a lead byte before the closing quote
        {"\\q", "", JsonFault::BadEscape},
    };
    for (const auto& kind : kinds) {
        for (std::size_t before = 0; before < 20; ++before) {
            const std::string plain(before, 'a');
            for (const bool closed : {true, false}) {
                const std::string text = "\"" + plain + kind.inserted + (closed ? "\"" : "");
                SCOPED_TRACE(text);
                Trace t;
                const auto stop = ct::read_json(text, t);
                if (kind.fault != JsonFault::None) {
                    EXPECT_EQ(stop.fault, kind.fault);
                    EXPECT_EQ(stop.offset, 1 + before);
                } else if (!closed) {
                    EXPECT_EQ(stop.fault, JsonFault::EndOfInput);
                    EXPECT_EQ(stop.offset, text.size());
                } else {
                    EXPECT_EQ(stop.fault, JsonFault::None);
                    EXPECT_EQ(t.said, "\"" + plain + kind.said + "\" ");
                }
            }
        }
    }
}

// Whole numbers short enough are read digit by digit, longer ones as before; both ways agree at
// the border, and a key with an escape is handed on unescaped.
TEST(JsonReader, ReadsWholeNumbersOfEveryLength) {
    const struct {
        std::string text, said;
    } rows[] = {
        {"[-0, 0, 7, -7]", "[ 0 +0 +7 -7 ] "},
        {"999999999999999999", "+999999999999999999 "},
        {"-999999999999999999", "-999999999999999999 "},
        {"9999999999999999999", "+9999999999999999999 "},
        {"-9223372036854775807", "-9223372036854775807 "},
        {"18446744073709551615", "+18446744073709551615 "},
        {"-9223372036854775809", "f-9223372036854775808.000000 "},
        {"{\"sl\\u006ft\": 1}", "{ k:slot +1 } "},
    };
    for (const auto& row : rows) {
        Trace t;
        const auto stop = ct::read_json(row.text, t);
        EXPECT_EQ(stop.fault, JsonFault::None) << row.text << " at " << stop.offset;
        EXPECT_EQ(t.said, row.said) << row.text;
    }
}

// A million brackets deep is a list of its own, not a million calls on the stack.
TEST(JsonReader, HoldsAnyDepth) {
    const std::string deep = std::string(1'000'000, '[') + std::string(1'000'000, ']');
    struct Count : ct::JsonEvents {
        std::size_t opened = 0;
        bool null() override { return true; }
        bool boolean(bool) override { return true; }
        bool number_integer(std::int64_t) override { return true; }
        bool number_unsigned(std::uint64_t) override { return true; }
        bool number_float(double) override { return true; }
        bool string(std::string&) override { return true; }
        bool key(std::string&) override { return true; }
        bool start_object() override { return true; }
        bool end_object() override { return true; }
        bool start_array() override { return ++opened, true; }
        bool end_array() override { return true; }
    } count;
    EXPECT_EQ(ct::read_json(deep, count).fault, JsonFault::None);
    EXPECT_EQ(count.opened, 1'000'000u);
    EXPECT_EQ(ct::read_json(deep.substr(0, 1'500'000), count).fault, JsonFault::EndOfInput);
}

}  // namespace
