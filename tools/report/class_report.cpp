#include "tools/report/class_report.h"

#include <algorithm>

#include "core/attempt.h"
#include "core/file_name.h"
#include "core/judging.h"
#include "core/line_reader.h"
#include "core/loading.h"
#include "core/question_line.h"
#include "core/replace_file.h"
#include "tools/findings/terminal_text.h"
#include "tools/report/item_statistics.h"
#include "tools/report/parallel.h"
#include "tools/report/sha256.h"
#include "tools/report/student_name.h"

namespace ct::tool {
namespace {

// Distinct typed answers kept per question; the rest are counted together.
constexpr std::size_t kMaxTypedAnswers = 1000;
constexpr std::size_t kShownTypedAnswers = 6;
constexpr std::size_t kMaxNotes = 50;
constexpr int kMaxDepth = 8;
// Files read and parsed ahead of those being taken into the tables.
constexpr std::size_t kInFlight = 1024;

std::string digits_of(std::uint16_t mask) {
    std::string digits;
    for (int o = 0; o < kOptionCount; ++o) {
        if (mask & (1u << o)) digits += static_cast<char>('1' + o);
    }
    return digits;
}

std::vector<std::string> flags_of(const QuestionRow& q) {
    std::vector<std::string> flags;
    // The corrected value: with the question's own point in the total, a question correlates
    // with itself. Without one (everyone right, or everyone wrong) there is nothing to tell
    // apart, and the facility says what there is to say.
    const auto& discrimination = q.item_rest;
    if (discrimination && *discrimination < 0) {
        flags.push_back("отрицательная различительная способность: проверьте ключ");
    } else if (discrimination && *discrimination < kNearZeroDiscrimination) {
        flags.push_back("различительная способность около нуля");
    }
    if (q.facility && *q.facility > kTooEasy) flags.push_back("почти все ответили верно");
    if (q.facility && *q.facility < kTooHard) flags.push_back("почти никто не ответил верно");
    return flags;
}

// A file's name from the journal folder: short, and the same wherever the folder is mounted. The
// files are listed under the folder as given, so its name begins theirs; what follows is theirs.
std::filesystem::path shown_name(const std::filesystem::path& file,
                                 const std::filesystem::path& journal) {
    const auto& whole = file.native();
    const auto& folder = journal.native();
    const auto separator = [](auto c) {
        return c == '/' || c == std::filesystem::path::preferred_separator;
    };
    if (!folder.empty() && whole.size() > folder.size() && whole.starts_with(folder) &&
        (separator(folder.back()) || separator(whole[folder.size()]))) {
        std::size_t rest = folder.size();
        while (rest < whole.size() && separator(whole[rest])) ++rest;
        if (rest < whole.size()) return whole.substr(rest);
    }
    return file.lexically_relative(journal);
}

std::string joined_labels(const std::vector<std::string>& labels) {
    std::string text;
    for (const auto& l : labels) text += (text.empty() ? "" : ", ") + l;
    return text;
}

}  // namespace

ReportBuilder::ReportBuilder(ReportOptions options) : m_options(std::move(options)) {
    m_report.options = m_options;
    // The report keeps what was asked, not the keys.
    if (m_report.options.current) m_report.options.current->answers = {};
    if (m_options.current) m_current[m_options.current->name] = std::move(m_options.current);
}

const CurrentTest* ReportBuilder::current_for(const std::string& test) {
    auto it = m_current.find(test);
    if (it == m_current.end()) {
        std::optional<CurrentTest> found;
        // Only a bare file name: a name from a file never leads out of the folders.
        const std::filesystem::path name = path_from_utf8(test);
        const bool bare = !test.empty() && !test.starts_with(".") && name.filename() == name &&
                          test.find_first_of("/\\") == std::string::npos;
        for (const auto& folder :
             bare ? m_options.test_folders : std::vector<std::filesystem::path>{}) {
            std::error_code ec;
            const auto file = folder / name;
            if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(file, ec)))
                continue;
            std::string refusal;
            found = read_current_test(file, refusal);
            if (!found) note(utf8_from_path(file) + ": " + refusal + "; не перепроверено");
            break;
        }
        it = m_current.emplace(test, std::move(found)).first;
    }
    return it->second ? &*it->second : nullptr;
}

