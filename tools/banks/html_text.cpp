#include "tools/banks/html_text.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

#include "core/utf8.h"

namespace ct::tool {
namespace {

// Entities that Moodle's editors write; anything else stays as written.
constexpr std::array<std::pair<std::string_view, char32_t>, 40> kEntities = {{
    {"amp", '&'},       {"lt", '<'},       {"gt", '>'},       {"quot", '"'},     {"apos", '\''},
    {"nbsp", 0xA0},     {"laquo", 0xAB},   {"raquo", 0xBB},   {"mdash", 0x2014}, {"ndash", 0x2013},
    {"hellip", 0x2026}, {"minus", 0x2212}, {"times", 0xD7},   {"divide", 0xF7},  {"deg", 0xB0},
    {"plusmn", 0xB1},   {"middot", 0xB7},  {"sup1", 0xB9},    {"sup2", 0xB2},    {"sup3", 0xB3},
    {"frac12", 0xBD},   {"frac14", 0xBC},  {"frac34", 0xBE},  {"copy", 0xA9},    {"reg", 0xAE},
    {"trade", 0x2122},  {"lsquo", 0x2018}, {"rsquo", 0x2019}, {"ldquo", 0x201C}, {"rdquo", 0x201D},
    {"bdquo", 0x201E},  {"euro", 0x20AC},  {"pi", 0x3C0},     {"alpha", 0x3B1},  {"beta", 0x3B2},
    {"le", 0x2264},     {"ge", 0x2265},    {"ne", 0x2260},    {"sect", 0xA7},    {"bull", 0x2022},
}};

// Tags that only shape paragraphs or carry style; leaving them out changes nothing a reader of a
// one-line field could see.
constexpr std::array<std::string_view, 5> kQuietTags = {"p", "br", "div", "span", "font"};
constexpr std::array<std::string_view, 16> kBlockTags = {
    "p",  "br", "div", "li", "tr", "table", "ul",         "ol",
    "h1", "h2", "h3",  "h4", "h5", "h6",    "blockquote", "pre"};

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f'; }
bool is_alpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The entity at `s` (after '&'), its character and its length up to and with ';'.
bool entity(std::string_view s, char32_t& c, std::size_t& length) {
    const std::size_t end = s.find(';');
    if (end == std::string_view::npos || end == 0 || end > 10) return false;
    const std::string_view name = s.substr(0, end);
    length = end + 1;
    if (name[0] == '#') {
        const bool hex = name.size() > 1 && (name[1] == 'x' || name[1] == 'X');
        const std::string_view digits = name.substr(hex ? 2 : 1);
        if (digits.empty()) return false;
        std::uint32_t v = 0;
        for (char d : digits) {
            int n = -1;
            if (d >= '0' && d <= '9') n = d - '0';
            if (hex && d >= 'a' && d <= 'f') n = d - 'a' + 10;
            if (hex && d >= 'A' && d <= 'F') n = d - 'A' + 10;
            if (n < 0) return false;
            v = v * (hex ? 16 : 10) + static_cast<std::uint32_t>(n);
        }
        if (v == 0 || v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF)) return false;
        c = v;
        return true;
    }
    for (const auto& [n, ch] : kEntities) {
        if (n == name) {
            c = ch;
            return true;
        }
    }
    return false;
}

std::string attribute(std::string_view tag, std::string_view name) {
    std::string lowered(tag);
    for (char& c : lowered) c = lower(c);
    std::size_t i = 0;
    while ((i = lowered.find(name, i)) != std::string::npos) {
        const bool starts = i > 0 && is_space(tag[i - 1]);
        std::size_t j = i + name.size();
        i = j;
        if (!starts) continue;
        while (j < tag.size() && is_space(tag[j])) ++j;
        if (j >= tag.size() || tag[j] != '=') continue;
        ++j;
        while (j < tag.size() && is_space(tag[j])) ++j;
        if (j >= tag.size()) return {};
        const char quote = tag[j];
        if (quote == '"' || quote == '\'') {
            const std::size_t end = tag.find(quote, j + 1);
            return std::string(
                tag.substr(j + 1, end == std::string_view::npos ? end : end - j - 1));
        }
        std::size_t end = j;
        while (end < tag.size() && !is_space(tag[end]) && tag[end] != '>') ++end;
        return std::string(tag.substr(j, end - j));
    }
    return {};
}

bool enumeration_at(std::string_view s, std::size_t i) {
    return i + 1 < s.size() && s[i] >= '1' && s[i] <= '6' && s[i + 1] == ')';
}

// Lines to one line: '\n' marks a break among blanks. A break before an enumeration leaves the
// blanks around it (one at least), since the trainer breaks there itself; one between words
// becomes a blank; at either end, nothing.
std::string join(std::string_view s, bool& joined) {
    std::string out;
    std::size_t i = 0;
    while (i < s.size()) {
        if (s[i] != ' ' && s[i] != '\n') {
            out += s[i++];
            continue;
        }
        std::size_t end = i;
        bool broken = false;
        while (end < s.size() && (s[end] == ' ' || s[end] == '\n')) broken |= s[end++] == '\n';
        if (!broken) {
            out.append(s.substr(i, end - i));
        } else if (out.empty() || end == s.size()) {
            // a break at the start or the end of the text holds nothing
        } else if (enumeration_at(s, end)) {
            // The blank also tells the trainer's checks that this is an item of a list.
            std::string blanks(s.substr(i, end - i));
            std::erase(blanks, '\n');
            out += blanks.empty() ? " " : blanks;
        } else {
            out += ' ';
            joined = true;
        }
        i = end;
    }
    return out;
}

std::string without_edges(std::string s) {
    const std::size_t first = s.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

std::string no_break_to_blank(const std::string& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s.compare(i, 2, "\xC2\xA0") == 0) {
            out += ' ';
            ++i;
        } else {
            out += s[i];
        }
    }
    return out;
}

