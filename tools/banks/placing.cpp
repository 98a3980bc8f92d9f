#include "tools/banks/placing.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>

#include "core/cp1251.h"
#include "core/picture_magic.h"
#include "core/question_line.h"
#include "core/run_state.h"
#include "core/utf8.h"
#include "core/workplace.h"
#include "tools/check/foreign_chars.h"
#include "tools/check/look_alikes.h"
#include "tools/check/near_forms.h"
#include "tools/check/windows_names.h"

namespace ct::tool {
namespace {

// Moodle writes fractions with five decimals (33.33333), so "all of the mark" is a little less.
constexpr double kNearlyFull = 99.999;

std::string percent(double f) {
    char s[32];
    std::snprintf(s, sizeof s, "%g%%", f);
    return s;
}

std::string number(double v) {
    char s[32];
    std::snprintf(s, sizeof s, "%g", v);
    return s;
}

bool blank(const std::string& s) { return s.find_first_not_of(' ') == std::string::npos; }

bool right(const BankAnswer& a) { return a.fraction > kNearlyFull; }

std::string comma_form(std::string number) {
    std::replace(number.begin(), number.end(), '.', ',');
    return number;
}

// A number as a student types it, with a point: no exponent, no leading point, no zeros at the
// end ("1e5" → "100000", ".5" → "0.5", "2.50" → "2.5"); nothing when `written` is no number.
// Infinity and NaN are numbers to the parser but no answer a student could type: nothing too,
// and `infinite` says so.
std::optional<std::string> typed_number(const std::string& written, bool& infinite) {
    const std::size_t first = written.find_first_not_of(' ');
    const std::size_t last = written.find_last_not_of(' ');
    if (first == std::string::npos) return std::nullopt;
    const char* begin = written.data() + first;
    const char* end = written.data() + last + 1;
    double v = 0;
    const auto [stop, ec] = std::from_chars(begin, end, v);
    if (ec != std::errc() || stop != end) return std::nullopt;
    infinite = !std::isfinite(v);
    if (infinite) return std::nullopt;
    if (v == 0) v = 0;  // "-0" is typed as 0
    char out[400];
    const auto [to, error] = std::to_chars(out, out + sizeof out, v, std::chars_format::fixed);
    if (error != std::errc()) return std::nullopt;
    return std::string(out, to);
}

struct Candidate {
    const BankQuestion* bank;
    std::string label;
    Question question;
    int wanted = -1;                        // the slot its name asks for
    std::vector<NearReplacement> replaced;  // near forms put into its texts
    std::vector<MixedWord> mixed;           // words of two scripts in its options or answers
};

// A bank's text with the near form of every character Windows-1251 lacks, the replacements
// noted for the question's one warning.
std::string near(Candidate& c, const std::string& text) {
    NearText t = to_near_forms(text);
    for (auto& r : t.replaced) {
        if (std::find(c.replaced.begin(), c.replaced.end(), r) == c.replaced.end())
            c.replaced.push_back(std::move(r));
    }
    return std::move(t.text);
}

// An option or answer with its words of Latin and Cyrillic letters both written in their own
// script where that is clear, each noted for the question's warnings.
std::string one_script(Candidate& c, const std::string& text) {
    for (auto& w : mixed_words(text)) {
        if (std::none_of(c.mixed.begin(), c.mixed.end(),
                         [&](const MixedWord& m) { return m.word == w.word; }))
            c.mixed.push_back(std::move(w));
    }
    return fold_mixed_words(text);
}

struct SettingName {
    Setting setting;
    const char* name;
};
constexpr SettingName kSettingNames[kSettingCount] = {
    {Setting::Feedback, "отзывы (feedback)"},
    {Setting::Shuffle, "перемешивание вариантов"},
    {Setting::Grade, "баллы за вопрос, кроме одного"},
    {Setting::Penalty, "штраф за повторную попытку"},
    {Setting::Hints, "подсказки (hints)"},
    {Setting::Tags, "метки (tags)"},
};

std::string questions(int n) {
    const bool one = n % 10 == 1 && n % 100 != 11;
    return "у " + std::to_string(n) + (one ? " вопроса" : " вопросов");
}

// Why the trainer has no question of a bank's kind, by Moodle's word for it.
constexpr const char* kPairs =
    "это вопрос на сопоставление: в тесте нет вопросов с парами; каждую пару можно записать "
    "отдельным вопросом";
constexpr const char* kCalculated =
    "это вычисляемый вопрос: числа в нём меняются от попытки к попытке, а в тесте вопрос всегда "
    "один и тот же; запишите его с готовыми числами";
constexpr const char* kDragged =
    "в нём ответы перетаскивают мышью, а в тренажёре их выбирают или набирают";
struct KindReason {
    const char* type;
    const char* reason;
};
constexpr KindReason kKindReasons[] = {
    {"essay",
     "это эссе: тренажёр сравнивает ответ с записанными, а развёрнутый ответ проверить "
     "нечем"},
    {"match", kPairs},
    {"matching", kPairs},
    {"randomsamatch",
     "это случайное сопоставление: в тесте нет вопросов с парами и нет "
     "случайного выбора вопросов"},
    {"multianswer",
     "это вопрос со вложенными ответами (cloze): у вопроса теста один ответ; "
     "каждый пропуск можно записать отдельным вопросом"},
    {"description",
     "это описание, а не вопрос, а в тесте у каждой ячейки свой вопрос; нужный "
     "текст перенесите в инструкцию (instructions) или в текст вопроса"},
    {"calculated", kCalculated},
    {"calculatedsimple", kCalculated},
    {"calculatedmulti", kCalculated},
    {"ddwtos", kDragged},
    {"ddimageortext", kDragged},
    {"ddmarker", kDragged},
    {"gapselect", "в нём пропуски заполняют из списков, а у вопроса теста один ответ"},
    {"ordering",
     "в нём ответы расставляют по порядку, а в тренажёре их выбирают или "
     "набирают"},
};

class Placer {
  public:
    Placer(const std::string& file, Report& report) : m_file(file), m_report(report) {}