void ReportBuilder::note(std::string message) {
    if (m_report.notes.size() < kMaxNotes) {
        m_report.notes.push_back(std::move(message));
    } else {
        ++m_report.more_notes;
    }
}

void ReportBuilder::prepare(Prepared& p) {
    JournalEntry& e = p.entry;
    // A pending attempt handed on twice (two trainers starting at once) is one attempt. Two
    // hashes of 64 bits of what makes it that attempt are kept, not its text.
    const std::string identity = e.student + '\n' + std::to_string(e.started.unix_seconds) + '\n' +
                                 std::to_string(e.finished.unix_seconds) + '\n' + e.test_sha256;
    std::uint64_t fnv = 0xcbf29ce484222325;
    for (char c : identity) fnv = (fnv ^ static_cast<unsigned char>(c)) * 0x100000001b3;
    p.identity = {std::hash<std::string>{}(identity), fnv};
    // The date as the trainer wrote it, in the school's own time.
    p.day = iso_text(e.finished).substr(0, 10);
    p.student_key = student_key(e.student);
    std::size_t texts = 0;
    for (const JournalQuestion& q : e.questions) texts += q.key.size() + q.response.size();
    p.texts.reserve(texts);
    p.questions.resize(e.questions.size());
    for (std::size_t k = 0; k < e.questions.size(); ++k) {
        const JournalQuestion& q = e.questions[k];
        Prepared::Judged& judged = p.questions[k];
        judged.slot = static_cast<std::uint8_t>(q.slot);
        judged.answered = q.answered;
        judged.right = q.right;
        Cell& cell = judged.cell;
        cell.seconds = static_cast<std::uint16_t>(std::clamp(q.seconds, 0, 0xFFFF));
        // The verdict by the trainer's own rules wherever the file holds what they need: part
        // A's key is whole in the file, part B's other accepted answers only in the test.
        bool verdict = false;
        if (q.answered && q.slot < kFirstPartB) {
            for (char c : q.response) {
                if (c >= '1' && c <= '6')
                    cell.answer |= static_cast<std::uint16_t>(1u << (c - '1'));
            }
            verdict = part_a_right(q.response, q.key);
        } else if (q.answered && !q.response.empty()) {
            verdict =
                q.right || part_b_right(q.response, {padded_answer(q.key), "", "", "", "", ""});
            judged.typed_at = static_cast<std::uint32_t>(p.texts.size());
            judged.typed_size = static_cast<std::uint32_t>(q.response.size());
            p.texts += q.response;
        }
        judged.verdict = verdict;
        judged.key_at = static_cast<std::uint32_t>(p.texts.size());
        judged.key_size = static_cast<std::uint32_t>(q.key.size());
        p.texts += q.key;
    }
    // The entry's questions are freed here, by the reader that made them, while they are still
    // in its cache; the tables' thread reads only `questions` and `texts`.
    e.questions = {};
}

