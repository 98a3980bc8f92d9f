#include "journal_record.h"

#include <array>
#include <cmath>
#include <nlohmann/json.hpp>
#include <utility>

#include "leading_number.h"
#include "question_line.h"
#include "workplace.h"

namespace ct {
namespace {

using nlohmann::json;

constexpr std::array<std::pair<Ending, std::string_view>, 3> kEndings{{
    {Ending::FinishClicked, "finish-clicked"},
    {Ending::TimeOut, "time-out"},
    {Ending::AllAnswered, "all-answered"},
}};

std::string trimmed(std::string text) {
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

// A field that is missing or of the wrong kind, named by its JSON pointer.
struct FieldError {
    std::string where;
    std::string what;
};

const json& field(const json& object, const std::string& pointer, const char* name,
                  json::value_t kind, const char* kind_name) {
    const auto it = object.find(name);
    const std::string where = pointer + "/" + name;
    if (it == object.end()) throw FieldError{where, "нет поля"};
    const bool number = kind == json::value_t::number_integer &&
                        (it->is_number_integer() || it->is_number_unsigned());
    if (!number && it->type() != kind) throw FieldError{where, std::string("не ") + kind_name};
    return *it;
}

std::string text_field(const json& o, const std::string& at, const char* name) {
    return field(o, at, name, json::value_t::string, "текст").get<std::string>();
}

bool flag_field(const json& o, const std::string& at, const char* name) {
    return field(o, at, name, json::value_t::boolean, "true или false").get<bool>();
}

// A whole number from `low` to `high`.
int whole_field(const json& o, const std::string& at, const char* name, std::int64_t low,
                std::int64_t high) {
    const json& v = field(o, at, name, json::value_t::number_integer, "целое число");
    if (v.is_number_unsigned() ? v.get<std::uint64_t>() > static_cast<std::uint64_t>(high)
                               : v.get<std::int64_t>() < low || v.get<std::int64_t>() > high)
        throw FieldError{at + "/" + name,
                         "вне пределов " + std::to_string(low) + ".." + std::to_string(high)};
    return static_cast<int>(v.get<std::int64_t>());
}

WallTime time_field(const json& o, const std::string& at, const char* name) {
    const auto time = parse_iso(text_field(o, at, name));
    if (!time) throw FieldError{at + "/" + name, "не время вида 2026-12-25T04:23:45+03:00"};
    return *time;
}

JournalEntry entry_of(const json& doc) {
    if (!doc.is_object()) throw FieldError{"", "не объект JSON"};
    if (text_field(doc, "", "format") != kJournalFormat)
        throw FieldError{"/format", "не «" + std::string(kJournalFormat) + "»"};
    JournalEntry e;
    e.version = whole_field(doc, "", "version", 1, 1 << 30);
    if (e.version > kJournalVersion)
        throw FieldError{"/version",
                         "записан более новой версией ctprep (версия " + std::to_string(e.version) + ")"};
    e.student = text_field(doc, "", "student");
    e.test = text_field(doc, "", "test");
    e.test_sha256 = text_field(doc, "", "test_sha256");
    e.started = time_field(doc, "", "started");
    e.finished = time_field(doc, "", "finished");
    const std::string ending = text_field(doc, "", "ending");
    bool known = false;
    for (const auto& [value, name] : kEndings) {
        if (name == ending) e.ending = value, known = true;
    }
    if (!known) throw FieldError{"/ending", "не одно из finish-clicked, time-out, all-answered"};
    const auto limit = doc.find("time_limit_minutes");
    if (limit == doc.end()) throw FieldError{"/time_limit_minutes", "нет поля"};
    if (limit->is_number()) {
        e.time_limit_minutes = limit->get<double>();
    } else if (!limit->is_null()) {
        throw FieldError{"/time_limit_minutes", "не число и не null"};
    }
    e.points = whole_field(doc, "", "points", 0, kSlotCount);
    const json& questions = field(doc, "", "questions", json::value_t::array, "список");
    if (questions.size() > static_cast<std::size_t>(kSlotCount))
        throw FieldError{"/questions", "больше " + std::to_string(kSlotCount) + " вопросов"};
    std::array<bool, kSlotCount> seen{};
    for (std::size_t i = 0; i < questions.size(); ++i) {
        const std::string at = "/questions/" + std::to_string(i);
        const json& q = questions[i];
        if (!q.is_object()) throw FieldError{at, "не объект JSON"};
        JournalQuestion jq;
        jq.slot = whole_field(q, at, "slot", 0, kSlotCount - 1);
        if (seen[jq.slot]) throw FieldError{at + "/slot", "ячейка указана дважды"};
        seen[jq.slot] = true;
        jq.answered = flag_field(q, at, "answered");
        jq.right = flag_field(q, at, "right");
        jq.response = text_field(q, at, "response");
        jq.key = text_field(q, at, "key");
        jq.seconds = whole_field(q, at, "seconds", 0, 1 << 30);
        e.questions.push_back(std::move(jq));
    }
    return e;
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
    ordered questions = ordered::array();
    for (const auto& q : e.questions) {
        questions.push_back({{"slot", q.slot},
                             {"label", trimmed(caption_text(q.slot))},
                             {"answered", q.answered},
                             {"right", q.right},
                             {"response", q.response},
                             {"key", q.key},
                             {"seconds", q.seconds}});
    }
    std::string_view ending;
    for (const auto& [value, name] : kEndings) {
        if (value == e.ending) ending = name;
    }
    const ordered doc = {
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
        {"questions", std::move(questions)},
    };
    // A typed answer is what the student typed, valid UTF-8 or not: the bytes that are not
    // become U+FFFD rather than losing the attempt.
    return doc.dump(1, '\t', false, ordered::error_handler_t::replace) + "\n";
}

JournalReading read_journal_text(std::string_view text) {
    JournalReading reading;
    try {
        reading.entry = entry_of(json::parse(text));
    } catch (const json::parse_error& e) {
        int line = 1, column = 1;
        const std::size_t end = std::min<std::size_t>(e.byte ? e.byte - 1 : 0, text.size());
        for (std::size_t i = 0; i < end; ++i) {
            if (text[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        std::string what = e.what();
        // "[json.exception.parse_error.101] parse error at line 1, column 2: syntax error ..."
        if (const auto colon = what.find(": "); colon != std::string::npos)
            what = what.substr(colon + 2);
        reading.error = {line, column, "", "не JSON: " + what};
    } catch (const FieldError& e) {
        reading.error = {0, 0, e.where, e.what};
    } catch (const json::exception& e) {
        reading.error = {0, 0, "", e.what()};
    }
    return reading;
}

}  // namespace ct
