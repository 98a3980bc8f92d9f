#include <pugixml.hpp>
#include <sstream>

#include "core/utf8.h"
#include "tools/banks/base64.h"
#include "tools/banks/html_text.h"
#include "tools/banks/moodle_xml_writer.h"
#include "tools/source/source_writer.h"

namespace ct::tool {
namespace {

// XML 1.0 cannot hold the control characters below a blank other than tab and line breaks, and
// DEL is none a field should carry: each becomes U+FFFD, and a NUL no longer ends the text. A
// test holding them is refused by check already; this is what --force writes.
std::string xml_safe(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (is_control_in_text(c))
            out += "\xEF\xBF\xBD";
        else
            out += ch;
    }
    return out;
}

void text_in(pugi::xml_node parent, const char* element, const std::string& text,
             const char* format = nullptr) {
    pugi::xml_node n = parent.append_child(element);
    if (format) n.append_attribute("format") = format;
    n.append_child("text").append_child(pugi::node_pcdata).set_value(xml_safe(text).c_str());
}

void value(pugi::xml_node parent, const char* element, const char* v) {
    parent.append_child(element).append_child(pugi::node_pcdata).set_value(v);
}

void answer(pugi::xml_node question, const std::string& text, double fraction, const char* format) {
    pugi::xml_node a = question.append_child("answer");
    a.append_attribute("fraction") = fraction_text(fraction).c_str();
    if (format) a.append_attribute("format") = format;
    a.append_child("text").append_child(pugi::node_cdata).set_value(xml_safe(text).c_str());
    text_in(a, "feedback", "", "html");
}

// The picture's name as a URL path, every byte but letters, digits and ".-_" %-escaped.
std::string url_name(const std::string& name) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string src;
    for (unsigned char c : name) {
        const bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                          (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '_';
        src += keep ? std::string(1, static_cast<char>(c))
                    : std::string{'%', kHex[c >> 4], kHex[c & 15]};
    }
    return src;
}

// The question's text as HTML, each picture shown below it and carried in the file.
void question_text(pugi::xml_node node, const BankQuestion& q) {
    std::string html = html_from_text(q.text, true);
    for (const auto& p : q.pictures)
        html += "<br><img src=\"@@PLUGINFILE@@/" + url_name(p.name) + "\" alt=\"\">";
    pugi::xml_node text = node.append_child("questiontext");
    text.append_attribute("format") = "html";
    text.append_child("text").append_child(pugi::node_cdata).set_value(xml_safe(html).c_str());
    for (const auto& p : q.pictures) {
        pugi::xml_node file = text.append_child("file");
        file.append_attribute("name") = xml_safe(p.name).c_str();
        file.append_attribute("path") = "/";
        file.append_attribute("encoding") = "base64";
        file.append_child(pugi::node_pcdata).set_value(encode_base64(p.bytes).c_str());
    }
}

void answers(pugi::xml_node node, const BankQuestion& q) {
    switch (q.kind) {
        case Kind::Choice:
            value(node, "single", q.single ? "true" : "false");
            value(node, "shuffleanswers", "false");
            value(node, "answernumbering", "123");
            for (const auto& a : q.answers)
                answer(node, html_from_text(a.text, false), a.fraction, "html");
            break;
        case Kind::TrueFalse:
            for (const auto& a : q.answers) answer(node, a.text, a.fraction, "moodle_auto_format");
            break;
        default:
            // Answers are small letters and pupils are told to type them so; Moodle need not be
            // stricter than that.
            value(node, "usecase", "0");
            for (const auto& a : q.answers) answer(node, a.text, a.fraction, "plain_text");
            break;
    }
}

const char* type_of(Kind kind) {
    return kind == Kind::Choice      ? "multichoice"
           : kind == Kind::TrueFalse ? "truefalse"
                                     : "shortanswer";
}

}  // namespace

std::string write_moodle_xml(const Bank& bank, const std::string& category, const std::string&,
                             Report&) {
    pugi::xml_document doc;
    pugi::xml_node decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "UTF-8";
    pugi::xml_node quiz = doc.append_child("quiz");
    pugi::xml_node cat = quiz.append_child("question");
    cat.append_attribute("type") = "category";
    text_in(cat, "category", "$course$/top/" + category);
    for (const auto& q : bank.questions) {
        pugi::xml_node node = quiz.append_child("question");
        node.append_attribute("type") = type_of(q.kind);
        // The slot as its name: importing the file back puts the question where it was.
        text_in(node, "name", q.name);
        question_text(node, q);
        text_in(node, "generalfeedback", "", "html");
        value(node, "defaultgrade", "1");
        value(node, "penalty", "0");
        value(node, "hidden", "0");
        answers(node, q);
    }
    std::ostringstream s;
    doc.save(s, "  ", pugi::format_default, pugi::encoding_utf8);
    // The mark after the root, where XML allows a comment and Moodle reads past it.
    return with_written_mark(s.str(), "<!--", " -->");
}

}  // namespace ct::tool