void ReportBuilder::add(Prepared& p) {
    JournalEntry& e = p.entry;
    ++m_report.files;
    if (!m_seen.insert(p.identity)) {
        ++m_report.duplicates;
        return;
    }
    if ((!m_options.from.empty() && p.day < m_options.from) ||
        (!m_options.to.empty() && p.day > m_options.to)) {
        ++m_report.outside_dates;
        return;
    }
    // Attempts at one test come one after another: the last group is looked up once.
    if (!m_last || m_last->first.first != e.test || m_last->first.second != e.test_sha256)
        m_last = &*m_groups.try_emplace({e.test, e.test_sha256}).first;
    Group& g = m_last->second;
    const CurrentTest* now = current_for(e.test);
    const bool this_version = now && now->sha256 == e.test_sha256;
    Attempt a;
    a.student = std::move(e.student);
    a.student_key = std::move(p.student_key);
    a.file = std::move(p.file);
    a.started = e.started;
    a.finished = e.finished;
    a.ending = e.ending;
    int right = 0;
    std::vector<std::string> disagreeing;
    for (std::size_t k = 0; k < p.questions.size(); ++k) {
        const Prepared::Judged& q = p.questions[k];
        auto& held = g.questions[q.slot];
        if (!held) held.emplace();
        Question& stats = *held;
        // Earlier trainers wrote the key of answered questions only.
        if (stats.key.empty()) stats.key = p.texts.substr(q.key_at, q.key_size);
        Cell cell = q.cell;
        bool verdict = q.verdict;
        if (q.typed_size) {
            const std::string_view response(p.texts.data() + q.typed_at, q.typed_size);
            if (this_version && now->answers[q.slot])
                verdict = part_b_right(std::string(response), *now->answers[q.slot]);
            const auto it = stats.typed.find(response);
            if (it != stats.typed.end()) {
                cell.answer = it->second;
            } else if (stats.typed.size() < kMaxTypedAnswers) {
                const auto place = static_cast<std::uint16_t>(stats.typed.size() + 1);
                const auto added = stats.typed.emplace(response, place).first;
                stats.typed_by_place.push_back(&added->first);
                cell.answer = place;
            } else {
                cell.answer = kNotKept;
            }
        }
        if (verdict != q.right) disagreeing.push_back(slot_name(q.slot));
        a.had.set(q.slot);
        a.answered.set(q.slot, q.answered);
        a.right.set(q.slot, verdict);
        right += verdict;
        auto& column = g.columns[q.slot];
        column.resize(g.attempts.size());
        column.push_back(cell);
    }
    if (!disagreeing.empty())
        note(a.file + ": «right» не сходится с ключом в " + joined_labels(disagreeing) +
             "; учтено по ключу");
    if (e.points != right)
        note(a.file + ": в файле «points» = " + std::to_string(e.points) + ", а верных ответов " +
             std::to_string(right) + "; учтено " + std::to_string(right));
    g.attempts.push_back(std::move(a));
}

std::string ReportBuilder::response_text(const Group& g, int slot, Cell c) const {
    if (slot < kFirstPartB) return digits_of(c.answer);
    if (c.answer == 0) return "";
    if (c.answer == kNotKept) return "…";
    return *g.questions[slot]->typed_by_place[c.answer - 1];
}