    void warn(const Candidate& c, const std::string& message) {
        m_report.warning(m_file, std::max(c.bank->at.line, 1), std::max(c.bank->at.column, 1),
                         "вопрос " + c.label + ": " + message);
    }
    void skip(const Candidate& c, const std::string& why) {
        warn(c, "пропущен — " + why);
        ++m_skipped;
    }
    int skipped() const { return m_skipped; }

    int summary_count(Setting s) const { return m_settings[static_cast<int>(s)]; }
    void count_settings(const BankQuestion& q) {
        for (int s = 0; s < kSettingCount; ++s) m_settings[s] += q.settings[s];
    }

    bool choice(Candidate& c) {
        // Moodle itself passes over options without text; one of invisible marks alone has none
        // once they are dropped.
        std::vector<BankAnswer> answers;
        for (BankAnswer a : c.bank->answers) {
            a.text = one_script(c, near(c, a.text));
            if (!blank(a.text)) answers.push_back(std::move(a));
        }
        if (answers.size() > static_cast<std::size_t>(kOptionCount)) {
            skip(c, "в нём " + std::to_string(answers.size()) +
                        " вариантов, а в тесте их не больше шести");
            return false;
        }
        std::string key, weights;
        bool partial = false;
        for (std::size_t n = 0; n < answers.size(); ++n) {
            c.question.options[n] = answers[n].text;
            const double f = answers[n].fraction;
            const bool counts = c.bank->single ? right(answers[n]) : f > 0;
            if (counts) key += static_cast<char>('1' + n);
            if (f != 0 && !right(answers[n])) partial = true;
            if (f != 0)
                weights +=
                    (weights.empty() ? "" : ", ") + std::to_string(n + 1) + " — " + percent(f);
        }
        if (key.empty()) {
            skip(c, c.bank->single ? "ни один вариант не засчитывается полностью"
                                   : "в нём нет верного варианта");
            return false;
        }
        if (partial) {
            warn(c, "частичные баллы вариантов (" + weights +
                        ") не переносятся: в тесте ответ верен, только если выбраны все "
                        "варианты ключа «" +
                        key + "» и ни одного другого");
        }
        c.question.key = key;
        return true;
    }

