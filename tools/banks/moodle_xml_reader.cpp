// Moodle XML: <quiz> with one <question type="…"> per question. Texts are HTML by default;
// pictures come as base64 <file> elements beside the text, or in banks exported long ago as
// <image> with <image_base64>.
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <utility>
#include <vector>

#include "core/utf8.h"
#include "tools/banks/base64.h"
#include "tools/banks/html_text.h"
#include "tools/banks/moodle_xml_reader.h"

namespace ct::tool {
namespace {

constexpr std::string_view kPluginFile = "@@PLUGINFILE@@/";

// "%D0%B3.png" as the name it stands for.
std::string unescape_url(std::string_view s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        int v = 0;
        if (s[i] == '%' && i + 2 < s.size() &&
            std::from_chars(s.data() + i + 1, s.data() + i + 3, v, 16).ptr == s.data() + i + 3) {
            out += static_cast<char>(v);
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

std::string base_name(const std::string& path) {
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Every piece of text and CDATA of an element, in order: a writer may split one text in several.
std::string inner_text(const pugi::xml_node& n) {
    std::string out;
    for (const auto& c : n.children()) {
        if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) out += c.value();
    }
    return out;
}

bool has_text(const pugi::xml_node& n) { return !trimmed(inner_text(n.child("text"))).empty(); }

class XmlReader {
  public:
    XmlReader(std::string_view text, const std::string& file, Bank& bank, Report& report)
        : m_text(text), m_file(file), m_bank(bank), m_report(report) {
        m_line_starts.push_back(0);
        for (std::size_t i = 0; i < text.size(); ++i)
            if (text[i] == '\n') m_line_starts.push_back(i + 1);
    }

    SourcePos pos(std::ptrdiff_t offset) const {
        const auto at = static_cast<std::size_t>(std::max<std::ptrdiff_t>(offset, 0));
        const auto next = std::upper_bound(m_line_starts.begin(), m_line_starts.end(), at);
        const auto line = static_cast<int>(next - m_line_starts.begin());
        int column = 1;  // characters, as an editor counts them
        for (std::size_t i = *(next - 1); i < at && i < m_text.size(); ++i)
            column += !is_continuation(m_text[i]);
        return {line, column};
    }

    void question(const pugi::xml_node& node) {
        const std::string type = node.attribute("type").value();
        // The category of the questions that follow it; the source keeps it as a comment.
        if (type == "category") {
            m_category = trimmed(inner_text(node.child("category").child("text")));
            return;
        }
        BankQuestion q;
        q.at = pos(node.offset_debug());
        q.type = type;
        q.category = m_category;
        q.name = trimmed(inner_text(node.child("name").child("text")));
        const int number = static_cast<int>(m_bank.questions.size()) + 1;
        if (type == "multichoice") q.kind = Kind::Choice;
        if (type == "truefalse") q.kind = Kind::TrueFalse;
        if (type == "shortanswer") q.kind = Kind::ShortAnswer;
        if (type == "numerical") q.kind = Kind::Numerical;

        const pugi::xml_node text = node.child("questiontext");
        const PlainText p = convert(text, text.attribute("format").as_string("html"));
        note_conversion(p, q, number, "текста", m_file, m_report);
        q.text = p.text;
        pictures(node, text, p.images, q, number);

        const std::string single = trimmed(inner_text(node.child("single")));
        q.single = single != "false" && single != "0";
        if (has_text(node.child("generalfeedback")) || has_text(node.child("correctfeedback")) ||
            has_text(node.child("partiallycorrectfeedback")) ||
            has_text(node.child("incorrectfeedback")))
            q.set(Setting::Feedback);
        settings(node, q);
        for (const auto& a : node.children("answer")) {
            BankAnswer answer;
            const pugi::xml_attribute fraction = a.attribute("fraction");
            answer.fraction = fraction.as_double(0);
            const std::string format =
                a.attribute("format").as_string(q.kind == Kind::Choice ? "html" : "plain_text");
            const PlainText t = convert(a, format);
            note_conversion(t, q, number, "ответа", m_file, m_report);
            if (!t.images.empty() || a.child("file"))
                warn(q, number,
                     "рисунок в ответе «" + t.text +
                         "» в тест не переносится: у варианта теста только текст; "
                         "перенесите рисунок в рисунок вопроса");
            answer.text = t.text;
            if (const auto tolerance = a.child("tolerance"))
                answer.tolerance = tolerance.text().as_double();
            if (has_text(a.child("feedback"))) q.set(Setting::Feedback);
            q.answers.push_back(std::move(answer));
        }
        if (q.kind == Kind::TrueFalse) {
            // The "true" answer first, whatever order the file gives.
            std::stable_sort(q.answers.begin(), q.answers.end(),
                             [](const BankAnswer& x, const BankAnswer& y) {
                                 return x.text == "true" && y.text != "true";
                             });
        }
        if (q.kind == Kind::Numerical && node.child("units").child("unit"))
            warn(q, number,
                 "единицы измерения числового ответа не переносятся: ученик "
                 "набирает одно число");
        m_bank.questions.push_back(std::move(q));
    }

  private:
    // What Moodle does with the question beyond its text and answers.
    static void settings(const pugi::xml_node& node, BankQuestion& q) {
        const auto value = [&](const char* name) { return trimmed(inner_text(node.child(name))); };
        const std::string shuffle = value("shuffleanswers");
        if (q.kind == Kind::Choice && (shuffle == "1" || shuffle == "true"))
            q.set(Setting::Shuffle);
        const std::string grade = value("defaultgrade");
        if (!grade.empty() && std::strtod(grade.c_str(), nullptr) != 1) q.set(Setting::Grade);
        const std::string penalty = value("penalty");
        if (!penalty.empty() && std::strtod(penalty.c_str(), nullptr) != 0) q.set(Setting::Penalty);
        if (node.child("hint")) q.set(Setting::Hints);
        if (node.child("tags").child("tag")) q.set(Setting::Tags);
        q.ignores_case = value("usecase") != "1";
    }

    void warn(const BankQuestion& q, int number, const std::string& message) {
        m_report.warning(m_file, q.at.line, q.at.column,
                         "вопрос " + question_label(q, number) + ": " + message);
    }

    static PlainText convert(const pugi::xml_node& holder, const std::string& format) {
        const std::string text = inner_text(holder.child("text"));
        if (format == "plain_text" || format == "markdown") return text_from_lines(text);
        return text_from_html(text);
    }

    // The embedded files of the text in the order the text shows them, then the older single
    // <image>. A picture the text refers to but the file does not hold is named.
    void pictures(const pugi::xml_node& node, const pugi::xml_node& text,
                  const std::vector<std::string>& images, BankQuestion& q, int number) {
        std::vector<BankPicture> files;
        std::vector<std::string> refused;  // named with a folder: told once, never carried
        for (const auto& f : text.children("file")) {
            const auto bytes = decode_base64(inner_text(f));
            const std::string written = f.attribute("name").value();
            const std::string name = base_name(written);
            if (name != written) {
                warn(q, number,
                     "вложенный файл назван «" + written +
                         "», с папкой, а рисунок берут только из папки теста: он не перенесён "
                         "и в вопросе не показан");
                refused.push_back(written);
                continue;
            }
            if (!bytes) {
                warn(q, number,
                     "вложенный файл «" + name +
                         "» испорчен (не base64) и не перенесён; выгрузите банк из Moodle "
                         "заново или положите рисунок рядом с тестом и впишите его имя в "
                         "picture");
                continue;
            }
            files.push_back({name, *bytes});
        }
        for (const auto& src : images) {
            const std::string name = unescape_url(
                src.starts_with(kPluginFile) ? src.substr(kPluginFile.size()) : std::string());
            const auto it = std::find_if(files.begin(), files.end(), [&](const BankPicture& p) {
                return !name.empty() && p.name == name;
            });
            if (it == files.end()) {
                if (std::find(refused.begin(), refused.end(), name) != refused.end()) continue;
                warn(q, number,
                     "рисунка «" + src +
                         "» нет в файле, он не перенесён; выгрузите банк из Moodle "
                         "вместе с рисунками или положите рисунок рядом с тестом и "
                         "впишите его имя в picture");
                continue;
            }
            if (std::find_if(q.pictures.begin(), q.pictures.end(), [&](const BankPicture& p) {
                    return p.name == it->name;
                }) == q.pictures.end())
                q.pictures.push_back(*it);
        }
        for (const auto& f : files) {
            if (std::find_if(q.pictures.begin(), q.pictures.end(), [&](const BankPicture& p) {
                    return p.name == f.name;
                }) == q.pictures.end())
                q.pictures.push_back(f);
        }
        if (const auto old = node.child("image_base64")) {
            const std::string name = base_name(trimmed(inner_text(node.child("image"))));
            const auto bytes = decode_base64(inner_text(old));
            if (!bytes) {
                warn(q, number,
                     "рисунок <image_base64> испорчен (не base64) и не перенесён; "
                     "выгрузите банк из Moodle заново");
            } else {
                q.pictures.push_back({name, *bytes});
            }
        }
    }

    std::string_view m_text;
    std::vector<std::size_t> m_line_starts;
    const std::string& m_file;
    Bank& m_bank;
    Report& m_report;
    std::string m_category;
};

// What the XML parser found, in Russian, with what to do.
std::string xml_mistake(pugi::xml_parse_status status) {
    switch (status) {
        case pugi::status_bad_comment:
            return "комментарий <!-- не закрыт знаками -->";
        case pugi::status_bad_cdata:
            return "раздел <![CDATA[ не закрыт знаками ]]>";
        case pugi::status_bad_pi:
        case pugi::status_bad_doctype:
            return "испорчено объявление в начале файла (<?xml …?> или <!DOCTYPE …>)";
        case pugi::status_bad_start_element:
        case pugi::status_unrecognized_tag:
            return "испорчен открывающий тег: проверьте знаки «<» и «>»; знак «<» в тексте "
                   "пишут как &lt;";
        case pugi::status_bad_attribute:
            return "испорчен атрибут тега: значение пишут в кавычках, type=\"multichoice\"";
        case pugi::status_bad_end_element:
            return "испорчен закрывающий тег: проверьте знаки «</» и «>»";
        case pugi::status_end_element_mismatch:
            return "закрывающий тег не тот, что открыт здесь, или файл оборван: выгрузите "
                   "банк из Moodle заново";
        case pugi::status_bad_pcdata:
            return "в тексте недопустимый знак: знак «&» пишут как &amp;";
        case pugi::status_no_document_element:
            return "в файле нет ни одного элемента: выгрузите банк из Moodle заново";
        default:
            return "файл испорчен: выгрузите банк из Moodle заново";
    }
}

// The code point a character reference ("&#…;" at `at`) names and its length; nothing when `at`
// starts none.
std::optional<std::pair<std::uint32_t, std::size_t>> reference_at(std::string_view text,
                                                                  std::size_t at) {
    std::size_t i = at + 2;
    const bool hex = i < text.size() && (text[i] == 'x' || text[i] == 'X');
    if (hex) ++i;
    const std::size_t digits = i;
    std::uint32_t value = 0;
    for (; i < text.size() && i - digits < 12; ++i) {
        const char c = text[i];
        const int d = c >= '0' && c <= '9'          ? c - '0'
                      : hex && c >= 'a' && c <= 'f' ? c - 'a' + 10
                      : hex && c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                    : -1;
        if (d < 0) break;
        value = std::min<std::uint32_t>(value * (hex ? 16 : 10) + static_cast<std::uint32_t>(d),
                                        0x110000);
    }
    if (i == digits || i >= text.size() || text[i] != ';') return std::nullopt;
    return std::pair{value, i + 1 - at};
}

// A reference to what is no character by core's UTF-8 rule (NUL, a surrogate, beyond U+10FFFF)
// or to a control character a field cannot hold: XML would hand it on as it is, a NUL cutting the
// text there, and the rest becoming bytes build refuses. Each becomes U+FFFD, with a warning.
std::string with_sound_references(std::string_view text, const std::string& file, Report& report) {
    std::string out;
    int told = 0;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t at = text.find("&#", i);
        out.append(text.substr(i, at == std::string_view::npos ? text.size() - i : at - i));
        if (at == std::string_view::npos) break;
        const auto ref = reference_at(text, at);
        const std::uint32_t c = ref ? ref->first : 0;
        const bool sound = ref && c != 0 && c < 0x110000 && !(c >= 0xD800 && c <= 0xDFFF) &&
                           !is_control_in_text(c);
        if (!ref || sound) {
            const std::size_t length = ref ? ref->second : 2;
            out.append(text.substr(at, length));
            i = at + length;
            continue;
        }
        if (told++ < kMaxFindingsPerFile) {
            const TextPlace place = place_of_byte(text, at);
            report.warning(file, place.line, place.column,
                           "ссылка «" + std::string(text.substr(at, ref->second)) +
                               "» не называет знак, который может стоять в тексте: записан "
                               "знак «\xEF\xBF\xBD»");
        } else {
            report.omit(file, Level::Warning, 1);
        }
        out += "&#xFFFD;";
        i = at + ref->second;
    }
    return out;
}

}  // namespace

bool read_moodle_xml(std::string_view original, const std::string& file, Bank& bank,
                     Report& report) {
    const std::string checked = with_sound_references(original, file, report);
    const std::string_view text = checked;
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed =
        doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    XmlReader reader(text, file, bank, report);
    if (!parsed) {
        const SourcePos at = reader.pos(parsed.offset);
        report.error(file, at.line, at.column,
                     "файл не читается как XML: " + xml_mistake(parsed.status));
        return false;
    }
    const pugi::xml_node quiz = doc.child("quiz");
    if (!quiz) {
        report.error(file, 1, 1, "это не вопросы Moodle: в файле нет элемента <quiz>");
        return false;
    }
    for (const auto& node : quiz.children("question")) reader.question(node);
    return true;
}

}  // namespace ct::tool
