#include "core/journal_record.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <nlohmann/json.hpp>
#include <utility>

#include "core/json_reader.h"
#include "core/leading_number.h"
#include "core/question_line.h"
#include "core/workplace.h"

namespace ct {
namespace {

using nlohmann::json;

constexpr std::array<std::pair<Ending, std::string_view>, 3> kEndings{{
    {Ending::FinishClicked, "finish-clicked"},
    {Ending::TimeOut, "time-out"},
    {Ending::AllAnswered, "all-answered"},
}};

// Read event by event into the entry, never building the document: a class report reads a
// hundred thousand of these files. The first fault stops the reading and is kept with its place.
class EntryReader {
  public:
    JournalEntry entry;
    JournalError error;
    bool failed = false;

    bool null() { return scalar(Value{Kind::Null}); }
    bool boolean(bool v) { return scalar(Value{Kind::Flag, v}); }
    bool number_integer(std::int64_t v) { return scalar(Value{Kind::Whole, false, v}); }
    bool number_unsigned(std::uint64_t v) {
        // Beyond every range a field has: kept as the largest whole number, which is refused.
        const auto whole =
            v > static_cast<std::uint64_t>(INT64_MAX) ? INT64_MAX : static_cast<std::int64_t>(v);
        return scalar(Value{Kind::Whole, false, whole});
    }
    bool number_float(double v) { return scalar(Value{Kind::Fraction, false, 0, v}); }
    bool string(std::string_view v) { return scalar(Value{Kind::Text, false, 0, 0, v}); }

    bool start_object() {
        if (m_skip) return ++m_skip, true;
        if (m_depth == 0) return ++m_depth, true;
        if (m_depth == 2) {  // a question
            ++m_depth;
            begin_question();
            return true;
        }
        return container_in_field();
    }
    bool end_object() {
        if (m_skip) return --m_skip, true;
        --m_depth;
        if (m_depth == 2) return end_question();
        return m_depth != 0 || end_entry();
    }
    bool start_array() {
        if (m_skip) return ++m_skip, true;
        if (m_depth == 0) return fail("", "не объект JSON");
        if (m_depth == 1 && m_field == kQuestions) {
            m_seen |= bit(kQuestions);
            // Never more are kept: one more is refused.
            entry.questions.reserve(kSlotCount);
            return ++m_depth, true;
        }
        return container_in_field();
    }
    bool end_array() {
        if (m_skip) return --m_skip, true;
        --m_depth;
        return true;
    }
    bool key(std::string_view k) {
        if (m_skip) return true;
        m_field = m_depth == 1 ? field_named<kNames>(k, std::make_index_sequence<kFieldCount>())
                               : field_named<kQuestionNames>(
                                     k, std::make_index_sequence<kQuestionFieldCount>());
        return true;
    }

    // The key at the start of `rest` taken as read when it is the one our writer puts next.
    std::size_t known_key(std::string_view rest) {
        if (m_skip) return 0;
        if (m_depth == 1) return claim<kOrder>(m_next_field, rest);
        if (m_depth == 3) return claim<kQuestionOrder>(m_next_question_field, rest);
        return 0;
    }

  private:
    enum class Kind { Null, Flag, Whole, Fraction, Text };
    struct Value {
        Kind kind;
        bool flag = false;
        std::int64_t whole = 0;
        double fraction = 0;
        std::string_view text{};
    };
    // The fields, each one bit of what was seen.
    enum Field {
        kFormat,
        kVersion,
        kStudent,
        kTest,
        kHash,
        kStarted,
        kFinished,
        kEnding,
        kLimit,
        kPoints,
        kQuestions,
        kFieldCount
    };
    enum QuestionField { kSlot, kAnswered, kRight, kResponse, kKey, kSeconds, kQuestionFieldCount };
    static constexpr std::array<std::string_view, kFieldCount> kNames{
        "format",   "version",     "student",
        "test",     "test_sha256", "started",
        "finished", "ending",      "time_limit_minutes",
        "points",   "questions"};
    static constexpr std::array<std::string_view, kQuestionFieldCount> kQuestionNames{
        "slot", "answered", "right", "response", "key", "seconds"};
    static constexpr unsigned bit(int field) { return 1u << field; }