    void true_false(Candidate& c) {
        c.question.options[0] = "Верно";
        c.question.options[1] = "Неверно";
        const bool is_true = !c.bank->answers.empty() && right(c.bank->answers[0]);
        c.question.key = is_true ? "1" : "2";
    }

    bool typed(Candidate& c) {
        const bool numerical = c.bank->kind == Kind::Numerical;
        std::vector<std::string> accepted, capitalised, as_written;
        auto accept = [&](const std::string& s) {
            if (std::find(accepted.begin(), accepted.end(), s) == accepted.end())
                accepted.push_back(s);
        };
        for (const auto& a : c.bank->answers) {
            const std::string written = one_script(c, near(c, a.text));
            if (a.fraction <= 0 || blank(written)) continue;
            if (a.text.find('*') != std::string::npos) {
                warn(c, "ответ «" + a.text +
                            "» со звёздочкой (любые знаки) в тесте не записать: он не "
                            "перенесён");
                continue;
            }
            if (!right(a)) {
                warn(c, "ответ «" + a.text + "» давал " + percent(a.fraction) +
                            " и в тесте не засчитывается: частичных баллов в тесте нет");
                continue;
            }
            const std::string small = lower_case(written);
            if (small != written) capitalised.push_back(written);
            if (numerical && a.tolerance && *a.tolerance != 0) {
                warn(c, "допуск ±" + number(*a.tolerance) + " у ответа «" + a.text +
                            "» не переносится: засчитывается только само число");
            }
            std::string number = small;
            if (numerical) {
                bool infinite = false;
                const auto typed = typed_number(small, infinite);
                if (infinite) {
                    warn(c, "ответ «" + a.text +
                                "» — не число, которое ученик может набрать: он не перенесён");
                    continue;
                }
                if (typed && *typed != small) {
                    number = *typed;
                    as_written.push_back(small);
                    warn(c, "числовой ответ «" + a.text +
                                "» записан так, как его набирает ученик: «" + number + "»" +
                                (number.find('.') != std::string::npos
                                     ? " и «" + comma_form(number) + "»"
                                     : std::string()));
                }
            }
            accept(number);
            // A pupil here writes a decimal comma, and the trainer compares the text.
            if (numerical && number.find('.') != std::string::npos) accept(comma_form(number));
        }
        // The bank's own spellings of its numbers, while there is room for them.
        for (const std::string& written : as_written) {
            for (const std::string& form : {written, comma_form(written)}) {
                if (accepted.size() < static_cast<std::size_t>(kAnswerCount)) accept(form);
            }
        }
        if (accepted.empty()) {
            skip(c, "в нём нет ответа, который засчитывается полностью");
            return false;
        }
        // The trainer compares exactly, and its hint asks for small letters: each answer is
        // written in them, and the bank's own spelling joins the accepted ones while there is
        // room.
        for (const std::string& written : capitalised) {
            const bool room = accepted.size() < static_cast<std::size_t>(kAnswerCount);
            const std::string what =
                "ответ «" + written + "» записан строчными буквами: «" + lower_case(written) +
                "», ведь тренажёр сравнивает ответ точно" +
                (c.bank->ignores_case ? ", а Moodle не различал заглавные и строчные" : "") +
                ": ученику нужно набирать ответ строчными буквами; ";
            if (room) {
                accept(written);
                warn(c, what + "написание «" + written +
                            "» добавлено ещё одним верным ответом, а другие написания с "
                            "заглавными будут засчитаны как ошибка");
            } else {
                warn(c, what + "«" + written +
                            "» с заглавными будет засчитан как ошибка (свободного места для "
                            "ещё одного ответа нет)");
            }
        }
        if (accepted.size() > static_cast<std::size_t>(kOptionCount)) {
            skip(c, "в нём " + std::to_string(accepted.size()) +
                        " верных ответов, а в тесте их не больше шести");
            return false;
        }
        c.question.key = accepted[0];
        for (std::size_t n = 1; n < accepted.size(); ++n) c.question.options[n] = accepted[n];
        return true;
    }

