#include "tools/report/class_report.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "core/file_name.h"
#include "core/journal_record.h"
#include "core/question_line.h"
#include "tools/findings/terminal_text.h"
#include "tools/report/item_statistics.h"
#include "tools/report/parallel.h"

namespace ct::tool {
namespace {

// Distinct wrong typed answers kept per question; the rest are counted together.
constexpr std::size_t kMaxTypedAnswers = 1000;
constexpr std::size_t kShownWrongChoices = 5;
constexpr int kMaxDepth = 8;
// Files parsed at once before they are taken into the tables.
constexpr std::size_t kBatch = 1024;

std::vector<std::string> flags_of(const QuestionRow& q) {
    std::vector<std::string> flags;
    // Without a point-biserial value (everyone right, or everyone wrong) there is nothing to
    // tell apart, and the facility says what there is to say.
    const auto& discrimination = q.point_biserial;
    if (discrimination && *discrimination < 0) {
        flags.push_back("отрицательная различительная способность: проверьте ключ");
    } else if (discrimination && *discrimination < kNearZeroDiscrimination) {
        flags.push_back("различительная способность около нуля");
    }
    if (q.facility && *q.facility > kTooEasy) flags.push_back("почти все ответили верно");
    if (q.facility && *q.facility < kTooHard) flags.push_back("почти никто не ответил верно");
    return flags;
}

}  // namespace

void ReportBuilder::add(const JournalEntry& e, const std::string& file) {
    ++m_report.files;
    // A pending attempt handed on twice (two trainers starting at once) is one attempt.
    if (!m_seen
             .insert(e.student + '\n' + iso_text(e.started) + '\n' + iso_text(e.finished) + '\n' +
                     e.test_sha256)
             .second) {
        ++m_report.duplicates;
        return;
    }
    Group& g = m_groups[{e.test, e.test_sha256}];
    StudentRow row{e.student,
                   e.points,
                   static_cast<int>(e.questions.size()),
                   std::max<std::int64_t>(0, e.finished.unix_seconds - e.started.unix_seconds),
                   e.finished,
                   e.ending,
                   file};
    Attempt a;
    int right = 0;
    for (const JournalQuestion& q : e.questions) {
        auto& held = g.questions[q.slot];
        if (!held) held.emplace();
        Question& stats = *held;
        stats.part_b = q.slot >= kFirstPartB;
        ++stats.attempts;
        a.had.set(q.slot);
        if (q.right) a.right.set(q.slot), ++right;
        if (!q.answered) continue;
        ++stats.answered;
        if (stats.key.empty()) stats.key = q.key;
        stats.seconds.push_back(static_cast<float>(q.seconds));
        if (!stats.part_b) {
            for (char c : q.response) {
                if (c >= '1' && c <= '6') ++stats.options[c - '1'];
            }
        } else if (!q.right) {
            const auto it = stats.typed.find(q.response);
            if (it != stats.typed.end()) {
                ++it->second;
            } else if (stats.typed.size() < kMaxTypedAnswers) {
                stats.typed.emplace(q.response, 1);
            } else {
                ++stats.other_typed;
            }
        }
    }
    // The points are the right answers of the file; a file that says otherwise is counted by them.
    row.points = right;
    g.students.push_back(std::move(row));
    g.attempts.push_back(a);
}

ClassReport ReportBuilder::finish() {
    for (auto& [key, g] : m_groups) {
        TestReport t;
        t.test = key.first;
        t.sha256 = key.second;
        t.most_points = static_cast<int>(std::count_if(g.questions.begin(), g.questions.end(),
                                                       [](auto& q) { return q.has_value(); }));
        std::vector<double> totals;
        totals.reserve(g.students.size());
        for (const auto& s : g.students) totals.push_back(s.points);
        for (int slot = 0; slot < kSlotCount; ++slot) {
            if (!g.questions[slot]) continue;
            Question& stats = *g.questions[slot];
            QuestionRow q;
            q.slot = slot;
            q.label = slot_name(slot);
            q.key = stats.key;
            q.attempts = stats.attempts;
            q.answered = stats.answered;
            // Over the attempts that had the question; an unanswered one counts as not right.
            std::vector<std::uint8_t> right;
            std::vector<double> their_totals;
            for (std::size_t i = 0; i < g.attempts.size(); ++i) {
                if (!g.attempts[i].had.test(slot)) continue;
                right.push_back(g.attempts[i].right.test(slot));
                their_totals.push_back(totals[i]);
            }
            q.facility = facility(right);
            q.point_biserial = point_biserial(right, their_totals);
            q.upper_lower = upper_lower_difference(right, their_totals);
            q.median_seconds = median(std::move(stats.seconds));
            if (!stats.part_b) {
                for (int o = 0; o < kOptionCount; ++o) {
                    const char digit = static_cast<char>('1' + o);
                    if (stats.options[o] && q.key.find(digit) == std::string::npos)
                        q.wrong_choices.emplace_back(std::string(1, digit), stats.options[o]);
                }
            } else {
                for (auto& [typed, count] : stats.typed) q.wrong_choices.emplace_back(typed, count);
                if (stats.other_typed) q.wrong_choices.emplace_back("…", stats.other_typed);
            }
            std::stable_sort(q.wrong_choices.begin(), q.wrong_choices.end(),
                             [](const auto& a, const auto& b) { return a.second > b.second; });
            if (q.wrong_choices.size() > kShownWrongChoices)
                q.wrong_choices.resize(kShownWrongChoices);
            q.flags = flags_of(q);
            t.questions.push_back(std::move(q));
        }
        t.students = std::move(g.students);
        std::stable_sort(t.students.begin(), t.students.end(), [](const auto& a, const auto& b) {
            return a.points != b.points ? a.points > b.points : a.student < b.student;
        });
        m_report.tests.push_back(std::move(t));
        g = Group{};  // its memory goes before the next group's tables grow
    }
    return std::move(m_report);
}

std::vector<std::filesystem::path> attempt_files(const std::filesystem::path& journal,
                                                 std::error_code& ec) {
    std::vector<std::filesystem::path> files;
    auto it = std::filesystem::recursive_directory_iterator(
        journal, std::filesystem::directory_options::skip_permission_denied, ec);
    for (; !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        const std::string name = utf8_from_path(it->path().filename());
        std::error_code kind;
        if (name.starts_with(".")) {
            if (it->is_directory(kind)) it.disable_recursion_pending();
            continue;
        }
        if (it.depth() >= kMaxDepth) it.disable_recursion_pending();
        if (name.ends_with(".json") && it->is_regular_file(kind)) files.push_back(it->path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

bool read_attempt_file(const std::filesystem::path& file, std::string& text, std::string& refusal) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    if (ec || size > kMaxAttemptBytes) {
        refusal = ec ? "не читается: " + ec.message()
                     : "больше " + std::to_string(kMaxAttemptBytes >> 20) + " МиБ, это не попытка";
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    text.assign(static_cast<std::size_t>(size), '\0');
    if (!in.read(text.data(), static_cast<std::streamsize>(size))) {
        refusal = "не читается";
        return false;
    }
    return true;
}

ClassReport build_report(const std::filesystem::path& journal) {
    ReportBuilder builder;
    std::error_code ec;
    const std::vector<std::filesystem::path> files = attempt_files(journal, ec);
    if (ec && files.empty()) {
        builder.refuse(utf8_from_path(journal) + ": папка не читается: " + ec.message());
        return builder.finish();
    }
    // Read and parsed a batch at a time on several threads, then taken in name order: the report
    // is the same whatever the threads did, and holds one batch of parsed files at most.
    struct Read {
        JournalReading reading;
        std::string refusal;
    };
    std::vector<Read> batch;
    for (std::size_t first = 0; first < files.size(); first += kBatch) {
        const std::size_t count = std::min(kBatch, files.size() - first);
        batch.assign(count, Read{});
        parallel_for(count, [&](std::size_t i) {
            std::string text;
            if (read_attempt_file(files[first + i], text, batch[i].refusal))
                batch[i].reading = read_journal_text(text);
        });
        for (std::size_t i = 0; i < count; ++i) {
            const std::string shown = terminal_text(utf8_from_path(files[first + i]));
            const Read& r = batch[i];
            if (!r.refusal.empty()) {
                builder.refuse(shown + ": " + r.refusal);
            } else if (r.reading.entry) {
                builder.add(*r.reading.entry, shown);
            } else {
                const JournalError& e = r.reading.error;
                std::string place = shown + ":";
                if (e.line) place += std::to_string(e.line) + ":" + std::to_string(e.column) + ":";
                if (!e.where.empty()) place += " " + e.where + ":";
                builder.refuse(place + " " + terminal_text(e.what));
            }
        }
    }
    return builder.finish();
}

}  // namespace ct::tool
