#include <toml++/toml.h>
#include <fstream>
#include <sstream>
#include <string>

#include "core/question_line.h"
#include "tools/findings/input_file.h"
#include "tools/source/source.h"
#include "tools/source/source_limits.h"
#include "tools/source/source_reader.h"

namespace ct::tool {
namespace {

// The parser's own description of a syntax error is kept this long: it may quote the input.
constexpr std::size_t kParserWords = 160;

SourcePos pos_of(const toml::source_region& r) {
    return {static_cast<int>(r.begin.line), static_cast<int>(r.begin.column)};
}

SourcePos pos_of(const toml::node& n) { return pos_of(n.source()); }

class Reader {
  public:
    Reader(const std::string& name, Report& report) : m_name(name), m_report(report) {}

    void error(SourcePos p, std::string message) {
        m_report.error(m_name, p.line, p.column, std::move(message));
        m_ok = false;
    }
    bool ok() const { return m_ok; }

    bool text(const toml::node& n, const std::string& what, std::string& out) {
        if (const auto* s = n.as_string()) {
            out = s->get();
            if (out.find_first_of("\r\n") != std::string::npos) {
                error(pos_of(n), what +
                                     ": перевод строки внутри поля невозможен — вся строка "
                                     "вопроса занимает одну строку файла");
                return false;
            }
            return true;
        }
        error(pos_of(n), what + " должен быть текстом в кавычках");
        return false;
    }

    // "А1".."А60", "В1".."В10"; the Latin letters A and B and small letters are taken too, since
    // the compiled file always gets the right Cyrillic capital.
    int slot(const toml::node& n) {
        std::string s;
        if (!text(n, "slot", s)) return -1;
        s = trim_right(s);
        bool b = false;
        std::size_t skip = 0;
        for (const char* letter : {"А", "а", "A", "a"}) {
            if (s.starts_with(letter)) skip = std::string_view(letter).size();
        }
        for (const char* letter : {"В", "в", "B", "b"}) {
            if (s.starts_with(letter)) skip = std::string_view(letter).size(), b = true;
        }
        const std::string digits = skip ? s.substr(skip) : "";
        const bool number = !digits.empty() && digits.size() <= 2 && digits[0] != '0' &&
                            digits.find_first_not_of("0123456789") == std::string::npos;
        const int slot = number ? slot_of_question(b, std::stoi(digits)) : -1;
        if (slot < 0) {
            error(pos_of(n), "ячейки «" + excerpt(s) + "» нет: " + slots_text());
        }
        return slot;
    }

    std::vector<std::string> texts(const toml::node& n, const std::string& what,
                                   std::vector<SourcePos>& where) {
        std::vector<std::string> out;
        const auto* a = n.as_array();
        if (!a) {
            error(pos_of(n), what + " должен быть списком в квадратных скобках: [\"…\", \"…\"]");
            return out;
        }
        for (const auto& item : *a) {
            std::string s;
            text(item, what, s);
            out.push_back(s);
            where.push_back(pos_of(item));
        }
        return out;
    }

