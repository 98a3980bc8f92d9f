// Thousands of random sessions played against the real handlers, with the rules of a run checked
// after every event. The seed is fixed, so a failure names a sequence that replays the same way.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <random>
#include <string>
#include <system_error>
#include <vector>

#include "core/countdown.h"
#include "core/finishing.h"
#include "core/instructions.h"
#include "core/judging.h"
#include "core/label_buttons.h"
#include "core/leading_number.h"
#include "core/loading.h"
#include "core/opening.h"
#include "core/question_line.h"
#include "core/settings.h"
#include "tests/support/fixtures.h"
#include "tests/support/temp_folder.h"

namespace {

constexpr std::uint32_t kSeed = 0x5eed2024;
constexpr int kRounds = 5;  // each with a fresh set of test files
constexpr int kSequencesPerRound = 400;
constexpr int kMaxEventsPerSequence = 32;

class Random {
  public:
    explicit Random(std::uint32_t seed) : m_engine(seed) {}
    // Plain modulo rather than a distribution, whose results differ between libraries.
    int below(int n) { return static_cast<int>(m_engine() % static_cast<std::uint32_t>(n)); }
    bool chance(int percent) { return below(100) < percent; }
    template <typename T>
    const T& pick(const std::vector<T>& items) {
        return items[below(static_cast<int>(items.size()))];
    }

  private:
    std::mt19937 m_engine;
};

// --- The files a session can load -------------------------------------------------------------

const std::vector<std::string> kMinutes = {"1", "2",   "3",   "120", "0",
                                           "",  "abc", "1.5", " 2 ", "-2"};
const std::vector<std::string> kWords = {"четыре", "ответ", "да", "15", "мама мыла раму", "x"};

std::string random_key(Random& rnd) {
    std::string key;
    for (char d = '1'; d <= '6'; ++d) {
        if (rnd.chance(35)) key += d;
        if (rnd.chance(10)) key += ' ';
    }
    if (rnd.chance(10)) std::reverse(key.begin(), key.end());  // never matches
    if (rnd.chance(5)) key += "7a";
    return key;
}

std::string question(Random& rnd, int slot, int line_number) {
    ct::test::Question q;
    q.label = ct::caption_text(slot);
    q.text = "Вопрос " + std::to_string(line_number) + ": 1)да 2)нет 7)может быть";
    if (slot >= ct::kFirstPartB) {
        for (int n = 1; n < ct::kOptionCount; ++n) {
            if (rnd.chance(30)) q.options[n] = rnd.pick(kWords);
        }
        q.key = rnd.pick(kWords);
    } else {
        for (int n = 0; n < ct::kOptionCount; ++n)
            q.options[n] = "вариант " + std::to_string(n + 1);
        q.key = random_key(rnd);
    }
    const int picture = rnd.below(4);
    q.picture = picture == 0 ? "pic.jpg" : picture == 1 ? "нет пропало.png" : "нет";
    return ct::test::question_line(q);
}

// A test of the slots chosen with `percent`, and sometimes more lines naming the same slots.
std::vector<std::string> valid_lines(Random& rnd, int percent, bool duplicates) {
    std::vector<std::string> lines(duplicates ? ct::kLoadPasses : 80);
    for (int slot = 0; slot < ct::kSlotCount; ++slot) {
        if (rnd.chance(percent)) lines[slot] = question(rnd, slot, slot + 1);
    }
    for (std::size_t i = ct::kSlotCount; duplicates && i < lines.size(); ++i) {
        if (rnd.chance(50))
            lines[i] = question(rnd, rnd.below(ct::kSlotCount), static_cast<int>(i));
    }
    lines[ct::kTimeLineIndex] = ct::test::cp(rnd.pick(kMinutes));
    return lines;
}

std::string junk(Random& rnd) {
    std::string bytes(rnd.below(4000), '\0');
    for (auto& b : bytes) b = static_cast<char>(rnd.below(256));
    for (int i = rnd.below(20); i > 0 && !bytes.empty(); --i) {  // a few stray captions
        const auto at = static_cast<std::size_t>(rnd.below(static_cast<int>(bytes.size())));
        bytes.insert(at, "\r\n " + std::string(ct::caption_bytes(rnd.below(ct::kSlotCount))));
    }
    return bytes;
}

// Writes a new set of files into tests/ and returns the names a user could select.
std::vector<std::string> write_pool(const ct::test::TempWorkplace& place, Random& rnd) {
    std::error_code ec;
    std::filesystem::remove_all(place.place().tests(), ec);
    std::filesystem::create_directories(place.place().tests() / "папка.txt");  // a folder
    place.write("tests/pic.jpg", "not really a picture");
    std::vector<std::string> names;
    for (int i = 0; i < 10; ++i) {
        const std::string name = (i % 3 ? "тест" : "t") + std::to_string(i) + ".txt";
        const std::string ending = rnd.pick(std::vector<std::string>{"\r\n", "\r\n", "\n", "\r"});
        switch (i) {
            case 0:
                place.write("tests/" + name, "");
                break;
            case 1:
                place.write("tests/" + name, junk(rnd));
                break;
            case 2: {  // fewer than 80 lines: no time line
                auto lines = valid_lines(rnd, 40, false);
                lines.resize(rnd.below(80));
                place.write_test(name, lines, ending);
                break;
            }
            case 3: {  // lines far longer than the columns read
                auto lines = valid_lines(rnd, 30, false);
                for (auto& line : lines) line.append(rnd.below(3000), 'z');
                place.write_test(name, lines, ending);
                break;
            }
            default:
                place.write_test(
                    name, valid_lines(rnd, rnd.pick(std::vector<int>{3, 10, 50, 100}), i > 7),
                    ending);
        }
        if (rnd.chance(50)) place.write("tests/" + ct::instructions_name(name), "Инструкция\r\n");
        names.push_back(name);
    }
    names.insert(names.end(), {"", "", "пропал.txt", "папка.txt", "T3.TXT", "ТЕСТ5.TXT"});
    return names;
}

// What the working folder holds, for the check that no handler writes anything.
std::vector<std::string> snapshot(const std::filesystem::path& root) {
    std::vector<std::string> entries;
    for (const auto& e : std::filesystem::recursive_directory_iterator(root)) {
        std::string entry = ct::utf8_from_path(e.path().lexically_relative(root));
        if (e.is_regular_file()) {
            entry += " " + std::to_string(e.file_size()) + " " +
                     std::to_string(e.last_write_time().time_since_epoch().count());
        }
        entries.push_back(entry);
    }
    std::sort(entries.begin(), entries.end());
    return entries;
}

// --- The desktop ------------------------------------------------------------------------------

// Records every finish, checking the series against `loaded` at that moment. While a message box
// is open the timer may go on ticking, as it does under a modal box on the desktop.
class SoakDesk : public ct::Desk {
  public:
    SoakDesk(ct::RunState& state, Random& rnd) : m_state(state), m_rnd(rnd) {}