TestReport ReportBuilder::test_report(const std::pair<std::string, std::string>& key, Group& g,
                                      const std::vector<std::uint32_t>& counted,
                                      const std::vector<std::bitset<kSlotCount>>& verdicts,
                                      const CurrentTest* now, bool last) const {
    TestReport t;
    t.test = key.first;
    t.sha256 = key.second;
    const bool regrading = now && t.sha256 == now->sha256;
    std::bitset<kSlotCount> slots;
    std::array<std::string, kSlotCount> keys;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        if (!g.questions[slot] || (regrading && !now->answers[slot])) continue;
        slots.set(slot);
        keys[slot] =
            regrading ? recorded_key(slot, (*now->answers[slot])[0]) : g.questions[slot]->key;
    }
    t.most_points = static_cast<int>(slots.count());
    const std::size_t n = counted.size();
    std::vector<double> totals(n);
    for (std::size_t k = 0; k < n; ++k) totals[k] = double((verdicts[k] & slots).count());

    // One slot at a time, so that only one slot's columns are held: its attempts in the order
    // counted, with their groups of 27 % (the whole class's when every attempt had the slot, as
    // they do unless a file was edited), who chose what, and how long it took.
    const auto whole = extreme_groups(totals);
    using Counts = std::array<std::size_t, 5>;
    t.too_few = n < kFewestToJudge;
    // What the slots' threads read of the attempts, side by side.
    std::vector<std::bitset<kSlotCount>> had(n), gave(n);
    for (std::size_t k = 0; k < n; ++k) {
        had[k] = g.attempts[counted[k]].had;
        gave[k] = g.attempts[counted[k]].answered;
    }
    std::vector<int> present;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        if (slots.test(slot)) present.push_back(slot);
    }
    std::vector<QuestionRow> rows(present.size());
    // Each slot on its own on the readers' threads: it reads what all share and writes its row.
    parallel_for(present.size(), [&](std::size_t p) {
        const int slot = present[p];
        std::vector<std::uint8_t> right;
        std::vector<double> own_totals;
        std::vector<std::uint16_t> seconds;
        right.reserve(n);
        seconds.reserve(n);
        for (std::size_t k = 0; k < n; ++k) {
            if (had[k].test(slot)) right.push_back(verdicts[k].test(slot));
        }
        const bool everyone = right.size() == n;
        if (!everyone) {
            for (std::size_t k = 0; k < n; ++k) {
                if (had[k].test(slot)) own_totals.push_back(totals[k]);
            }
        }
        const std::vector<double>& their_totals = everyone ? totals : own_totals;
        std::optional<ExtremeGroups> own_groups;
        if (!everyone) own_groups = extreme_groups(own_totals);
        const ExtremeGroups* groups =
            everyone ? (whole ? &*whole : nullptr) : (own_groups ? &*own_groups : nullptr);
        std::array<Counts, kOptionCount> options{};
        std::map<std::uint16_t, std::pair<Counts, bool>> typed;  // by place: counts, right
        std::size_t place = 0, answered = 0;
        // Walked along, as the attempts counted come in the column's order.
        auto cell_at = g.columns[slot].begin();
        std::size_t at = 0;
        for (std::size_t k = 0; k < n; ++k) {
            if (!had[k].test(slot)) continue;
            const auto member = groups ? groups->member[place] : ExtremeGroups::kNone;
            ++place;
            if (!gave[k].test(slot)) continue;
            for (; at < counted[k]; ++at) ++cell_at;
            const Cell cell = *cell_at;
            ++answered;
            seconds.push_back(cell.seconds);
            if (slot < kFirstPartB) {
                for (int o = 0; o < kOptionCount; ++o) {
                    if (cell.answer & (1u << o)) ++options[o][member];
                }
            } else if (cell.answer) {
                auto& [counts, is_right] = typed[cell.answer];
                ++counts[member];
                is_right = verdicts[k].test(slot);
            }
        }
        const auto choice = [&](std::string answer, bool is_right, const Counts& counts) {
            Choice ch{std::move(answer), is_right, 0, std::nullopt, std::nullopt};
            for (auto c : counts) ch.chosen += c;
            if (groups) std::tie(ch.upper, ch.lower) = groups->shares_of(counts);
            return ch;
        };
        QuestionRow q;
        q.slot = slot;
        q.label = slot_name(slot);
        q.key = keys[slot];
        q.attempts = right.size();
        q.answered = answered;
        q.facility = facility(right);
        q.point_biserial = point_biserial(right, their_totals);
        q.item_rest = item_rest(right, their_totals);
        if (groups) {
            const auto [upper, lower] =
                groups->shares([&](std::size_t i) { return right[i] != 0; });
            q.upper_lower = upper - lower;
        }
        q.median_seconds = median_seconds(seconds);
        if (slot < kFirstPartB) {
            for (int o = 0; o < kOptionCount; ++o) {
                const std::string digit(1, static_cast<char>('1' + o));
                const bool in_key = q.key.find(digit[0]) != std::string::npos;
                Choice ch = choice(digit, in_key, options[o]);
                if (ch.chosen || in_key) q.choices.push_back(std::move(ch));
            }
        } else {
            for (const auto& [answer, counted_right] : typed)
                q.choices.push_back(choice(response_text(g, slot, Cell{answer, 0}),
                                           counted_right.second, counted_right.first));
            // By the answers themselves among equals: the order the files came in changes nothing.
            std::sort(q.choices.begin(), q.choices.end(), [](const auto& x, const auto& y) {
                return x.chosen != y.chosen ? x.chosen > y.chosen : x.answer < y.answer;
            });
            if (q.choices.size() > kShownTypedAnswers) q.choices.resize(kShownTypedAnswers);
        }
        if (!t.too_few) q.flags = flags_of(q);
        rows[p] = std::move(q);
    });
    std::vector<double> facilities;
    for (auto& q : rows) {
        if (q.facility) facilities.push_back(*q.facility);
        t.questions.push_back(std::move(q));
    }
    t.figures = test_figures(totals, facilities);

    // The students' table, best first, each row with its attempt.
    struct Place {
        double total;
        const Attempt* attempt;
        std::uint32_t k;
    };
    std::vector<Place> order(n);
    for (std::uint32_t k = 0; k < n; ++k) order[k] = {totals[k], &g.attempts[counted[k]], k};
    parallel_sort(order.begin(), order.end(), [](const Place& x, const Place& y) {
        const Attempt &a = *x.attempt, &b = *y.attempt;
        if (x.total != y.total) return x.total > y.total;
        if (a.student != b.student) return a.student < b.student;
        if (a.started.unix_seconds != b.started.unix_seconds)
            return a.started.unix_seconds < b.started.unix_seconds;
        return a.file < b.file;
    });
    // The rows apart on the readers' threads, a piece each; the first and last moments and the
    // reviews of the best, in order, after them.
    t.students.resize(n);
    constexpr std::size_t kRowsAPiece = 4096;
    parallel_for((n + kRowsAPiece - 1) / kRowsAPiece, [&](std::size_t piece) {
        for (std::size_t r = piece * kRowsAPiece; r < std::min(n, (piece + 1) * kRowsAPiece); ++r) {
            const std::uint32_t k = order[r].k;
            Attempt& a = g.attempts[counted[k]];
            t.students[r] = {
                last ? std::move(a.student) : a.student,
                static_cast<int>(totals[k]),
                static_cast<int>((a.had & slots).count()),
                std::max<std::int64_t>(0, a.finished.unix_seconds - a.started.unix_seconds),
                a.started,
                a.finished,
                a.ending,
                last ? std::move(a.file) : a.file,
                -1};
        }
    });
    for (const StudentRow& row : t.students) {
        if (!t.first_started || row.started.unix_seconds < t.first_started->unix_seconds)
            t.first_started = row.started;
        if (!t.last_finished || row.finished.unix_seconds > t.last_finished->unix_seconds)
            t.last_finished = row.finished;
    }
    for (std::size_t r = 0; r < std::min(n, kMaxReviews); ++r) {
        const std::uint32_t k = order[r].k;
        const Attempt& a = g.attempts[counted[k]];
        std::vector<ReviewLine> lines;
        for (int slot = 0; slot < kSlotCount; ++slot) {
            if (!a.had.test(slot) || !slots.test(slot)) continue;
            const Cell cell = g.columns[slot][counted[k]];
            lines.push_back({slot, a.answered.test(slot), verdicts[k].test(slot),
                             response_text(g, slot, cell), keys[slot], cell.seconds});
        }
        t.students[r].review = static_cast<int>(t.reviews.size());
        t.reviews.push_back(std::move(lines));
    }
    return t;
}

