// The report's threads: every item made once and taken in order through a window far smaller
// than the work, a sort in pieces that gives std::sort's order, and the set of seen attempts
// through its growth.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "tools/report/parallel.h"
#include "tools/report/seen_attempts.h"

namespace {

TEST(MadeInOrder, TakesEveryItemOnceInOrderWhateverTheWindow) {
    for (const std::size_t window : {1, 3, 64, 100000}) {
        std::vector<std::size_t> taken;
        ct::tool::made_in_order<std::string>(
            20000, window,
            [](std::size_t i, std::string& item) {
                EXPECT_TRUE(item.empty()) << "an item comes to be made empty";
                item = std::to_string(i);
            },
            [&](std::size_t i, std::string& item) {
                EXPECT_EQ(item, std::to_string(i));
                taken.push_back(i);
            });
        ASSERT_EQ(taken.size(), 20000u) << window;
        for (std::size_t i = 0; i < taken.size(); ++i) ASSERT_EQ(taken[i], i) << window;
    }
    ct::tool::made_in_order<int>(
        0, 8, [](std::size_t, int&) { FAIL(); }, [](std::size_t, int&) { FAIL(); });
}

TEST(ParallelSort, GivesTheOrderOfASortOnOneThread) {
    std::mt19937 random(7);
    // Around the size below which one thread sorts, and with many equal leading keys.
    for (const std::size_t n : {0, 1, 4095, 4096, 8193, 100003}) {
        std::vector<std::pair<int, std::size_t>> values(n);
        for (std::size_t i = 0; i < n; ++i) values[i] = {static_cast<int>(random() % 50), i};
        auto expected = values;
        std::sort(expected.begin(), expected.end());
        ct::tool::parallel_sort(values.begin(), values.end(), std::less<>());
        EXPECT_EQ(values, expected) << n;
    }
}

TEST(SeenAttempts, TellsEachIdentityFirstTimeOnlyThroughGrowth) {
    ct::tool::SeenAttempts seen;
    // The identity of two zero hashes is kept apart from the empty places.
    EXPECT_TRUE(seen.insert({0, 0}));
    EXPECT_FALSE(seen.insert({0, 0}));
    // Identities alike in one hash and apart in the other, past several growths.
    for (std::uint64_t i = 1; i <= 50000; ++i) {
        ASSERT_TRUE(seen.insert({i % 7, i})) << i;
        ASSERT_TRUE(seen.insert({i, 0})) << i;
    }
    for (std::uint64_t i = 1; i <= 50000; ++i) {
        ASSERT_FALSE(seen.insert({i % 7, i})) << i;
        ASSERT_FALSE(seen.insert({i, 0})) << i;
    }
    EXPECT_FALSE(seen.insert({0, 0}));
}

}  // namespace
