// Names that a Windows computer cannot open, what is suggested instead, and the characters a
// written name may hold.
#include <gtest/gtest.h>

#include <string>

#include "tools/check/windows_names.h"

namespace {

TEST(WindowsNames, ReservedNamesAndTheirSuggestions) {
    const struct {
        const char* name;
        bool reserved;
        const char* suggested;
    } rows[] = {
        {"test.txt", false, "test.txt"},
        {"CON", true, "CON_"},
        {"aux.txt", true, "aux_.txt"},
        {"Nul.tar.gz", true, "Nul_.tar.gz"},
        {"prn.png", true, "prn_.png"},
        {"com1.jpg", true, "com1_.jpg"},
        {"LPT9", true, "LPT9_"},
        {"com0.jpg", false, "com0.jpg"},
        {"com10.jpg", false, "com10.jpg"},
        {"console.txt", false, "console.txt"},
        {"auxiliary", false, "auxiliary"},
        {"nul .txt", true, "nul _.txt"},
        {"рисунок.", true, "рисунок"},
        {"a.png ", true, "a.png"},
        {"aux. ", true, "aux_"},
        {". .", true, "_"},
        {"", false, "_"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(ct::tool::windows_reserved(row.name), row.reserved) << row.name;
        const std::string suggested = ct::tool::windows_safe_name(row.name);
        EXPECT_EQ(suggested, row.suggested) << row.name;
        EXPECT_FALSE(ct::tool::windows_reserved(suggested)) << row.name;
    }
}

TEST(WindowsNames, WrittenNamesHoldOnlySafeCharacters) {
    const struct {
        std::string name, safe;
    } rows[] = {
        {"рисунок-А1.png", "рисунок-А1.png"},
        {"x.p\ng", "x.pg"},
        {std::string("x.\x01\x02", 4), "x."},
        {std::string("a\0b.png", 7), "ab.png"},
        {"a<b>:c\"d/e\\f|g?h*.png", "a_b__c_d_e_f_g_h_.png"},
        {"del\x7F.jpg", "del.jpg"},
    };
    for (const auto& row : rows) EXPECT_EQ(ct::tool::file_name_characters(row.name), row.safe);
}

}  // namespace
