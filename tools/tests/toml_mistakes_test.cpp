// The slips of a hand-written source are told in Russian, at their place, with what to do; the
// parser's English words never reach the teacher for them.
#include <gtest/gtest.h>

#include "source.h"

namespace ct::tool {
namespace {

struct Slip {
    const char* name;
    std::string source;
    std::string said;  // the one finding, as printed
};

const Slip kSlips[] = {
    {"windows_1251", "minutes = 5\ninstructions = [\"\xE0\xE1\"]\n",
     "s.toml:2:17: ошибка: запись TOML нарушена, и исходник не прочитан: исходник не в "
     "кодировке UTF-8 (похоже, он сохранён в Windows-1251): сохраните исходник в UTF-8 и "
     "соберите снова"},
    {"unclosed_quote", "minutes = 5\ntext = \"abc\n",
     "s.toml:2:12: ошибка: запись TOML нарушена, и исходник не прочитан: текст в кавычках не "
     "закрыт: поставьте закрывающую кавычку в конце той же строки"},
    {"backslash", "text = \"C:\\dir\"\n",
     "s.toml:1:12: ошибка: запись TOML нарушена, и исходник не прочитан: после обратной черты "
     "«\\» в тексте TOML стоят только n, t, \", \\ или u; чтобы записать саму черту, напишите "
     "«\\\\»"},
    {"key_twice", "minutes = 5\nminutes = 6\n",
     "s.toml:2:11: ошибка: запись TOML нарушена, и исходник не прочитан: этот ключ уже записан "
     "выше: оставьте одну запись"},
    {"unclosed_list", "options = [\"1\", \"2\"\n",
     "s.toml:1:21: ошибка: запись TOML нарушена, и исходник не прочитан: список не закрыт: "
     "поставьте «]» после последнего элемента"},
    {"two_keys_on_a_line", "minutes = 1 key = \"2\"\n",
     "s.toml:1:13: ошибка: запись TOML нарушена, и исходник не прочитан: после значения в строке "
     "пишут только комментарий «# …»: каждый ключ — на своей строке"},
    {"text_without_quotes", "minutes = 5\ntext = true story\n",
     "s.toml:2:13: ошибка: запись TOML нарушена, и исходник не прочитан: после значения в "
     "строке пишут только комментарий «# …»: каждый ключ — на своей строке"},
    {"single_brackets", "[[question]]\nslot = \"А1\"\n[question]\n",
     "s.toml:3:1: ошибка: запись TOML нарушена, и исходник не прочитан: каждый вопрос начинается "
     "строкой [[question]] — с двумя парами скобок"},
};

class TomlSlips : public ::testing::TestWithParam<Slip> {};

TEST_P(TomlSlips, AreToldInRussianWithWhatToDo) {
    Source source;
    Report report;
    EXPECT_FALSE(parse_source(GetParam().source, "s.toml", source, report));
    ASSERT_EQ(report.items().size(), 1u);
    EXPECT_EQ(format_text(report.items()[0]), GetParam().said);
}

INSTANTIATE_TEST_SUITE_P(Source, TomlSlips, ::testing::ValuesIn(kSlips),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ct::tool