bool closes(std::string_view s, std::string_view name) {
    if (s.size() < name.size()) return false;
    for (std::size_t k = 0; k < name.size(); ++k) {
        if (lower(s[k]) != name[k]) return false;
    }
    return true;
}

void note_tag(PlainText& p, const std::string& name) {
    if (std::find(kQuietTags.begin(), kQuietTags.end(), name) != kQuietTags.end()) return;
    if (std::find(p.dropped_tags.begin(), p.dropped_tags.end(), name) == p.dropped_tags.end())
        p.dropped_tags.push_back(name);
}

}  // namespace

PlainText text_from_html(std::string_view html) {
    PlainText p;
    std::string flat;  // HTML's blanks collapsed; '\n' where a break or block is
    auto blank = [&] {
        if (!flat.empty() && flat.back() != ' ' && flat.back() != '\n') flat += ' ';
    };
    bool unclosed = false;
    std::size_t i = 0;
    while (i < html.size()) {
        const char c = html[i];
        if (c == '<' && html.compare(i, 4, "<!--") == 0) {
            const std::size_t end = html.find("-->", i + 4);
            i = end == std::string_view::npos ? html.size() : end + 3;
            continue;
        }
        const bool closing = c == '<' && i + 1 < html.size() && html[i + 1] == '/';
        const std::size_t name_at = i + (closing ? 2 : 1);
        if (c == '<' && name_at < html.size() &&
            (is_alpha(html[name_at]) || html[name_at] == '!')) {
            // Once no '>' follows, none will: the rest is searched once, not at every '<'.
            const std::size_t end = unclosed ? std::string_view::npos : html.find('>', i);
            if (end == std::string_view::npos) {
                unclosed = true;
                flat += c;
                ++i;
                continue;
            }
            const std::string_view tag = html.substr(i, end - i);
            std::string name;
            for (std::size_t k = name_at; k < end && is_alpha(html[k]); ++k) name += lower(html[k]);
            for (std::size_t k = name_at + name.size(); k < end && html[k] >= '0' && html[k] <= '9';
                 ++k)
                name += html[k];
            i = end + 1;
            if (name.empty()) continue;  // <!DOCTYPE …> and the like
            if (!closing && (name == "script" || name == "style")) {
                // Their content is code, not text; it ends at the matching closing tag.
                std::size_t stop = i;
                while (stop < html.size() &&
                       !(html[stop] == '<' && stop + 1 < html.size() && html[stop + 1] == '/' &&
                         closes(html.substr(stop + 2), name)))
                    ++stop;
                const std::size_t gt = html.find('>', stop);
                i = gt == std::string_view::npos ? html.size() : gt + 1;
                note_tag(p, name);
                continue;
            }
            if (name == "img" && !closing) {
                if (std::string src = attribute(tag, "src"); !src.empty()) p.images.push_back(src);
            } else {
                note_tag(p, name);
            }
            if (std::find(kBlockTags.begin(), kBlockTags.end(), name) != kBlockTags.end()) {
                flat += '\n';
            }
            continue;
        }
        if (c == '&') {
            char32_t ch = 0;
            std::size_t length = 0;
            if (entity(html.substr(i + 1), ch, length)) {
                if (ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r')
                    blank();
                else
                    append_utf8(flat, ch);
                i += 1 + length;
                continue;
            }
        }
        if (is_space(c)) {
            blank();
        } else {
            flat += c;
        }
        ++i;
    }
    p.text = no_break_to_blank(without_edges(join(flat, p.joined_lines)));
    return p;
}

PlainText text_from_lines(std::string_view text) {
    PlainText p;
    std::string flat;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        flat += text[i] == '\r' ? '\n' : text[i];
    }
    p.text = without_edges(join(flat, p.joined_lines));
    return p;
}

std::string html_from_text(std::string_view text, bool breaks) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (breaks && i > 0 && text[i - 1] == ' ' && enumeration_at(text, i)) out += "<br>";
        if (c == '&') {
            out += "&amp;";
        } else if (c == '<') {
            out += "&lt;";
        } else if (c == '>') {
            out += "&gt;";
        } else if (c == ' ' && (i == 0 || text[i - 1] == ' ' || i + 1 == text.size())) {
            // HTML would fold these blanks into one or drop them.
            out += "&#160;";
        } else {
            out += c;
        }
    }
    return out;
}

std::string tag_list(const std::vector<std::string>& tags) {
    std::string out;
    for (const auto& t : tags) out += (out.empty() ? "<" : ", <") + t + ">";
    return out;
}

}  // namespace ct::tool
