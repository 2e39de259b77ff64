/*
 * Checks weighted draws, list picks, shuffles and random positions. The weighted cases replace the
 * random draw with a fixed number, so each result can be worked out by hand. The others use real
 * draws and test only what must hold for every outcome: ranges, sizes and the same elements after
 * sorting.
 */
#include "framework/random_util.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "tests/support/headless_fixture.h"

namespace Framework {
namespace {

class RandomUtilTest : public test_support::HeadlessTest {};

TEST_F(RandomUtilTest, TakeOneWalksTheSortedWeightsWithTheDraw) {
    struct Case {
        std::map<std::string, int> weights;
        long long r;
        std::string expected;
    };
    // The draw picks the first key whose running sum is above it. In the last case the sums are 2,
    // 4 and 10, so a draw of 3 gives Y.
    const Case cases[] = {
        {{{"A", 1}, {"B", 3}}, 0, "A"},           {{{"A", 1}, {"B", 3}}, 1, "B"},
        {{{"A", 1}, {"B", 3}}, 3, "B"},           {{{"A", 3}, {"B", 1}}, 0, "B"},  // sorted smallest first: B then A
        {{{"A", 0}, {"B", 5}}, 0, "B"},           {{{"A", 0}, {"B", 5}}, 4, "B"},
        {{{"A", 0}, {"B", 0}}, 0, "B"},   // all zero: the last after sorting
        {{{"A", -4}, {"B", 2}}, 1, "B"},  // negative counts as zero
        {{{"X", 2}, {"Y", 2}, {"Z", 6}}, 3, "Y"},
    };
    for (const auto& k : cases) {
        WeightedRandomizer<std::string> w(k.weights);
        long long seenTotal = -1;
        auto result = w.TakeOne([&](long long total) {
            seenTotal = total;
            return k.r;
        });
        EXPECT_EQ(result, k.expected) << "r=" << k.r;
    }
    EXPECT_EQ(WeightedRandomizer<std::string>(std::map<std::string, int>{}).TakeOne(), "");
    EXPECT_TRUE(Logged(engine::LogType::Error, "no keys"));
}

TEST_F(RandomUtilTest, WeightsAreHeldSoLaterChangesApply) {
    // The randomizer shares this map instead of copying it, so the swapped weights below apply to
    // the same object. A weight of 0 beside a positive one is never drawn.
    auto weights = std::make_shared<std::map<int, int>>(std::map<int, int>{{1, 0}, {2, 10}});
    auto w = RandomUtil::From<int>(weights);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(w.TakeOne(), 2);
    (*weights)[1] = 10;
    (*weights)[2] = 0;
    for (int i = 0; i < 50; ++i) EXPECT_EQ(w.TakeOne(), 1);
}

TEST_F(RandomUtilTest, ListPicksAndShuffles) {
    const std::vector<int> list{1, 2, 3, 4, 5};
    // Asking for more than the list holds gives each element once, without repeats.
    auto all = RandomUtil::GetListItems(list, 9);
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all, list);
    EXPECT_TRUE(RandomUtil::GetListItems(list, 0).empty());
    EXPECT_EQ(RandomUtil::GetListItems(list, 2).size(), 2u);

    auto shuffled = RandomUtil::RandomSortList(list);
    std::sort(shuffled.begin(), shuffled.end());
    EXPECT_EQ(shuffled, list);
    EXPECT_TRUE(RandomUtil::RandomSortList(std::vector<int>{}).empty());
    EXPECT_EQ(RandomUtil::RandomSortList(std::vector<int>{7}), std::vector<int>{7});

    // The ranges are offsets from the centre: x is 10 - 1 to 10 + 1, y is 20 + 5 to 20 + 6, and z
    // is kept.
    auto p = RandomUtil::RandomPosition({10, 20, 3}, {-1, 1}, {5, 6});
    EXPECT_FLOAT_EQ(p.z, 3);
    EXPECT_GE(p.x, 9);
    EXPECT_LE(p.x, 11);
    EXPECT_GE(p.y, 25);
    EXPECT_LE(p.y, 26);
    EXPECT_EQ(RandomUtil::RandomInt(3, 3), 3);
}

}  // namespace
}  // namespace Framework
