// The item statistics against published worked examples, kept as they were printed.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/report/item_statistics.h"

namespace {

using ct::tool::facility;
using ct::tool::point_biserial;
using ct::tool::upper_lower_difference;

// J. D. Brown, "Point-biserial correlation coefficients", Shiken: JALT Testing & Evaluation SIG
// Newsletter 5(3), 2001, Table 2: eight students, their total scores and three items, with
// r_pbi = .91, -.91 and .00 printed to two places (St = 8.29, the population deviation). The
// third item, answered right by all, has no variance: printed .00, and here no value at all.
TEST(PointBiserial, MatchesBrownsWorkedExample) {
    const std::vector<double> totals{50, 45, 45, 40, 35, 30, 30, 25};
    const std::vector<std::uint8_t> item1{1, 1, 1, 1, 0, 0, 0, 0};
    const std::vector<std::uint8_t> item2{0, 0, 0, 0, 1, 1, 1, 1};
    const std::vector<std::uint8_t> item3(8, 1);
    // (45 - 30) / 8.2916 * sqrt(.5 * .5) = 0.9045; the article rounds it up to .91.
    ASSERT_TRUE(point_biserial(item1, totals));
    EXPECT_NEAR(*point_biserial(item1, totals), 0.91, 0.01);
    EXPECT_NEAR(*point_biserial(item1, totals), 0.9045, 0.0001);
    EXPECT_NEAR(*point_biserial(item2, totals), -0.9045, 0.0001);
    EXPECT_FALSE(point_biserial(item3, totals));
    EXPECT_FALSE(point_biserial(item1, std::vector<double>(8, 30))) << "all points equal";
    EXPECT_FALSE(point_biserial({}, {}));
}

// An item analysis worksheet of ten students and ten questions, the class split into an upper
// and a lower half of five, with the difficulty index p and the discrimination index D printed
// for every question (studylib.net, "Item Analysis Worksheet").
TEST(UpperLower, MatchesTheWorksheetsHalves) {
    const std::vector<std::string> answers{
        "1111111111", "1111111101", "1101111100", "0111110101", "1110111001",
        "1110110100", "0110110101", "0111001010", "1110100001", "0100010010",
    };
    const double printed_p[] = {.6, 1, .8, .5, .8, .8, .5, .6, .3, .6};
    const double printed_d[] = {.4, 0, 0, .6, .4, .4, .6, .4, -.2, .4};
    std::vector<double> totals;
    for (const auto& a : answers)
        totals.push_back(static_cast<double>(std::count(a.begin(), a.end(), '1')));
    for (int q = 0; q < 10; ++q) {
        SCOPED_TRACE(q + 1);
        std::vector<std::uint8_t> right;
        for (const auto& a : answers) right.push_back(a[q] == '1');
        EXPECT_NEAR(*facility(right), printed_p[q], 1e-9);
        EXPECT_NEAR(*upper_lower_difference(right, totals, 0.5), printed_d[q], 1e-9);
    }
}

TEST(UpperLower, TakesKelleysTwentySevenPercent) {
    // 27 % of 10 is 2.7: groups of three (halves would give 0.4, pairs 0.5).
    const std::vector<double> totals{10, 9, 8, 7, 6, 5, 4, 3, 2, 1};
    const std::vector<std::uint8_t> right{1, 1, 1, 0, 0, 0, 0, 0, 0, 1};
    EXPECT_NEAR(*upper_lower_difference(right, totals), 2.0 / 3, 1e-9);
    EXPECT_FALSE(upper_lower_difference({1}, {3})) << "one attempt has no groups";
    EXPECT_FALSE(facility({}));
}

TEST(Median, TakesTheMiddleOrTheMeanOfTheTwo) {
    EXPECT_EQ(ct::tool::median(std::vector<double>{5, 1, 3}), 3);
    EXPECT_EQ(ct::tool::median(std::vector<float>{4, 1, 3, 10}), 3.5);
    EXPECT_FALSE(ct::tool::median(std::vector<double>{}));
}

}  // namespace