  private:
    const std::string& m_file;
    Report& m_report;
    int m_skipped = 0;
    std::array<int, kSettingCount> m_settings{};
};

std::string why_not(const BankQuestion& q) {
    if (!q.why_not.empty()) return q.why_not;
    for (const KindReason& k : kKindReasons)
        if (q.type == k.type) return k.reason;
    return (q.type.empty() ? std::string("вопрос этого типа") : "вопрос типа «" + q.type + "»") +
           " в тесте не записать: в тесте бывают выбор вариантов, «верно/неверно» и короткий "
           "ответ";
}

// The comment above an imported question: what the bank called it and where it kept it.
std::string bank_note(const BankQuestion& q) {
    // A comment is one line, and TOML allows no control character in it but the tab.
    const auto one_line = [](std::string s) {
        for (char& ch : s)
            if (is_control(static_cast<unsigned char>(ch))) ch = ' ';
        return s;
    };
    std::string note;
    if (!q.name.empty()) note = "в банке: «" + one_line(q.name) + "»";
    if (!q.category.empty())
        note +=
            (note.empty() ? "" : "; ") + std::string("категория: «") + one_line(q.category) + "»";
    return note;
}

// The slot a question's name asks for: "А3", "A3", "В2", "b2" and the like.
int named_slot(const std::string& name) {
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const std::string caption = slot_name(slot);
        if (name == caption) return slot;
        const std::string digits = caption.substr(caption.find_first_of("0123456789"));
        const bool b = slot >= kFirstPartB;
        for (const char* letter :
             b ? std::array{"В", "в", "B", "b"} : std::array{"А", "а", "A", "a"})
            if (name == letter + digits) return slot;
    }
    return -1;
}

// A picture name that is a plain file name the picture field can hold as it is (in
// Windows-1251), and that Linux and Windows alike can give a file.
bool plain_name(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name != kNoPictureWord &&
           file_name_characters(name) == name && !windows_reserved(name) &&
           encode_cp1251(name).has_value();
}

// The ending of a picture that is renamed: its own, or the one its first bytes tell.
std::string picture_extension(const BankPicture& p) {
    const std::size_t dot = p.name.rfind('.');
    // Only an ending of Latin letters and digits is kept: it is safe in any file name.
    if (dot != std::string::npos && p.name.size() - dot >= 2 && p.name.size() - dot <= 5 &&
        std::all_of(
            p.name.begin() + static_cast<std::ptrdiff_t>(dot) + 1, p.name.end(), [](char c) {
                return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
            }))
        return p.name.substr(dot);
    if (p.bytes.starts_with(kJpegMagic)) return ".jpg";
    if (p.bytes.starts_with(kGifMagic)) return ".gif";
    return ".png";
}

std::string with_suffix(const std::string& name, int n) {
    const std::size_t dot = name.rfind('.');
    const std::string stem = dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
    const std::string ext = dot == std::string::npos || dot == 0 ? "" : name.substr(dot);
    return stem + "-" + std::to_string(n) + ext;
}

// "1 минута", "3 минуты", "45 минут".
std::string minutes_text(int n) {
    const int last = n % 10, tens = n % 100;
    const char* word = last == 1 && tens != 11                              ? " минута"
                       : last >= 2 && last <= 4 && (tens < 12 || tens > 14) ? " минуты"
                                                                            : " минут";
    return std::to_string(n) + word;
}

}  // namespace

std::vector<std::string> import_instructions(const Placed& placed, const Bank& bank,
                                             const std::string& fallback, int minutes) {
    std::string category;
    bool one = true;
    for (const auto& q : bank.questions) {
        if (q.category.empty()) continue;
        one &= category.empty() || category == q.category;
        category = q.category;
    }
    // Moodle's path ends in the category's own name: "$course$/top/Кинематика".
    std::string title = one && !category.empty() ? category.substr(category.rfind('/') + 1) : "";
    if (title.empty()) title = fallback;
    std::vector<std::string> lines;
    std::string parts;
    if (placed.part_a > 0) parts = "части А — " + std::to_string(placed.part_a);
    if (placed.part_b > 0)
        parts +=
            (parts.empty() ? "" : ", ") + std::string("части В — ") + std::to_string(placed.part_b);
    lines.push_back("Тест «" + title + "»: вопросов " + parts + ".");
    lines.push_back("На тест отводится " + minutes_text(minutes) + ".");
    if (placed.part_a > 0)
        lines.push_back(
            "В части А выберите верные варианты (их может быть несколько) и нажмите «Проверить "
            "ответ».");
    if (placed.part_b > 0)
        lines.push_back(
            "В части В наберите ответ строчными буквами в жёлтом поле и нажмите «Проверить "
            "ответ».");
    return lines;
}