    // The keys in the order journal_text writes them, each with its field (-1 for a key that is
    // written but not read).
    struct Placed {
        std::string_view name;
        int field;
    };
    static constexpr std::array<Placed, kFieldCount> kOrder{{
        {kNames[kFormat], kFormat},
        {kNames[kVersion], kVersion},
        {kNames[kStudent], kStudent},
        {kNames[kTest], kTest},
        {kNames[kHash], kHash},
        {kNames[kStarted], kStarted},
        {kNames[kFinished], kFinished},
        {kNames[kEnding], kEnding},
        {kNames[kLimit], kLimit},
        {kNames[kPoints], kPoints},
        {kNames[kQuestions], kQuestions},
    }};
    static constexpr std::array<Placed, kQuestionFieldCount + 1> kQuestionOrder{{
        {kQuestionNames[kSlot], kSlot},
        {"label", -1},
        {kQuestionNames[kAnswered], kAnswered},
        {kQuestionNames[kRight], kRight},
        {kQuestionNames[kResponse], kResponse},
        {kQuestionNames[kKey], kKey},
        {kQuestionNames[kSeconds], kSeconds},
    }};

    // Whether `rest` starts with the key at `place` and its closing quote; each name is compared
    // at its own length, known when compiling, which makes the comparison a load or two.
    template <const auto& kPlaces, std::size_t kPlace>
    static bool written(std::string_view rest) {
        constexpr std::string_view name = kPlaces[kPlace].name;
        return rest.size() > name.size() &&
               json_detail::same_bytes(rest.data(), name.data(), name.size()) &&
               rest[name.size()] == '"';
    }
    template <const auto& kPlaces, std::size_t... kPlace>
    static bool written_at(std::size_t place, std::string_view rest,
                           std::index_sequence<kPlace...>) {
        return ((place == kPlace && written<kPlaces, kPlace>(rest)) || ...);
    }
    // The key expected at `place` taken as read when `rest` starts with it: its field the one
    // at hand and the key after it expected next.
    template <const auto& kPlaces>
    std::size_t claim(std::size_t& place, std::string_view rest) {
        if (place >= kPlaces.size() ||
            !written_at<kPlaces>(place, rest, std::make_index_sequence<kPlaces.size()>()))
            return 0;
        m_field = kPlaces[place].field;
        return kPlaces[place++].name.size();
    }

    // The field of that name, -1 for none of ours. Each name is compared at its own length, known
    // when compiling, which makes the comparison a few loads rather than a call or a loop.
    template <const auto& kFieldNames, std::size_t... kField>
    static int field_named(std::string_view name, std::index_sequence<kField...>) {
        int found = -1;
        (void)((name.size() == kFieldNames[kField].size() &&
                json_detail::same_bytes(name.data(), kFieldNames[kField].data(),
                                        kFieldNames[kField].size()) &&
                (found = static_cast<int>(kField), true)) ||
               ...);
        return found;
    }

    // Called only where m_field is one of ours: the names of no field of ours are passed over.
    std::string here() const {
        const std::string question = "/questions/" + std::to_string(m_questions_read);
        if (m_depth <= 1) return "/" + std::string(kNames[m_field]);
        if (m_depth == 2) return question;
        return question + "/" + std::string(kQuestionNames[m_field]);
    }
    bool fail(std::string where, std::string what) {
        failed = true;
        error = {0, 0, std::move(where), std::move(what)};
        return false;
    }
    // The value of the field at hand refused: kept out of the paths of the values that are read.
    bool refuse(std::string_view what) { return fail(here(), std::string(what)); }
    bool out_of_range(std::int64_t low, std::int64_t high) {
        return refuse("вне пределов " + std::to_string(low) + ".." + std::to_string(high));
    }
    // An object or a list where a field of ours holds a plain value: refused; one under a name
    // of no field of ours: passed over, for the fields a later version adds.
    bool container_in_field() {
        const bool ours = (m_depth == 1 || m_depth == 3) && m_field >= 0;
        if (ours || m_depth == 2) return refuse(m_depth == 2 ? "не объект JSON" : "не то значение");
        m_skip = 1;
        return true;
    }

    bool text(const Value& v, std::string& into) {
        if (v.kind != Kind::Text) return refuse("не текст");
        into.assign(v.text);
        return true;
    }
    bool whole(const Value& v, std::int64_t low, std::int64_t high, int& into) {
        if (v.kind != Kind::Whole) return refuse("не целое число");
        if (v.whole < low || v.whole > high) return out_of_range(low, high);
        into = static_cast<int>(v.whole);
        return true;
    }
    bool flag(const Value& v, bool& into) {
        if (v.kind != Kind::Flag) return refuse("не true или false");
        into = v.flag;
        return true;
    }
    bool time(const Value& v, WallTime& into) {
        if (v.kind != Kind::Text) return refuse("не текст");
        const auto parsed = parse_iso(v.text);
        if (!parsed) return refuse("не время вида 2026-12-25T04:23:45+03:00");
        into = *parsed;
        return true;
    }