    void show_now() override {}
    void pause(int) override {}
    void message(const std::string&) override {
        if (m_depth > 1) return;
        ++m_depth;
        for (int n = m_rnd.chance(20) ? m_rnd.below(4) : 0; n > 0 && m_state.timer_on; --n) {
            ct::tick(m_state, *this);
            ++nested_ticks;
        }
        --m_depth;
    }
    void show_results(const std::vector<int>& series, const std::string& points) override {
        ++finishes;
        const int loaded = m_state.loaded;
        const std::size_t groups =
            loaded <= 0 ? 0
                        : std::min<std::size_t>(ct::kMaxGroups,
                                                (loaded + ct::kGroupSize - 1) / ct::kGroupSize);
        if (series.size() != groups) {
            problem = "the series has " + std::to_string(series.size()) + " values with loaded " +
                      std::to_string(loaded);
        }
        if (points != m_state.correct) problem = "the points are not the correct counter";
    }
    void focus_entry() override {}
    bool load_picture(const std::string& path) override {
        std::error_code ec;
        return std::filesystem::is_regular_file(ct::path_from_utf8(path), ec);
    }
    void show_instructions(const std::string&) override {}
    void open_settings() override {}
    void exit_all() override {}
    ct::WallTime now() override { return {}; }
    // Only a finish ends an attempt, and its points are the counter that the results show.
    void attempt_finished(const ct::Attempt& attempt) override {
        if (m_state.attempt.running) problem = "a finished attempt is still running";
        if (attempt.points != m_state.correct) problem = "the attempt's points are not the counter";
    }
    void tell_kept_attempt() override {}

    int finishes = 0;
    long nested_ticks = 0;
    std::string problem;

  private:
    ct::RunState& m_state;
    Random& m_rnd;
    int m_depth = 0;
};

// --- One session ------------------------------------------------------------------------------

int selected_slot(const ct::RunState& s) {
    int found = -1;
    for (int i = 0; i < ct::kSlotCount; ++i) {
        if (s.slots[i].background == ct::kSelection) found = i;
    }
    return found;
}

double counted(const ct::RunState& s) {
    return ct::leading_number(s.correct) + ct::leading_number(s.wrong);
}

// Seconds left as the display shows them.
double remaining(const ct::RunState& s) {
    return 60 * ct::leading_number(s.minutes) + ct::leading_number(s.seconds);
}

class Session {
  public:
    Session(const ct::test::TempWorkplace& place, const std::vector<std::string>& files,
            Random& rnd)
        : m_place(place), m_files(files), m_rnd(rnd), m_desk(m_state, rnd) {}