std::string lower_case(std::string_view s) {
    std::string out;
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t start = i;
        auto c = next_code_point(s, i);
        if (!c) {
            out += s[start];
            continue;
        }
        if (*c >= 'A' && *c <= 'Z')
            *c += 32;
        else if (*c >= 0x410 && *c <= 0x42F)
            *c += 0x20;  // А–Я
        else if (*c >= 0x400 && *c <= 0x40F)
            *c += 0x50;  // Ѐ–Џ, Ё among them
        else if (*c >= 0xC0 && *c <= 0xDE && *c != 0xD7)
            *c += 0x20;  // À–Þ but ×
        else if (*c == 0x490)
            *c = 0x491;  // Ґ
        append_utf8(out, *c);
    }
    return out;
}

namespace {

// A bank question as a test question of its part, or nothing (told) when a test cannot carry it.
std::optional<Candidate> candidate(const BankQuestion& q, int number, Placer& placer) {
    Candidate c{&q, question_label(q, number), {}, -1, {}, {}};
    c.question.text = near(c, q.text);
    bool ok = false;
    switch (q.kind) {
        case Kind::Choice:
            ok = placer.choice(c);
            break;
        case Kind::TrueFalse:
            placer.true_false(c);
            ok = true;
            break;
        case Kind::ShortAnswer:
        case Kind::Numerical:
            ok = placer.typed(c);
            break;
        case Kind::Other:
            placer.skip(c, why_not(q));
            break;
    }
    if (!ok) return std::nullopt;
    const bool part_b = q.kind == Kind::ShortAnswer || q.kind == Kind::Numerical;
    const int wanted = named_slot(q.name);
    if (wanted >= 0 && (wanted >= kFirstPartB) == part_b) c.wanted = wanted;
    c.question.slot = part_b ? kFirstPartB : 0;  // the part, until a slot is given
    if (!c.replaced.empty()) {
        std::string list;
        for (const auto& r : c.replaced)
            list += (list.empty() ? "" : ", ") + shown_character(r.from) + " → " +
                    (r.to.empty() ? std::string("ничего") : "«" + r.to + "»");
        placer.warn(c,
                    "знаки, которых нет в Windows-1251 (или которые ученик не наберёт), заменены "
                    "близкими: " +
                        list);
    }
    for (const MixedWord& w : c.mixed) {
        placer.warn(c, mixed_word_text(w) +
                           (w.folded.empty()
                                ? ": какой алфавит задуман, не ясно, и слово записано как есть; "
                                  "запишите его буквами одного алфавита, иначе ответ ученика "
                                  "не совпадёт"
                                : ": записано «" + w.folded + "»"));
    }
    return c;
}

// Slots: first the ones the questions' names ask for, each to the first that asks, then the
// first free ones of each part in the order of the bank. The placed ones, by slot.
std::vector<Candidate*> give_slots(std::vector<Candidate>& candidates, Placer& placer) {
    constexpr int kPlaced = -2;
    std::array<bool, kSlotCount> taken{};
    std::array<const Candidate*, kSlotCount> asked_first{};
    for (auto& c : candidates) {
        if (c.wanted >= 0 && !taken[c.wanted]) {
            taken[c.wanted] = true;
            asked_first[c.wanted] = &c;
            c.question.slot = c.wanted;
            c.wanted = kPlaced;
        }
    }
    std::vector<Candidate*> kept;
    for (auto& c : candidates) {
        if (c.wanted != kPlaced) {
            const int first = c.question.slot;
            const int end = first + (first == 0 ? kPartACount : kPartBCount);
            int slot = first;
            while (slot < end && taken[slot]) ++slot;
            if (slot == end) {
                placer.skip(
                    c, first == 0
                           ? "в части А теста уже " + std::to_string(kPartACount) + " вопросов"
                           : "в части В теста уже " + std::to_string(kPartBCount) + " вопросов");
                continue;
            }
            taken[slot] = true;
            c.question.slot = slot;
            if (c.wanted >= 0)
                placer.warn(c, "ячейку «" + trim_right(caption_text(c.wanted)) +
                                   "» по названию уже занял вопрос " +
                                   asked_first[c.wanted]->label + ": этот поставлен в «" +
                                   trim_right(caption_text(slot)) + "»");
        }
        kept.push_back(&c);
    }
    std::sort(kept.begin(), kept.end(), [](const Candidate* a, const Candidate* b) {
        return a->question.slot < b->question.slot;
    });
    return kept;
}

// The question's one picture, under a name a picture field can hold and no other picture of the
// test has; added to `pictures` unless the same picture is there already.
void name_picture(Candidate& c, std::vector<BankPicture>& pictures,
                  const std::vector<std::string>& reserved, Placer& placer) {
    const auto& all = c.bank->pictures;
    if (all.empty()) return;
    if (all.size() > 1)
        placer.warn(c, "в нём " + std::to_string(all.size()) +
                           " рисунков, а у вопроса теста один: взят «" + all[0].name + "»");
    BankPicture picture = all[0];
    if (!plain_name(picture.name)) {
        const std::string was = picture.name;
        picture.name = "рисунок-" + slot_name(c.question.slot) + picture_extension(picture);
        placer.warn(c, "рисунок «" + was + "» записан под именем «" + picture.name + "»");
    }
    const std::string asked = picture.name;
    // Names are compared as Windows compares them, letter case aside.
    const auto is_reserved = [&](const std::string& name) {
        return std::any_of(reserved.begin(), reserved.end(),
                           [&](const std::string& r) { return folded(r) == folded(name); });
    };
    const bool was_reserved = is_reserved(asked);
    for (int n = 2;; ++n) {
        const auto same = std::find_if(pictures.begin(), pictures.end(), [&](const BankPicture& p) {
            return p.name == picture.name;
        });
        if (same == pictures.end() && !is_reserved(picture.name)) {
            pictures.push_back(picture);
            break;
        }
        if (same != pictures.end() && same->bytes == picture.bytes) break;
        picture.name = with_suffix(asked, n);
    }
    if (picture.name != asked)
        placer.warn(c, (was_reserved ? "так, «" + asked + "», называется файл, который пишет import"
                                     : "другой рисунок уже назван «" + asked + "»") +
                           ": этот записан как «" + picture.name + "»");
    c.question.picture = picture.name;
}

}  // namespace