  private:
    const std::string& m_name;
    Report& m_report;
    bool m_ok = true;
};

// Part A: the options and the key; answers belong to part B.
void read_part_a(const toml::node* options, const toml::node* answers, const toml::node* key,
                 Reader& r, SourceQuestion& sq) {
    Question& q = sq.question;
    if (answers) {
        r.error(pos_of(*answers),
                "answers — ответы части В; у вопроса части А варианты "
                "(options) и ключ (key)");
    }
    if (!options) {
        r.error(sq.table, "у вопроса части А нет вариантов: options = [\"…\", \"…\"]");
    } else {
        std::vector<SourcePos> where;
        const auto list = r.texts(*options, "вариант", where);
        if (list.size() > kOptionCount)
            r.error(where[kOptionCount], "у вопроса не больше шести вариантов");
        for (std::size_t n = 0; n < list.size() && n < kOptionCount; ++n) {
            q.options[n] = list[n];
            sq.options[n] = where[n];
        }
    }
    if (!key) {
        r.error(sq.table,
                "у вопроса части А нет ключа: key = \"13\" — цифры верных "
                "вариантов");
    } else if (const auto* i = key->as_integer()) {
        sq.key = pos_of(*key);
        q.key = std::to_string(i->get());
    } else {
        sq.key = pos_of(*key);
        r.text(*key, "key", q.key);
    }
}

// Part B: the accepted answers, the main one first; options and a key belong to part A.
void read_part_b(const toml::node* options, const toml::node* answers, const toml::node* key,
                 Reader& r, SourceQuestion& sq) {
    Question& q = sq.question;
    if (options || key) {
        r.error(pos_of(options ? *options : *key),
                "у вопроса части В нет вариантов и ключа: допустимые ответы пишут в "
                "answers = [\"основной\", \"другой\", …]");
    }
    if (!answers) {
        r.error(sq.table, "у вопроса части В нет ответов: answers = [\"…\"]");
        return;
    }
    std::vector<SourcePos> where;
    const auto list = r.texts(*answers, "ответ", where);
    if (list.empty()) r.error(pos_of(*answers), "нужен хотя бы один ответ");
    // The main answer is also what a student is shown after a wrong answer.
    if (!list.empty() && list[0].find_first_not_of(' ') == std::string::npos)
        r.error(where[0], "основной ответ (первый в answers) пуст");
    if (list.size() > kAnswerCount) {
        r.error(where[kAnswerCount], "у вопроса не больше шести ответов");
    }
    for (std::size_t n = 0; n < list.size() && n < kAnswerCount; ++n) {
        (n == 0 ? q.key : q.options[n]) = list[n];
        (n == 0 ? sq.key : sq.options[n]) = where[n];
    }
}

void read_question(const toml::table& t, Reader& r, Source& source) {
    SourceQuestion sq;
    sq.table = pos_of(t);
    Question& q = sq.question;
    const toml::node* options = nullptr;
    const toml::node* answers = nullptr;
    const toml::node* key = nullptr;
    for (const auto& [k, v] : t) {
        const std::string name(k.str());
        if (name == "slot") {
            sq.slot = pos_of(v);
            q.slot = r.slot(v);
        } else if (name == "text") {
            sq.text = pos_of(v);
            r.text(v, "text", q.text);
        } else if (name == "options") {
            options = &v;
        } else if (name == "answers") {
            answers = &v;
        } else if (name == "key") {
            key = &v;
        } else if (name == "picture") {
            sq.picture = pos_of(v);
            r.text(v, "picture", q.picture);
        } else {
            r.error(pos_of(k.source()), "неизвестный ключ «" + excerpt(name) +
                                            "»: у вопроса бывают slot, text, options, key, "
                                            "answers и picture");
        }
    }
    if (!t.contains("slot")) {
        r.error(sq.table, "у вопроса нет ячейки: напишите, например, slot = \"А1\"");
        return;
    }
    if (q.slot < 0) return;
    if (!t.contains("text")) r.error(sq.table, "у вопроса нет текста: text = \"…\"");
    if (!q.part_b()) {
        read_part_a(options, answers, key, r, sq);
    } else {
        read_part_b(options, answers, key, r, sq);
    }
    // A slot keeps its first question; the others are told and dropped, so that a source holds
    // at most one question a slot however many it lists.
    for (const auto& first : source.questions) {
        if (first.question.slot != q.slot) continue;
        r.error(sq.slot, "ячейка «" + slot_name(q.slot) + "» уже занята вопросом в строке " +
                             std::to_string(first.slot.line));
        return;
    }
    source.questions.push_back(std::move(sq));
}

// The parser's English words for the mistakes a hand-written source makes, told in Russian with
// what to do; anything else is quoted after a Russian sentence.
struct ParseMistake {
    std::string_view english;
    const char* russian;
};
constexpr ParseMistake kParseMistakes[] = {
    {"control characters",
     "текст в кавычках не закрыт: поставьте закрывающую кавычку в конце "
     "той же строки"},
    {"parsing string: encountered end-of-file",
     "текст в кавычках не закрыт: поставьте "
     "закрывающую кавычку"},
    {"escape sequence",
     "после обратной черты «\\» в тексте TOML стоят только n, t, \", \\ или "
     "u; чтобы записать саму черту, напишите «\\\\»"},
    {"as table", "каждый вопрос начинается строкой [[question]] — с двумя парами скобок"},
    {"cannot redefine", "этот ключ уже записан выше: оставьте одну запись"},
    {"parsing array: encountered end-of-file",
     "список не закрыт: поставьте «]» после последнего "
     "элемента"},
    {"expected value",
     "после «=» нужно значение: число, текст в кавычках или список в "
     "квадратных скобках"},
    {"expected a comment or whitespace",
     "после значения в строке пишут только комментарий "
     "«# …»: каждый ключ — на своей строке"},
    {"expected keys", "строка начинается с имени ключа (text = …) или с заголовка [[question]]"},
    {"parsing boolean", "текст пишут в кавычках: \"…\""},
    {"determine value type",
     "значение не распознано: число пишут цифрами, текст — в кавычках "
     "(\"…\"), список — в квадратных скобках"},
};

std::string parse_error_text(std::string_view description) {
    for (const ParseMistake& m : kParseMistakes) {
        if (description.find(m.english) != std::string_view::npos)
            return "запись TOML нарушена, и исходник не прочитан: " + std::string(m.russian);
    }
    return "запись TOML нарушена, и исходник не прочитан; проверьте кавычки, скобки и знаки «=» "
           "в этой строке (разбор TOML сообщает: " +
           excerpt(std::string(description), kParserWords) + ")";
}

}  // namespace

bool parse_source(const std::string& text, const std::string& name, Source& source,
                  Report& report) {
    Reader r(name, report);
    if (const auto refusal = refusal_before_parsing(text)) {
        r.error(refusal->at, refusal->message);
        return false;
    }
    // The parser refuses broken UTF-8 too, but in its own words and by its own rule.
    if (!check_utf8(text, name, "исходник", report)) return false;
    toml::table doc;
    try {
        doc = toml::parse(text, name);
    } catch (const toml::parse_error& e) {
        r.error(pos_of(e.source()), parse_error_text(e.description()));
        return false;
    }
    source.parsed = true;
    bool minutes = false;
    for (const auto& [k, v] : doc) {
        const std::string key(k.str());
        if (key == "minutes") {
            source.minutes_pos = pos_of(v);
            const auto* i = v.as_integer();
            if (!i || i->get() < 1 || i->get() > kMostMinutes) {
                r.error(pos_of(v), "minutes — целое число минут больше нуля, например 120");
            } else {
                source.minutes = static_cast<int>(i->get());
                minutes = true;
            }
        } else if (key == "instructions") {
            std::vector<std::string> lines;
            if (const auto* s = v.as_string()) {
                std::string line;
                std::istringstream in(s->get());
                while (std::getline(in, line)) {
                    if (!line.empty() && line.back() == '\r') line.pop_back();
                    // A CR inside a line would end that line of the .inc file early.
                    if (line.find('\r') != std::string::npos)
                        r.error(pos_of(v),
                                "в строке инструкции символ CR (\\r): строки разделяют переводом "
                                "строки");
                    lines.push_back(line);
                }
                source.instruction_pos.assign(lines.size(), pos_of(v));
            } else {
                lines = r.texts(v, "строка инструкции", source.instruction_pos);
            }
            source.instructions = lines;
        } else if (key == "question") {
            const auto* list = v.as_array();
            if (!list || !list->is_array_of_tables()) {
                r.error(pos_of(v), "вопросы пишут таблицами [[question]]");
                continue;
            }
            for (const auto& item : *list) read_question(*item.as_table(), r, source);
        } else {
            r.error(pos_of(k.source()), "неизвестный ключ «" + excerpt(key) +
                                            "»: в начале файла бывают minutes, instructions, "
                                            "а вопросы — в таблицах [[question]]");
        }
    }
    if (!minutes && !doc.contains("minutes")) {
        r.error({1, 1}, "не указано время теста: minutes = 120");
    }
    return r.ok();
}

bool read_source(const std::filesystem::path& path, const std::string& name, Source& source,
                 Report& report) {
    // One byte more than a source may have is enough to refuse it.
    const auto text = read_input(path, kMaxSourceBytes + 1, name, report);
    return text && parse_source(*text, name, source, report);
}

}  // namespace ct::tool