ClassReport ReportBuilder::finish() {
    for (auto& [key, g] : m_groups) {
        const CurrentTest* now = current_for(key.first);
        // One student whatever the case, ё or blanks of the name; shown as most often written.
        // The attempts sorted by their student's key, so that each student's are side by side,
        // without a table of a hundred thousand names.
        std::vector<std::pair<std::string, std::uint32_t>> keyed(g.attempts.size());
        for (std::uint32_t i = 0; i < keyed.size(); ++i)
            keyed[i] = {std::move(g.attempts[i].student_key), i};
        parallel_sort(keyed.begin(), keyed.end(), std::less<>());
        std::vector<std::uint32_t> counted;
        std::size_t left_out = 0;
        std::vector<std::uint32_t> attempts;
        for (std::size_t run = 0; run < keyed.size();) {
            attempts.clear();
            std::size_t end = run;
            for (; end < keyed.size() && keyed[end].first == keyed[run].first; ++end)
                attempts.push_back(keyed[end].second);
            run = end;
            if (attempts.size() == 1) {  // most students: nothing to merge or choose
                counted.push_back(attempts.front());
                continue;
            }
            std::map<std::string, std::size_t> spellings;
            for (auto i : attempts) ++spellings[g.attempts[i].student];
            if (spellings.size() > 1) {
                std::string list;
                for (const auto& [spelling, count] : spellings)
                    list += (list.empty() ? "«" : ", «") + spelling + "»";
                note(key.first + ": " + list + " — один ученик (имена различаются только " +
                     "регистром, ё/е или пробелами)");
            }
            const std::string shown =
                std::max_element(spellings.begin(), spellings.end(), [](auto& a, auto& b) {
                    return a.second < b.second;
                })->first;
            for (auto i : attempts) g.attempts[i].student = shown;
            const auto earlier = [&](std::uint32_t a, std::uint32_t b) {
                const Attempt &x = g.attempts[a], &y = g.attempts[b];
                if (x.started.unix_seconds != y.started.unix_seconds)
                    return x.started.unix_seconds < y.started.unix_seconds;
                return x.file < y.file;
            };
            std::sort(attempts.begin(), attempts.end(), earlier);
            switch (m_options.choice) {
                case AttemptChoice::All:
                    counted.insert(counted.end(), attempts.begin(), attempts.end());
                    continue;
                case AttemptChoice::First:
                    counted.push_back(attempts.front());
                    break;
                case AttemptChoice::Last:
                    counted.push_back(attempts.back());
                    break;
                case AttemptChoice::Best:
                    // The most points; of equal ones the first, which the student had not seen.
                    counted.push_back(*std::max_element(
                        attempts.begin(), attempts.end(), [&](std::uint32_t a, std::uint32_t b) {
                            return g.attempts[a].right.count() < g.attempts[b].right.count();
                        }));
                    break;
            }
            left_out += attempts.size() - 1;
        }
        keyed = {};
        std::sort(counted.begin(), counted.end());
        std::vector<std::bitset<kSlotCount>> verdicts;
        verdicts.reserve(counted.size());
        for (auto i : counted) verdicts.push_back(g.attempts[i].right);
        const bool regrade = now && now->sha256 != key.second;
        TestReport t = test_report(key, g, counted, verdicts, nullptr, !regrade);
        t.retakes_left_out = left_out;
        m_report.tests.push_back(std::move(t));

        // An earlier version of the test as it is now: the same attempts judged by its keys.
        if (regrade) {
            TestReport::Regrading regrading{now->file, now->sha256, {}, 0};
            std::array<KeyChange, kSlotCount> changes;
            for (std::size_t k = 0; k < counted.size(); ++k) {
                const Attempt& a = g.attempts[counted[k]];
                for (int slot = 0; slot < kSlotCount; ++slot) {
                    if (!a.had.test(slot) || !now->answers[slot]) continue;
                    const Cell cell = g.columns[slot][counted[k]];
                    const auto& accepted = *now->answers[slot];
                    bool verdict = false;
                    if (!a.answered.test(slot)) {
                        verdict = false;
                    } else if (slot < kFirstPartB) {
                        verdict =
                            part_a_right(digits_of(cell.answer), recorded_key(slot, accepted[0]));
                    } else if (cell.answer == kNotKept) {
                        verdict = verdicts[k].test(slot);
                        ++regrading.not_judged;
                    } else if (cell.answer) {
                        verdict = part_b_right(response_text(g, slot, cell), accepted);
                    }
                    if (verdict != verdicts[k].test(slot))
                        ++(verdict ? changes[slot].now_right : changes[slot].now_wrong);
                    verdicts[k].set(slot, verdict);
                }
            }
            for (int slot = 0; slot < kSlotCount; ++slot) {
                if (!g.questions[slot]) continue;
                KeyChange& change = changes[slot];
                change.label = slot_name(slot);
                change.old_key = g.questions[slot]->key;
                if (now->answers[slot]) {
                    const auto& accepted = *now->answers[slot];
                    change.new_key = recorded_key(slot, accepted[0]);
                }
                if (change.old_key != change.new_key || change.now_right || change.now_wrong)
                    regrading.changes.push_back(std::move(change));
            }
            TestReport again =
                test_report({key.first, now->sha256}, g, counted, verdicts, now, true);
            again.retakes_left_out = left_out;
            again.regraded = std::move(regrading);
            m_report.tests.push_back(std::move(again));
        }
        g = Group{};  // its memory goes before the next group's tables grow
    }
    return std::move(m_report);
}

