#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ct::tool {

// A bank's text made fit for one question field, and what had to go to get there.
struct PlainText {
    std::string text;
    std::vector<std::string> dropped_tags;  // formatting the field cannot show, each named once
    std::vector<std::string> images;        // src of every <img>, as written
    bool joined_lines = false;              // a line break became a blank
};

// A field is one line; the trainer itself breaks the question text before "1)" to "6)", so a
// break there becomes the blank before an item of a list, and any other a blank that is told.
PlainText text_from_html(std::string_view html);
PlainText text_from_lines(std::string_view text);

// The HTML that Moodle shows like the trainer: entities escaped, repeated blanks kept, and a
// break before each item of a list ("… 1) …") when `breaks`.
std::string html_from_text(std::string_view text, bool breaks);

// "<b>, <sup>" for a finding.
std::string tag_list(const std::vector<std::string>& tags);

}  // namespace ct::tool
