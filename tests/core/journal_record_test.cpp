// One journal file: the times in it, the entry written and read back, and files that are refused
// with the place of their fault.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "core/journal_record.h"
#include "core/wall_time.h"

namespace {

TEST(WallTime, WritesAndReadsTheLocalTimeWithItsOffset) {
    struct Row {
        ct::WallTime time;
        const char* text;
    };
    for (const Row& r : {Row{{0, 0}, "1970-01-01T00:00:00+00:00"},
                         Row{{1'798'000'000, 180}, "2026-12-23T07:26:40+03:00"},
                         Row{{1'798'000'000, -330}, "2026-12-22T22:56:40-05:30"},
                         Row{{-1, 0}, "1969-12-31T23:59:59+00:00"},
                         Row{{951'782'400, 0}, "2000-02-29T00:00:00+00:00"}}) {
        EXPECT_EQ(ct::iso_text(r.time), r.text);
        EXPECT_EQ(ct::parse_iso(r.text), r.time) << r.text;
    }
    for (const char* bad :
         {"", "2026-02-30T00:00:00+00:00", "2026-12-23T24:00:00+00:00", "2026-12-23T11:06:40Z",
          "2026-12-23 11:06:40+03:00", "2026-12-23T11:06:40+19:00", "2026-1a-23T11:06:40+03:00",
          "2026-12-23T11:06:40+03:00 "})
        EXPECT_FALSE(ct::parse_iso(bad)) << bad;
}

// Moments no clock gives still have one text: a year beyond four digits or below zero, an offset
// of a hundred hours or more, each side of where the digits stop fitting their places.
TEST(WallTime, WritesMomentsBeyondFourDigitYearsAndTwoDigitOffsets) {
    struct Row {
        ct::WallTime time;
        const char* text;
    };
    for (const Row& r :
         {Row{{253'402'300'799, 0}, "9999-12-31T23:59:59+00:00"},
          Row{{253'402'300'800, 0}, "10000-01-01T00:00:00+00:00"},
          Row{{253'402'300'799, 60}, "10000-01-01T00:59:59+01:00"},
          Row{{-62'167'219'200, 0}, "0000-01-01T00:00:00+00:00"},
          Row{{-62'167'219'201, 0}, "-001-12-31T23:59:59+00:00"},
          Row{{-62'167'219'200, -1}, "-001-12-31T23:59:00-00:01"},
          Row{{0, 5999}, "1970-01-05T03:59:00+99:59"}, Row{{0, 6000}, "1970-01-05T04:00:00+100:00"},
          Row{{0, -5999}, "1969-12-27T20:01:00-99:59"},
          Row{{0, -6000}, "1969-12-27T20:00:00-100:00"}, Row{{-1, -1}, "1969-12-31T23:58:59-00:01"},
          Row{{1'798'000'000, 99'999}, "2027-03-02T15:05:40+1666:39"}}) {
        EXPECT_EQ(ct::iso_text(r.time), r.text);
        char text[ct::kIsoTextSize];
        EXPECT_EQ(std::string(text, ct::iso_chars(r.time, text)), r.text);
    }
}

ct::JournalEntry sample() {
    ct::JournalEntry e;
    e.student = "Иванова Анна";
    e.test = "fizika.txt";
    e.test_sha256 = std::string(64, 'a');
    e.started = {1'798'000'000, 180};
    e.finished = {1'798'000'900, 180};
    e.ending = ct::Ending::TimeOut;
    e.time_limit_minutes = 15;
    e.points = 1;
    e.questions = {{0, true, true, "13", "13", 40},
                   {61, true, false, "пять", "пятьдесят", 7},
                   {62, false, false, "", "", 0}};
    return e;
}

void expect_same(const ct::JournalEntry& a, const ct::JournalEntry& b) {
    EXPECT_EQ(a.student, b.student);
    EXPECT_EQ(a.test, b.test);
    EXPECT_EQ(a.test_sha256, b.test_sha256);
    EXPECT_EQ(a.started, b.started);
    EXPECT_EQ(a.finished, b.finished);
    EXPECT_EQ(a.ending, b.ending);
    EXPECT_EQ(a.time_limit_minutes, b.time_limit_minutes);
    EXPECT_EQ(a.points, b.points);
    ASSERT_EQ(a.questions.size(), b.questions.size());
    for (std::size_t i = 0; i < a.questions.size(); ++i) {
        const auto &x = a.questions[i], &y = b.questions[i];
        EXPECT_EQ(std::tie(x.slot, x.answered, x.right, x.response, x.key, x.seconds),
                  std::tie(y.slot, y.answered, y.right, y.response, y.key, y.seconds));
    }
}

TEST(JournalRecord, ReadsBackWhatItWrote) {
    const std::string text = ct::journal_text(sample());
    EXPECT_NE(text.find("\"version\": 1"), std::string::npos);
    EXPECT_NE(text.find("\"label\":\"В2\""), std::string::npos) << "the slot's caption, unpadded";
    const auto reading = ct::read_journal_text(text);
    ASSERT_TRUE(reading.entry) << reading.error.what;
    expect_same(*reading.entry, sample());
}

TEST(JournalRecord, KeepsAnAttemptWhoseTypedTextIsNoUtf8) {
    ct::JournalEntry e = sample();
    e.questions[1].response = "\xEF\xF1";  // Windows-1251 bytes typed through a broken input
    const auto reading = ct::read_journal_text(ct::journal_text(e));
    ASSERT_TRUE(reading.entry);
    EXPECT_EQ(reading.entry->questions[1].response, "\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST(JournalRecord, FromTheAttemptListsTheLoadedSlotsOnly) {
    ct::Attempt a;
    a.testfile = "t.txt";
    a.time_limit = "всё";
    a.points = "1";
    a.questions[5] = {true, true, true, "2", "2", 9};
    a.questions[60].loaded = true;
    const ct::JournalEntry e = ct::journal_entry(a, "Пётр", "ab");
    ASSERT_EQ(e.questions.size(), 2u);
    EXPECT_EQ(e.questions[0].slot, 5);
    EXPECT_EQ(e.questions[1].slot, 60);
    EXPECT_FALSE(e.time_limit_minutes) << "a time line without a number sets no limit";
    EXPECT_EQ(e.points, 1);
}

TEST(JournalRecord, RefusesABrokenFileSayingWhere) {
    const std::string good = ct::journal_text(sample());
    const auto replaced = [&](std::string from, std::string to) {
        std::string t = good;
        t.replace(t.find(from), from.size(), to);
        return t;
    };
    struct Row {
        std::string name, text;
        int line;
        std::string where, what;
    };
    const Row rows[] = {
        {"empty", "", 1, "", "не JSON"},
        {"cut short", good.substr(0, good.size() / 2), 0, "", "не JSON"},
        {"not an object", "[1, 2]", 0, "", "не объект JSON"},
        {"another format", replaced("ctprep-attempt", "quiz"), 0, "/format", "не «"},
        {"a later version", replaced("\"version\": 1", "\"version\": 2"), 0, "/version",
         "более новой"},
        {"no student", replaced("\"student\"", "\"pupil\""), 0, "/student", "нет поля"},
        {"a time without offset", replaced("+03:00\",\n\t\"ending", "Z\",\n\t\"ending"), 0,
         "/finished", "не время"},
        {"unknown ending", replaced("time-out", "bell"), 0, "/ending", "не одно из"},
        {"slot out of range", replaced("\"slot\":61", "\"slot\":70"), 0, "/questions/1/slot",
         "вне пределов"},
        {"slot twice", replaced("\"slot\":61", "\"slot\":0"), 0, "/questions/1/slot", "дважды"},
        {"seconds below zero", replaced("\"seconds\":7", "\"seconds\":-7"), 0,
         "/questions/1/seconds", "вне пределов"},
        {"seconds as text", replaced("\"seconds\":7", "\"seconds\":\"7\""), 0,
         "/questions/1/seconds", "не целое число"},
        {"points beyond 70", replaced("\"points\": 1", "\"points\": 18446744073709551615"), 0,
         "/points", "вне пределов"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const auto reading = ct::read_journal_text(r.text);
        EXPECT_FALSE(reading.entry);
        EXPECT_EQ(reading.error.where, r.where);
        EXPECT_NE(reading.error.what.find(r.what), std::string::npos) << reading.error.what;
        if (r.line) {
            EXPECT_EQ(reading.error.line, r.line);
        }
    }
    const auto syntax =
        ct::read_journal_text("{\n\t\"format\": \"ctprep-attempt\",\n\t\"x\": tru\n}");
    EXPECT_EQ(syntax.error.line, 3) << syntax.error.what;
    EXPECT_GT(syntax.error.column, 6);
}

// `text` with the first `from` in it replaced by `to`.
std::string with_replaced(std::string text, std::string_view from, std::string_view to) {
    text.replace(text.find(from), from.size(), to);
    return text;
}

// What a reading gives: the entry written again, or where it was refused.
std::string written(const ct::JournalReading& r) {
    return r.entry ? ct::journal_text(*r.entry) : "refused: " + r.error.where;
}

// Fields are found by name wherever they stand and however the name is written; a question is
// read into its place, up to the most an entry holds.
TEST(JournalRecord, FindsFieldsByTheirNameAlone) {
    const std::string good = ct::journal_text(sample());
    const auto replaced = [&](std::string_view from, std::string_view to) {
        return with_replaced(good, from, to);
    };
    for (const std::string& same : {replaced("\"slot\":61", "\"s\\u006cot\":61"),
                                    replaced("\"student\"", "\"stud\\u0065nt\""),
                                    replaced("\"slot\":61,", "\"x\":{\"slot\":[1]},\"slot\":61,"),
                                    replaced("{\"slot\":61,", "{\"seconds\":7,\"slot\":61,")}) {
        EXPECT_EQ(written(ct::read_journal_text(same)), good) << same;
    }

    ct::JournalEntry full = sample();
    full.questions.clear();
    for (int slot = 0; slot < ct::kSlotCount; ++slot) full.questions.emplace_back().slot = slot;
    const std::string seventy = ct::journal_text(full);
    EXPECT_EQ(written(ct::read_journal_text(seventy)), seventy);
    std::string more = seventy;
    more.insert(more.rfind('}', more.rfind(']')) + 1, ",{\"slot\":0}");
    EXPECT_EQ(written(ct::read_journal_text(more)), "refused: /questions/70/slot");
    std::string missing = seventy;
    missing.erase(missing.find(",\"seconds\":0}"), 12);
    EXPECT_EQ(written(ct::read_journal_text(missing)), "refused: /questions/0/seconds");
}

// A key where the writer puts it is taken at a glance; a key that is so only in part, or a text
// that ends at it, is read as any other. Every cut lies in a buffer of its own length, so a look
// past its end is a fault under the address sanitizer.
TEST(JournalRecord, TakesTheExpectedKeyOnlyWhenWholeAndClosed) {
    const std::string good = ct::journal_text(sample());
    const auto replaced = [&](std::string_view from, std::string_view to) {
        return with_replaced(good, from, to);
    };
    EXPECT_EQ(written(ct::read_journal_text(replaced("\"slot\":61", "\"slot\" :61"))), good);
    struct Row {
        std::string from, to, where;
    };
    const Row refused[] = {
        {"\"slot\":61", "\"slotx\":61", "/questions/1/slot"},
        {"\"slot\":61", "\"slo\":61", "/questions/1/slot"},
        {"\"slot\":61", "\"Slot\":61", "/questions/1/slot"},
        {"\"slot\":61", "\"slot\\u0078\":61", "/questions/1/slot"},
        {"\"seconds\":7", "\"second\":7", "/questions/1/seconds"},
        {"\"seconds\":7", "\"secondss\":7", "/questions/1/seconds"},
        {"\"format\"", "\"formats\"", "/format"},
        {"\"questions\"", "\"question\"", "/questions"},
    };
    for (const Row& r : refused) {
        SCOPED_TRACE(r.to);
        EXPECT_EQ(written(ct::read_journal_text(replaced(r.from, r.to))), "refused: " + r.where);
    }

    const std::size_t first = good.find("{\"slot\"");
    const std::size_t last = good.find("\"seconds\"", first) + 12;
    for (std::size_t cut = first; cut <= last; ++cut) {
        if ((static_cast<unsigned char>(good[cut]) & 0xC0) == 0x80) continue;  // in a character
        const auto bytes = std::make_unique<char[]>(cut);
        std::copy_n(good.data(), cut, bytes.get());
        const auto reading = ct::read_journal_text(std::string_view(bytes.get(), cut));
        const std::string_view before(good.data(), cut);
        SCOPED_TRACE(before.substr(first));
        ASSERT_FALSE(reading.entry);
        EXPECT_TRUE(reading.error.what.starts_with("не JSON: файл обрывается"))
            << reading.error.what;
        EXPECT_EQ(reading.error.line, 1 + std::count(before.begin(), before.end(), '\n'));
        EXPECT_EQ(reading.error.column, static_cast<int>(cut - before.rfind('\n')));
    }
}

}  // namespace
