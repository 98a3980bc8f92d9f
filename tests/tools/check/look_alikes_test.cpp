// Words of Latin and Cyrillic letters both: found with the letters named, written in their own
// script where that is clear, and warned where a test holds them.
#include "tools/check/look_alikes.h"

#include <gtest/gtest.h>

#include "tests/tools/tool_fixture.h"
#include "tools/check/question.h"

namespace ct::tool::testing {
namespace {

struct Mixed {
    const char* text;
    std::vector<std::string> words;  // "word letters → folded", one a mixed word
    const char* folded;              // the text with the clear ones folded
};

std::string described(const MixedWord& w) {
    return w.word + " " + w.letters + " → " + (w.folded.empty() ? "?" : w.folded);
}

TEST(LookAlikes, FoundNamedAndFoldedWhereClear) {
    const Mixed kRows[] = {
        {"мoсквa", {"мoсквa o, a → москва"}, "москва"},
        {"сoк и сoк", {"сoк o → сок"}, "сок и сок"},
        {"Москва, Cанкт-Петербург", {"Cанкт C → Санкт"}, "Москва, Санкт-Петербург"},
        {"Jаva", {"Jаva а → Java"}, "Java"},
        {"МOСКВA", {"МOСКВA O, A → МОСКВА"}, "МОСКВА"},
        // No clear script: as many of each, or a letter with no look-alike.
        {"аb", {"аb b → ?"}, "аb"},
        {"мoсквd", {"мoсквd o, d → ?"}, "мoсквd"},
        // One script a word: nothing to say, whatever stands beside it.
        {"москва moscow", {}, "москва moscow"},
        // Cyrillic look-alikes before "++" or "#" name a programming language, in Latin.
        {"с++ и С#", {"с с → c", "С С → C"}, "c++ и C#"},
        {"с+1", {}, "с+1"},
        {"язык с++ не знаю", {"с с → c"}, "язык c++ не знаю"},
        {"2,5 м/с", {}, "2,5 м/с"},
        {"", {}, ""},
    };
    for (const auto& row : kRows) {
        SCOPED_TRACE(row.text);
        std::vector<std::string> got;
        for (const auto& w : mixed_words(row.text)) got.push_back(described(w));
        EXPECT_EQ(got, row.words);
        EXPECT_EQ(fold_mixed_words(row.text), row.folded);
    }
}

// A broken byte ends a word, and stays: "мo" has as many letters of each script, "сквa" folds.
TEST(LookAlikes, ALanguageNameSaysWhyItIsLatin) {
    const auto words = mixed_words("с++");
    ASSERT_EQ(words.size(), 1u);
    EXPECT_EQ(mixed_word_text(words[0]),
              "в «с++» кириллическая буква с, а имя языка программирования пишут латиницей");
}

TEST(LookAlikes, BrokenUtf8IsLeftAsItIs) {
    EXPECT_EQ(fold_mixed_words("мo\xFF\xC0сквa"), "мo\xFF\xC0сква");
}

TEST(LookAlikes, CheckWarnsAtTheFieldOfATest) {
    GoodTest t = good_test();
    Question b1 = parse_line(t.lines[kFirstPartB], kFirstPartB);
    b1.key = "мoсквa";
    Question a1 = parse_line(t.lines[0], 0);
    a1.options[1] = "сoк";
    std::vector<FieldProblem> problems;
    t.lines[kFirstPartB] = compose_line(b1, problems).value();
    t.lines[0] = compose_line(a1, problems).value();
    const std::string all = format_text(check_written(TempFolder(), t.bytes(), t.inc_bytes()));
    EXPECT_NE(all.find("t.txt:61:800: предупреждение: в ответе в слове «мoсквa» латинские буквы "
                       "o, a среди кириллических: ученик наберёт слово одним алфавитом, и ответ "
                       "не совпадёт; запишите «москва»"),
              std::string::npos)
        << all;
    EXPECT_NE(all.find("t.txt:1:550: предупреждение: в варианте в слове «сoк» латинская буква o"),
              std::string::npos)
        << all;
}

}  // namespace
}  // namespace ct::tool::testing