Placed place_bank(const Bank& bank, const std::string& file, Report& report,
                  const std::vector<std::string>& reserved) {
    Placer placer(file, report);
    std::vector<Candidate> candidates;
    int number = 0;
    for (const auto& q : bank.questions) {
        if (auto c = candidate(q, ++number, placer)) candidates.push_back(std::move(*c));
    }
    Placed placed;
    for (Candidate* c : give_slots(candidates, placer)) {
        name_picture(*c, placed.pictures, reserved, placer);
        std::vector<FieldProblem> problems;
        compose_line(c->question, problems);
        for (const auto& p : problems)
            placer.warn(*c, p.message +
                                " — он записан в исходник как есть; исправьте, иначе "
                                "build не соберёт тест");
        (c->question.part_b() ? placed.part_b : placed.part_a)++;
        placer.count_settings(*c->bank);
        SourceQuestion placed_question;
        placed_question.question = c->question;
        placed_question.note = bank_note(*c->bank);
        placed.source.questions.push_back(std::move(placed_question));
    }
    placed.skipped = placer.skipped();
    std::string lost;
    for (const SettingName& s : kSettingNames) {
        if (const int n = placer.summary_count(s.setting))
            lost += (lost.empty() ? "" : ", ") + std::string(s.name) + " — " + questions(n);
    }
    if (!lost.empty())
        report.warning(file, 1, 1,
                       "не переносятся в тест, в тренажёре их нет: " + lost +
                           "; в тесте каждый вопрос стоит один балл, варианты стоят по порядку, "
                           "а после ответа ученик видит только верный ответ");
    return placed;
}

}  // namespace ct::tool