    // One event a user (or the timer) could cause now; what it did goes into the trail.
    std::string step(long& events);
    const std::string& trail() const { return m_trail; }
    const SoakDesk& desk() const { return m_desk; }

  private:
    enum Event { Load, Open, Toggle, Type, Check, Tick, Ticks, Finish, Minutes, Instructions };

    Event choose();
    std::string run(Event e);
    std::string check_rules() const;

    const ct::test::TempWorkplace& m_place;
    const std::vector<std::string>& m_files;
    Random& m_rnd;
    ct::RunState m_state;
    SoakDesk m_desk;
    int m_judgements = 0;  // since the last load
    std::array<bool, ct::kSlotCount> m_judged{};
    std::string m_trail;
};

Session::Event Session::choose() {
    const auto& s = m_state;
    const bool openable = std::any_of(s.slots.begin(), s.slots.end(), [](const ct::Slot& slot) {
        return slot.visible && slot.enabled;
    });
    const std::vector<std::pair<Event, int>> weights = {
        {Load, 6},
        {Open, openable ? 30 : 0},
        {Toggle, s.view.options_visible ? 15 : 0},
        {Type, s.view.entry_visible ? 10 : 0},
        {Check, s.view.check_visible && s.view.check_enabled ? 20 : 0},
        {Tick, s.timer_on ? 15 : 0},
        {Ticks, s.timer_on ? 3 : 0},
        {Finish, s.finish_visible ? 2 : 0},
        {Minutes, 4},
        {Instructions, 2},
    };
    int total = 0;
    for (const auto& [e, w] : weights) total += w;
    int at = m_rnd.below(total);
    for (const auto& [e, w] : weights) {
        if (at < w) return e;
        at -= w;
    }
    return Load;
}

std::string Session::step(long& events) {
    const Event e = choose();
    if (e != Ticks) {
        ++events;
        if (auto problem = run(e); !problem.empty()) return problem;
        return check_rules();
    }
    // Enough ticks, one event each, to run out the time of a short test.
    for (int n = 1 + m_rnd.below(150); n > 0 && m_state.timer_on; --n) {
        ++events;
        if (auto problem = run(Tick); !problem.empty()) return problem;
        if (auto problem = check_rules(); !problem.empty()) return problem;
    }
    return {};
}

std::string Session::run(Event e) {
    auto& s = m_state;
    switch (e) {
        case Load: {
            const std::string name = m_rnd.pick(m_files);
            m_trail += " load(" + name + ")";
            ct::load_test(s, m_desk, m_place.place(), name);
            if (!name.empty()) {
                m_judgements = 0;
                m_judged.fill(false);
                if (s.correct != "0" || s.wrong != "0") return "a load left the counters";
            } else if (s.correct == "0" && s.wrong == "0") {
                m_judgements = 0;  // the counters may restart although nothing was loaded
            }
            return {};
        }
        case Open: {
            std::vector<int> openable;
            for (int i = 0; i < ct::kSlotCount; ++i) {
                if (s.slots[i].visible && s.slots[i].enabled) openable.push_back(i);
            }
            const int k = m_rnd.pick(openable);
            m_trail += " open(" + std::to_string(k) + ")";
            ct::open_question(s, m_desk, m_place.place(), k);
            if (s.current != k || selected_slot(s) != k)
                return "the opened slot is not the selected one";
            return {};
        }
        case Toggle: {
            const int i = m_rnd.below(ct::kOptionCount);
            m_trail += " toggle(" + std::to_string(i) + ")";
            ct::toggle_option(s, i);
            return {};
        }
        case Type: {
            const int kind = m_rnd.below(5);
            const std::string& answer = s.answers[m_rnd.below(ct::kAnswerCount)];
            s.view.entry = kind == 0   ? answer
                           : kind == 1 ? answer.substr(0, answer.find_last_not_of(' ') + 1)
                           : kind == 2 ? std::string()
                           : kind == 3 ? std::string(m_rnd.below(60), ' ')
                                       : m_rnd.pick(kWords);
            m_trail += " type(" + std::to_string(kind) + ")";
            return {};
        }
        case Check: {
            const int judged = selected_slot(s);
            const double before = counted(s);
            const int finishes = m_desk.finishes;
            m_trail += " check(" + std::to_string(judged) + ")";
            ct::check_answer(s, m_desk);
            if (judged < 0)
                return counted(s) == before ? "" : "a check without an open question scored";
            if (m_judged[judged])
                return "slot " + std::to_string(judged) + " judged twice in one load";
            m_judged[judged] = true;
            ++m_judgements;
            if (s.slots[judged].enabled || s.view.check_enabled)
                return "the judged slot was not retired";
            const bool finished = m_desk.finishes == finishes + 1;
            if ((s.loaded > 0 && counted(s) == s.loaded) != finished) {
                return "the counters reached loaded and the run did not finish, or the reverse";
            }
            return {};
        }
        case Tick: {
            m_trail += " tick";
            const double left = remaining(s);
            const int finishes = m_desk.finishes;
            ct::tick(s, m_desk);
            if (m_desk.finishes == finishes && remaining(s) != left - 1) {
                return "a tick did not take one second off " + s.minutes + ":" + s.seconds;
            }
            return {};
        }
        case Finish: {
            m_trail += " finish";
            ct::konec(s, m_desk);
            return {};
        }
        case Minutes: {
            const std::string text = m_rnd.pick(kMinutes);
            const std::string before = s.minutes;
            m_trail += " minutes(" + text + ")";
            const bool running = s.timer_on;
            if (ct::set_minutes(s, text) == running)
                return "the minutes were refused or taken wrongly";
            if (running && s.minutes != before) return "the minutes changed while running";
            return {};
        }
        case Instructions: {
            const std::string name = m_rnd.pick(m_files);
            m_trail += " instructions(" + name + ")";
            ct::click_instructions(s, m_desk, m_place.place(), name);
            return {};
        }
        case Ticks:  // played tick by tick in step()
            break;
    }
    return {};
}

bool canonical_whole(const std::string& text, double low, double high) {
    const double v = ct::leading_number(text);
    return v == std::trunc(v) && v >= low && v <= high && ct::decimal_text(v) == text;
}

std::string Session::check_rules() const {
    const auto& s = m_state;
    if (!m_desk.problem.empty()) return m_desk.problem;
    int selected = 0, visible = 0;
    for (const auto& slot : s.slots) {
        selected += slot.background == ct::kSelection;
        visible += slot.visible;
    }
    if (selected > 1) return std::to_string(selected) + " slots bear the selection colour";
    if (selected == 1 && selected_slot(s) != s.current) return "the selected slot is not current";
    if (!canonical_whole(s.correct, 0, ct::kSlotCount) ||
        !canonical_whole(s.wrong, 0, ct::kSlotCount)) {
        return "a counter is not a whole number: " + s.correct + " / " + s.wrong;
    }
    if (counted(s) != m_judgements) {
        return "the counters add up to " + ct::decimal_text(counted(s)) + " after " +
               std::to_string(m_judgements) + " judgements";
    }
    if (std::any_of(s.results.begin(), s.results.end(), [](std::uint8_t r) { return r > 1; })) {
        return "results holds a value other than 0 and 1";
    }
    if (s.loaded < 0 || s.loaded > ct::kLoadPasses || visible > s.loaded)
        return "loaded is out of range";
    if (!canonical_whole(s.seconds, 0, 59)) return "the seconds read " + s.seconds;
    return {};
}

}  // namespace

