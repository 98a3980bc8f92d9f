// The item statistics against published worked examples, kept as they were printed.

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>

#include <string>
#include <vector>

#include "tools/report/item_statistics.h"

namespace {

using ct::tool::facility;
using ct::tool::item_rest;
using ct::tool::point_biserial;
using ct::tool::upper_lower_difference;

std::vector<std::uint8_t> column(const std::vector<std::string>& rows, std::size_t q) {
    std::vector<std::uint8_t> right;
    for (const auto& r : rows) right.push_back(r[q] == '1');
    return right;
}

std::vector<double> scores(const std::vector<std::string>& rows) {
    std::vector<double> totals;
    for (const auto& r : rows)
        totals.push_back(static_cast<double>(std::count(r.begin(), r.end(), '1')));
    return totals;
}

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

// The ties at a group's edge share its last places: the figure is the same in every order of the
// attempts, and equal points everywhere give no figure at all rather than +1 or -1.
TEST(UpperLower, SharesTheTiedPlacesWhateverTheOrder) {
    // Ten attempts, groups of three; four attempts tie at 7 for the upper group's last place.
    std::vector<double> totals{9, 9, 7, 7, 7, 7, 4, 3, 2, 1};
    std::vector<std::uint8_t> right{1, 1, 1, 0, 0, 0, 0, 0, 1, 0};
    // Upper: 2 + 1/4 of one right of four = 2.25 of 3; lower: the 3, 2 and 1, one right.
    const double expected = 2.25 / 3 - 1.0 / 3;
    std::vector<std::size_t> order(10);
    std::iota(order.begin(), order.end(), 0);
    std::mt19937 random(27);
    for (int round = 0; round < 50; ++round) {
        std::vector<double> t;
        std::vector<std::uint8_t> r;
        for (auto i : order) t.push_back(totals[i]), r.push_back(right[i]);
        ASSERT_NEAR(*upper_lower_difference(r, t), expected, 1e-12) << "round " << round;
        std::shuffle(order.begin(), order.end(), random);
    }
    EXPECT_FALSE(upper_lower_difference(right, std::vector<double>(10, 5))) << "all equal";
    EXPECT_FALSE(upper_lower_difference({1, 0, 1, 0}, {2, 2, 2, 2}));
}

// The corrected item-rest value leaves the question's own point out of the total: for the
// worksheet above it is lower than the point-biserial for every question with a spread, and the
// question right for all has neither.
TEST(ItemRest, LeavesTheQuestionOutOfTheTotal) {
    const std::vector<std::string> answers{
        "1111111111", "1111111101", "1101111100", "0111110101", "1110111001",
        "1110110100", "0110110101", "0111001010", "1110100001", "0100010010",
    };
    const auto totals = scores(answers);
    for (std::size_t q = 0; q < 10; ++q) {
        SCOPED_TRACE(q + 1);
        const auto right = column(answers, q);
        const auto with = point_biserial(right, totals);
        const auto without = item_rest(right, totals);
        ASSERT_EQ(with.has_value(), without.has_value());
        if (with) {
            EXPECT_LT(*without, *with);
        }
    }
    // Question 4: Pearson's r of its column with the other nine questions' points, worked by hand,
    // 0.3586 (0.5758 with the question in).
    EXPECT_NEAR(*item_rest(column(answers, 3), totals), 0.3586, 1e-4);
    EXPECT_NEAR(*point_biserial(column(answers, 3), totals), 0.5758, 1e-4);
}

// K. L. Wuensch, "The Kuder-Richardson 20" (East Carolina University, StatHelp/KR20.txt): ten
// students, a ten-item quiz, printed p q per item summing to 2.18 and the total scores' variance
// 5.84 (divided by n), so KR-20 = 10/9 (1 - 2.18 / 5.84) = .696. The SEM of those points is
// sqrt(5.84) sqrt(1 - .696) = 1.33; and the textbook case of a scale with s = 15 and r = .89
// (A. Anastasi, S. Urbina, "Psychological Testing", 7th ed., ch. 4) has SEM = 15 sqrt(.11) = 4.97.
TEST(TestFigures, MatchWuenschsKr20AndTheSem) {
    const std::vector<std::string> answers{
        "1111110110", "1011011101", "1111011001", "0010001000", "0000010010",
        "1110111111", "1101110111", "1111111101", "0101111101", "1101101110",
    };
    const auto totals = scores(answers);
    EXPECT_EQ(totals, (std::vector<double>{8, 7, 7, 2, 2, 9, 8, 9, 7, 7}));
    std::vector<double> facilities;
    for (std::size_t q = 0; q < 10; ++q) facilities.push_back(*facility(column(answers, q)));
    const auto f = ct::tool::test_figures(totals, facilities);
    EXPECT_NEAR(*f.mean, 6.6, 1e-12);
    EXPECT_NEAR(*f.deviation * *f.deviation, 5.84, 1e-12);
    EXPECT_EQ(*f.median, 7);
    EXPECT_EQ(*f.lowest, 2);
    EXPECT_EQ(*f.highest, 9);
    EXPECT_NEAR(*f.kr20, 10.0 / 9 * (1 - 2.18 / 5.84), 1e-12);
    EXPECT_NEAR(*f.kr20, 0.696, 0.0005);
    EXPECT_NEAR(*f.sem, 1.33, 0.005);
    EXPECT_NEAR(*ct::tool::standard_error_of_measurement(15, 0.89), 4.97, 0.005);

    struct Undefined {
        const char* why;
        std::vector<double> totals, facilities;
    };
    for (const auto& c : std::vector<Undefined>{{"one question", {1, 0, 1}, {0.67}},
                                                {"no spread", {2, 2, 2}, {0.5, 0.5}}}) {
        SCOPED_TRACE(c.why);
        const auto u = ct::tool::test_figures(c.totals, c.facilities);
        EXPECT_FALSE(u.kr20);
        EXPECT_FALSE(u.sem);
    }
    EXPECT_FALSE(ct::tool::standard_error_of_measurement(2, -0.3)) << "no meaning below 0";
    EXPECT_FALSE(ct::tool::test_figures({}, {}).mean);
}

TEST(Median, TakesTheMiddleOrTheMeanOfTheTwo) {
    EXPECT_EQ(ct::tool::median(std::vector<double>{5, 1, 3}), 3);
    EXPECT_EQ(ct::tool::median(std::vector<float>{4, 1, 3, 10}), 3.5);
    EXPECT_FALSE(ct::tool::median(std::vector<double>{}));
}

TEST(Median, OfSecondsCountedIsTheSameAsSorted) {
    std::mt19937 random(3);
    // Both sides of the count at which counting starts, odd and even, with the extremes of the
    // range and with few values, where the two middle ones differ or are alike.
    for (const std::size_t n : {0, 1, 2, 4095, 4096, 4097, 10000, 10001}) {
        for (const unsigned spread : {2u, 60u, 65536u}) {
            std::vector<std::uint16_t> seconds(n);
            for (auto& s : seconds) s = static_cast<std::uint16_t>(random() % spread);
            if (n > 2 && spread == 65536) seconds[0] = 0, seconds[1] = 65535;
            EXPECT_EQ(ct::tool::median_seconds(seconds), ct::tool::median(seconds))
                << n << " " << spread;
        }
    }
}

}  // namespace
