#include <pugixml.hpp>
#include <sstream>

#include "bank_formats.h"
#include "base64.h"
#include "html_text.h"
#include "outgoing.h"
#include "question_line.h"

namespace ct::tool {
namespace {

void text_in(pugi::xml_node parent, const char* element, const std::string& text,
             const char* format = nullptr) {
    pugi::xml_node n = parent.append_child(element);
    if (format) n.append_attribute("format") = format;
    n.append_child("text").append_child(pugi::node_pcdata).set_value(text.c_str());
}

void value(pugi::xml_node parent, const char* element, const char* v) {
    parent.append_child(element).append_child(pugi::node_pcdata).set_value(v);
}

void answer(pugi::xml_node question, const std::string& text, double fraction, const char* format) {
    pugi::xml_node a = question.append_child("answer");
    a.append_attribute("fraction") = fraction_text(fraction).c_str();
    if (format) a.append_attribute("format") = format;
    a.append_child("text").append_child(pugi::node_cdata).set_value(text.c_str());
    text_in(a, "feedback", "", "html");
}

}  // namespace

std::string write_moodle_xml(const Source& source, const std::string& category,
                             const PictureSource& pictures, const std::string& test,
                             Report& report) {
    pugi::xml_document doc;
    pugi::xml_node decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "UTF-8";
    pugi::xml_node quiz = doc.append_child("quiz");
    pugi::xml_node cat = quiz.append_child("question");
    cat.append_attribute("type") = "category";
    text_in(cat, "category", "$course$/top/" + category);

    for (const auto& sq : source.questions) {
        const Question& q = sq.question;
        const auto out = outgoing(q, test, report);
        if (!out) continue;
        pugi::xml_node node = quiz.append_child("question");
        node.append_attribute("type") = out->type == Outgoing::Type::Choice      ? "multichoice"
                                        : out->type == Outgoing::Type::TrueFalse ? "truefalse"
                                                                                 : "shortanswer";
        // The slot as its name: importing the file back puts the question where it was.
        text_in(node, "name", trim_right(caption_text(q.slot)));
        std::string html = html_from_text(q.text, true);
        pugi::xml_node text = node.append_child("questiontext");
        text.append_attribute("format") = "html";
        std::optional<std::string> bytes;
        if (q.picture != "нет") {
            bytes = pictures(q.picture);
            if (!bytes) {
                report.warning(test, q.slot + 1, kPictureColumn,
                               "вопрос " + trim_right(caption_text(q.slot)) + ": рисунка «" +
                                   q.picture + "» нет рядом с тестом, он не перенесён");
            } else {
                std::string src;
                for (unsigned char c : q.picture) {
                    static constexpr char kHex[] = "0123456789ABCDEF";
                    const bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                                      (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '_';
                    src += keep ? std::string(1, static_cast<char>(c))
                                : std::string{'%', kHex[c >> 4], kHex[c & 15]};
                }
                html += "<br><img src=\"@@PLUGINFILE@@/" + src + "\" alt=\"\">";
            }
        }
        text.append_child("text").append_child(pugi::node_cdata).set_value(html.c_str());
        if (bytes) {
            pugi::xml_node file = text.append_child("file");
            file.append_attribute("name") = q.picture.c_str();
            file.append_attribute("path") = "/";
            file.append_attribute("encoding") = "base64";
            file.append_child(pugi::node_pcdata).set_value(encode_base64(*bytes).c_str());
        }
        text_in(node, "generalfeedback", "", "html");
        value(node, "defaultgrade", "1");
        value(node, "penalty", "0");
        value(node, "hidden", "0");
        switch (out->type) {
            case Outgoing::Type::Choice:
                value(node, "single", out->single ? "true" : "false");
                value(node, "shuffleanswers", "false");
                value(node, "answernumbering", "123");
                for (const auto& a : out->answers)
                    answer(node, html_from_text(a.text, false), a.fraction, "html");
                break;
            case Outgoing::Type::TrueFalse:
                answer(node, "true", out->is_true ? 100 : 0, "moodle_auto_format");
                answer(node, "false", out->is_true ? 0 : 100, "moodle_auto_format");
                break;
            case Outgoing::Type::ShortAnswer:
                // Answers are small letters and pupils are told to type them so; Moodle
                // need not be stricter than that.
                value(node, "usecase", "0");
                for (const auto& a : out->answers) answer(node, a.text, a.fraction, "plain_text");
                break;
        }
    }
    std::ostringstream s;
    doc.save(s, "  ", pugi::format_default, pugi::encoding_utf8);
    return s.str();
}

}  // namespace ct::tool