    bool scalar(const Value& v) {
        if (m_skip) return true;
        if (m_depth == 0) return fail("", "не объект JSON");
        if (m_depth == 2) return refuse("не объект JSON");
        return m_depth == 1 ? top_field(v) : question_field(v);
    }

    bool top_field(const Value& v) {
        const int field = m_field;
        if (field < 0) return true;  // a field a later version added
        m_seen |= bit(field);
        JournalEntry& e = entry;
        switch (field) {
            case kFormat: {
                if (v.kind != Kind::Text) return refuse("не текст");
                if (v.text != kJournalFormat)
                    return refuse("не «" + std::string(kJournalFormat) + "»");
                return true;
            }
            case kVersion:
                if (!whole(v, 1, 1 << 30, e.version)) return false;
                if (e.version > kJournalVersion)
                    return refuse("записан более новой версией ctprep (версия " +
                                  std::to_string(e.version) + ")");
                return true;
            case kStudent:
                return text(v, e.student);
            case kTest:
                return text(v, e.test);
            case kHash:
                return text(v, e.test_sha256);
            case kStarted:
                return time(v, e.started);
            case kFinished:
                return time(v, e.finished);
            case kEnding: {
                if (v.kind != Kind::Text) return refuse("не текст");
                for (const auto& [value, name] : kEndings) {
                    if (name == v.text) {
                        e.ending = value;
                        return true;
                    }
                }
                return refuse("не одно из finish-clicked, time-out, all-answered");
            }
            case kLimit:
                if (v.kind == Kind::Null) return e.time_limit_minutes.reset(), true;
                if (v.kind == Kind::Whole) return e.time_limit_minutes = double(v.whole), true;
                if (v.kind == Kind::Fraction) return e.time_limit_minutes = v.fraction, true;
                return refuse("не число и не null");
            case kPoints:
                return whole(v, 0, kSlotCount, e.points);
            default:
                return refuse("не список");
        }
    }

    bool question_field(const Value& v) {
        const int field = m_field;
        if (field < 0) return true;
        m_question_seen |= bit(field);
        JournalQuestion& q = *m_question;
        switch (field) {
            case kSlot:
                if (!whole(v, 0, kSlotCount - 1, q.slot)) return false;
                if (m_slots[q.slot]) return refuse("ячейка указана дважды");
                m_slots[q.slot] = true;
                return true;
            case kAnswered:
                return flag(v, q.answered);
            case kRight:
                return flag(v, q.right);
            case kResponse:
                return text(v, q.response);
            case kKey:
                return text(v, q.key);
            default:
                return whole(v, 0, 1 << 30, q.seconds);
        }
    }

    // A question is read into its place in the entry; one beyond the most an entry holds, which
    // is refused at its end, into a spare.
    void begin_question() {
        m_question_seen = 0;
        m_next_question_field = 0;
        if (entry.questions.size() < static_cast<std::size_t>(kSlotCount)) {
            m_question = &entry.questions.emplace_back();
        } else {
            m_spare = JournalQuestion{};
            m_question = &m_spare;
        }
    }
    bool end_question() {
        for (int f = 0; f < kQuestionFieldCount; ++f) {
            if (!(m_question_seen & bit(f))) {
                m_field = f;
                ++m_depth;  // named as a field of the question just read
                const std::string where = here();
                --m_depth;
                return fail(where, "нет поля");
            }
        }
        if (m_questions_read >= kSlotCount)
            return fail("/questions", "больше " + std::to_string(kSlotCount) + " вопросов");
        ++m_questions_read;
        return true;
    }

    bool end_entry() {
        for (int f = 0; f < kFieldCount; ++f) {
            if (!(m_seen & bit(f))) return fail("/" + std::string(kNames[f]), "нет поля");
        }
        return true;
    }

    int m_depth = 0;   // 1 in the entry, 2 in its questions, 3 in one question
    int m_skip = 0;    // the depth within a value of no field of ours
    int m_field = -1;  // the field of the last key: of the entry at depth 1, of a question at 3
    unsigned m_seen = 0, m_question_seen = 0;
    int m_questions_read = 0;
    std::size_t m_next_field = 0, m_next_question_field = 0;  // places in kOrder, kQuestionOrder
    JournalQuestion* m_question = nullptr;
    JournalQuestion m_spare;
    std::array<bool, kSlotCount> m_slots{};
};

// What is wrong at the byte where the reading stopped, in words a teacher reads.
std::string syntax_fault(std::string_view text, JsonStop stop) {
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) return "файл пуст";
    switch (stop.fault) {
        case JsonFault::EndOfInput:
            return "файл обрывается: нет его конца (закрывающей скобки или кавычки)";
        case JsonFault::BrokenUtf8:
            return "байт не UTF-8 внутри текста";
        case JsonFault::ControlCharacter:
            return "управляющий символ (перевод строки, табуляция) внутри текста в кавычках";
        case JsonFault::BadEscape:
            return "после \\ в тексте стоит то, что так не пишется";
        case JsonFault::BadNumber:
            return "неверно записано число";
        default:
            break;
    }
    const auto c = static_cast<unsigned char>(text[stop.offset]);
    char shown[16];
    if (c >= 0x21 && c < 0x7F) {
        std::snprintf(shown, sizeof shown, "«%c»", c);
    } else {
        std::snprintf(shown, sizeof shown, "байт 0x%02X", c);
    }
    if (stop.fault == JsonFault::BadLiteral)
        return std::string(
                   "здесь ожидалось значение (текст в кавычках, число, true, false или "
                   "null), а стоит ") +
               shown;
    return std::string("здесь не может стоять ") + shown;
}

}  // namespace