std::vector<std::filesystem::path::string_type> attempt_files(const std::filesystem::path& journal,
                                                              std::error_code& ec) {
    std::vector<std::filesystem::path::string_type> files;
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
        if (name.ends_with(".json") && it->is_regular_file(kind))
            files.push_back(it->path().native());
    }
    std::sort(files.begin(), files.end());
    return files;
}

bool read_attempt_file(const std::filesystem::path& file, std::string& text, std::string& refusal) {
    // Opened only as a regular file: a pipe put in the folder is refused, never waited on.
    auto bytes = read_regular_file(file, kMaxAttemptBytes + 1);
    if (!bytes) {
        refusal = "не читается: это не обычный файл, или к нему нет доступа";
        return false;
    }
    if (bytes->size() > kMaxAttemptBytes) {
        refusal = "больше " + std::to_string(kMaxAttemptBytes >> 20) + " МиБ, это не попытка";
        return false;
    }
    text = std::move(*bytes);
    return true;
}

ClassReport build_report(const std::filesystem::path& journal, const ReportOptions& options) {
    ReportBuilder builder(options);
    std::error_code ec;
    auto files = attempt_files(journal, ec);
    if (ec && files.empty()) {
        builder.refuse(utf8_from_path(journal) + ": папка не читается: " + ec.message());
        return builder.finish();
    }
    // Read, parsed and judged on several threads, and taken in name order while the next are
    // being read: the report is the same whatever the threads did, and holds kInFlight files'
    // attempts at most.
    using Prepared = ReportBuilder::Prepared;
    made_in_order<Prepared>(
        files.size(), kInFlight,
        [&](std::size_t i, Prepared& p) {
            // Named from the journal folder: short, and the same wherever the folder is mounted.
            const std::filesystem::path file(files[i]);
            p.file = terminal_text(utf8_from_path(shown_name(file, journal)));
            std::string text;
            if (!read_attempt_file(file, text, p.refusal)) {
                p.refusal = p.file + ": " + p.refusal;
                return;
            }
            JournalReading reading = read_journal_text(text);
            if (!reading.entry) {
                const JournalError& e = reading.error;
                std::string place = p.file + ":";
                if (e.line) place += std::to_string(e.line) + ":" + std::to_string(e.column) + ":";
                if (!e.where.empty()) place += " " + e.where + ":";
                p.refusal = place + " " + terminal_text(e.what);
                return;
            }
            p.entry = std::move(*reading.entry);
            ReportBuilder::prepare(p);
        },
        [&](std::size_t, Prepared& p) {
            if (p.refusal.empty()) {
                builder.add(p);
            } else {
                builder.refuse(std::move(p.refusal));
            }
        });
    files = {};  // the names go before the tables are made
    return builder.finish();
}