TEST(Soak, RandomSessionsKeepTheRulesOfARun) {
    ct::test::TempWorkplace place;
    Random rnd(kSeed);
    long sequences = 0, events = 0, nested_ticks = 0, finishes = 0;
    for (int round = 0; round < kRounds; ++round) {
        const auto files = write_pool(place, rnd);
        const auto before = snapshot(place.root());
        for (int n = 0; n < kSequencesPerRound; ++n, ++sequences) {
            Session session(place, files, rnd);
            for (int e = 1 + rnd.below(kMaxEventsPerSequence); e > 0; --e) {
                if (const std::string problem = session.step(events); !problem.empty()) {
                    FAIL() << "round " << round << ", sequence " << n << ": " << problem
                           << "\nevents:" << session.trail();
                }
            }
            // Handlers neither delete nor rewrite, so anything written would still show here.
            ASSERT_EQ(snapshot(place.root()), before)
                << "round " << round << ", sequence " << n
                << " wrote a file\nevents:" << session.trail();
            nested_ticks += session.desk().nested_ticks;
            finishes += session.desk().finishes;
        }
    }
    std::cout << "[ soak     ] " << sequences << " sequences, " << events << " events ("
              << nested_ticks << " more ticks under a message box), " << finishes
              << " finished runs\n";
    RecordProperty("sequences", static_cast<int>(sequences));
    RecordProperty("events", static_cast<int>(events));
}