JournalEntry journal_entry(const Attempt& a, const std::string& student,
                           const std::string& test_sha256) {
    JournalEntry e;
    e.student = student;
    e.test = readable_name(a.testfile);
    e.test_sha256 = test_sha256;
    e.started = a.started;
    e.finished = a.finished;
    e.ending = a.ending;
    // Only the leading number counts, as for the countdown; a line without one sets no limit.
    const double limit = leading_number(a.time_limit);
    if (std::isfinite(limit) && a.time_limit.find_first_of("0123456789") != std::string::npos)
        e.time_limit_minutes = limit;
    const double points = leading_number(a.points);
    e.points = points >= 0 && points <= kSlotCount ? static_cast<int>(points) : 0;
    for (int i = 0; i < kSlotCount; ++i) {
        const QuestionRecord& q = a.questions[i];
        if (!q.loaded) continue;
        e.questions.push_back({i, q.answered, q.right, q.response, q.key, q.seconds});
    }
    return e;
}

std::string journal_text(const JournalEntry& e) {
    // In the order a teacher reads them, not sorted by name.
    using ordered = nlohmann::ordered_json;
    std::string_view ending;
    for (const auto& [value, name] : kEndings) {
        if (value == e.ending) ending = name;
    }
    const ordered head = {
        {"format", kJournalFormat},
        {"version", e.version},
        {"student", e.student},
        {"test", e.test},
        {"test_sha256", e.test_sha256},
        {"started", iso_text(e.started)},
        {"finished", iso_text(e.finished)},
        {"ending", ending},
        {"time_limit_minutes",
         e.time_limit_minutes ? ordered(*e.time_limit_minutes) : ordered(nullptr)},
        {"points", e.points},
    };
    // A typed answer is what the student typed, valid UTF-8 or not: the bytes that are not
    // become U+FFFD rather than losing the attempt.
    constexpr auto replace = ordered::error_handler_t::replace;
    std::string text = head.dump(1, '\t', false, replace);
    text.erase(text.size() - 2);  // the closing "\n}"
    // One line per question: a file of 70 stays short and still reads line by line.
    text += ",\n\t\"questions\": [";
    for (std::size_t i = 0; i < e.questions.size(); ++i) {
        const auto& q = e.questions[i];
        const ordered line = {{"slot", q.slot},         {"label", slot_name(q.slot)},
                              {"answered", q.answered}, {"right", q.right},
                              {"response", q.response}, {"key", q.key},
                              {"seconds", q.seconds}};
        text += (i ? ",\n\t\t" : "\n\t\t") + line.dump(-1, ' ', false, replace);
    }
    text += e.questions.empty() ? "]\n}\n" : "\n\t]\n}\n";
    return text;
}

JournalReading read_journal_text(std::string_view text) {
    JournalReading reading;
    EntryReader reader;
    JsonStop stop{JsonFault::None, 0};
    try {
        stop = read_json_with(text, reader);
    } catch (const std::exception& e) {
        stop = {JsonFault::Stopped, 0};
        // The reader throws nothing itself; what comes here is an allocation that failed.
        reader.failed = true;
        reader.error = {0, 0, "", std::string("не читается: ") + e.what()};
    }
    if (!reader.failed && stop.fault == JsonFault::None) {
        reading.entry = std::move(reader.entry);
        return reading;
    }
    reading.error = reader.error;
    if (!reader.failed) {
        // A syntax fault, placed by line and column of the text.
        reading.error = {0, 0, "", "не JSON: " + syntax_fault(text, stop)};
        int line = 1, column = 1;
        const std::size_t end = std::min(stop.offset, text.size());
        for (std::size_t i = 0; i < end; ++i) {
            if (text[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        reading.error.line = line;
        reading.error.column = column;
    }
    return reading;
}

}  // namespace ct