std::optional<CurrentTest> read_current_test(const std::filesystem::path& file,
                                             std::string& refusal) {
    const auto read = read_regular_file(file, kMaxTextFileBytes + 1);
    if (!read) {
        refusal = "не читается: это не обычный файл, или к нему нет доступа";
        return std::nullopt;
    }
    if (read->size() > kMaxTextFileBytes) {
        refusal = "больше " + std::to_string(kMaxTextFileBytes >> 20) + " МиБ, это не тест";
        return std::nullopt;
    }
    const std::string& bytes = *read;
    CurrentTest test;
    test.name = utf8_from_path(file.filename());
    test.file = utf8_from_path(file);
    test.sha256 = sha256_hex(bytes);
    // As "Загрузить" reads it: the labels of the first lines say which slots are loaded, and
    // slot k's question is line k + 1, as opening it reads.
    std::array<std::string, kSlotCount> lines;
    std::bitset<kSlotCount> loaded;
    std::size_t pos = 0;
    for (int pass = 0; pass < kLoadPasses; ++pass) {
        std::string_view line;
        if (!next_line(bytes, pos, line)) line = {};
        line = line.substr(0, kKeptColumns);
        if (const int slot = slot_of_label(label_field(line)); slot >= 0) loaded.set(slot);
        if (pass < kSlotCount) lines[pass] = std::string(line);
    }
    for (int slot = 0; slot < kSlotCount; ++slot) {
        if (loaded.test(slot)) test.answers[slot] = accepted_answers(lines[slot], slot);
    }
    return test;
}

}  // namespace ct::tool
