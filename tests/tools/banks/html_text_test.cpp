// HTML of Moodle question texts as the one-line field of a test.
#include <gtest/gtest.h>

#include "tools/banks/html_text.h"

namespace ct::tool {
namespace {

struct HtmlRow {
    const char* name;
    const char* html;
    const char* text;
    std::vector<std::string> dropped;
    bool joined;
};

const HtmlRow kHtml[] = {
    {"paragraph", "<p>Сколько будет 2 + 3?</p>", "Сколько будет 2 + 3?", {}, false},
    {"entities",
     "a &lt; b &amp;&amp; c &gt; d, &laquo;да&raquo; &#8212; &#x41;",
     "a < b && c > d, «да» — A",
     {},
     false},
    {"unknown_entity_stays", "x &zzz; y &", "x &zzz; y &", {}, false},
    {"blanks_collapse", "  a \n\t b  ", "a b", {}, false},
    {"no_break_space_kept", "a&nbsp;&nbsp;b", "a  b", {}, false},
    {"break_before_enumeration_is_a_blank",
     "<p>Какие верны?</p><p>1) раз</p><p>2) два</p>",
     "Какие верны? 1) раз 2) два",
     {},
     false},
    {"blank_before_enumeration_stays",
     "Какие верны? <br>1) раз <br>2) два",
     "Какие верны? 1) раз 2) два",
     {},
     false},
    {"other_break_is_a_blank", "первая<br/>вторая", "первая вторая", {}, true},
    {"seven_is_no_enumeration", "a<br>7) b", "a 7) b", {}, true},
    {"formatting_named",
     "<b>x</b><sup>2</sup> + <i>y</i><b>!</b>",
     "x2 + y!",
     {"b", "sup", "i"},
     false},
    {"style_and_comment_go",
     "<style>p{color:red}</style><!-- c -->текст<script>var a=1<2;</script>",
     "текст",
     {"style", "script"},
     false},
    {"image_is_not_markup",
     "<p>Рисунок: <img src=\"@@PLUGINFILE@@/a.png\" alt=\"x\"></p>",
     "Рисунок:",
     {},
     false},
    {"lone_angle_bracket_is_text", "1 < 2 и 3 > 2, <<", "1 < 2 и 3 > 2, <<", {}, false},
    {"unclosed_tag_is_text", "a <b\r\nc", "a <b c", {}, false},
    {"span_is_quiet", "<span style=\"x\">a</span> <div>b</div>", "a b", {}, true},
};

class Html : public ::testing::TestWithParam<HtmlRow> {};

TEST_P(Html, BecomesOneLine) {
    const auto& row = GetParam();
    const PlainText p = text_from_html(row.html);
    EXPECT_EQ(p.text, row.text);
    EXPECT_EQ(p.dropped_tags, row.dropped);
    EXPECT_EQ(p.joined_lines, row.joined);
}

INSTANTIATE_TEST_SUITE_P(Formats, Html, ::testing::ValuesIn(kHtml),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Html, ImagesAreListedWithTheirSource) {
    const PlainText p = text_from_html("<img src='@@PLUGINFILE@@/%D0%B0.png'><IMG SRC=b.gif>");
    EXPECT_EQ(p.images, (std::vector<std::string>{"@@PLUGINFILE@@/%D0%B0.png", "b.gif"}));
}

// What the writer makes of a field reads back as the same field.
TEST(Html, WrittenTextReadsBackTheSame) {
    for (const char* text : {"Какие верны? 1) раз 2) два", "  два пробела  внутри", "a<b & c>d",
                             "1) с начала", "f(2) и 2)3)", "без пробела:1) а", "&amp; как текст"}) {
        EXPECT_EQ(text_from_html(html_from_text(text, true)).text, std::string(text)) << text;
        EXPECT_FALSE(text_from_html(html_from_text(text, true)).joined_lines) << text;
    }
}

TEST(Lines, BreaksAreJoinedLikeHtml) {
    EXPECT_EQ(text_from_lines("Вопрос?\r\n1) а\n2) б").text, "Вопрос? 1) а 2) б");
    const PlainText p = text_from_lines("строка\nещё");
    EXPECT_EQ(p.text, "строка ещё");
    EXPECT_TRUE(p.joined_lines);
}

}  // namespace
}  // namespace ct::tool
