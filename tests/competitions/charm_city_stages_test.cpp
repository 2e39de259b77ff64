// The stage table's lookups, the claimed set's bits, the history rows' marks and the escaping of
// the server's names: the rules the season window, the arena and the reward pop-ups stand on.
#include "competitions/charm_city/charm_city_stages.h"

#include <gtest/gtest.h>

#include "competitions/charm_city/ui_charm_city_rank.h"

namespace Game::testing {
namespace {

using TolvaneConfig::CharmCityStageDataDefine;

// Three stages: 0~100, 101~300, 301~600; tops 100, 300, 600; the reward boxes point at stages 3, 1, 2.
CharmCityStages Three() {
    std::vector<CharmCityStageDataDefine> rows(3);
    const int ranges[3][2] = {{0, 100}, {101, 300}, {301, 600}};
    const int tops[3] = {100, 300, 600};
    const int boxes[3] = {3, 1, 2};
    for (int s = 0; s < 3; ++s) {
        auto& r = rows[static_cast<std::size_t>(2 - s)];  // out of order: the lookups sort by stage
        r.stageID = s + 1;
        r.stageIntegral = {ranges[s][0], ranges[s][1]};
        r.integral = {tops[s] - 30, tops[s] - 20, tops[s] - 10, tops[s]};
        r.integralRewardList = {{1002, 1}, {1002, 2}, {1002, 3}, {CharmCityStages::kRewardBox, boxes[s]}};
        r.IntegralBoxRewardList = {{10101, 10 * (s + 1)}};
        r.stageRewardList = {{1001, 1000 * (s + 1)}};
    }
    CharmCityStages stages;
    stages.Load(rows);
    return stages;
}

TEST(CharmCityStagesTest, AnIntegralBelongsToTheStageWhoseTopItReaches) {
    const CharmCityStages stages = Three();
    const struct {
        int integral, byTop, byRange;
    } cases[] = {
        {0, 1, 1},   {100, 1, 1},  // exactly on the first top: still stage 1
        {101, 2, 2}, {300, 2, 2}, {301, 3, 3},
        {600, 3, 3}, {601, 3, 0},  // above the last top: the last stage, and in no range
        {-5, 1, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(stages.GetStageIDByIntegral(c.integral), c.byTop) << c.integral;
        EXPECT_EQ(stages.GetStageID(c.integral), c.byRange) << c.integral;
    }
    EXPECT_EQ(CharmCityStages{}.GetStageIDByIntegral(50), 0);
}

TEST(CharmCityStagesTest, TheProgressBarFillsTheCurrentStageOnly) {
    const CharmCityStages stages = Three();
    const struct {
        int integral, index, gained, span;
    } cases[] = {
        {0, 0, 0, 100},      // the first row, empty
        {100, 0, 100, 100},  // on the first top: the first row, full
        {150, 1, 50, 199},   // inside stage 2: its range's span
        {700, 2, 400, 300},  // past the last top: the last row, running over
    };
    for (const auto& c : cases) {
        const auto p = stages.ProgressOf(c.integral);
        EXPECT_EQ(p.index, c.index) << c.integral;
        EXPECT_EQ(p.gained, c.gained) << c.integral;
        EXPECT_EQ(p.span, c.span) << c.integral;
    }
}

TEST(CharmCityStagesTest, AOneTimeRewardBoxGrantsTheBoxOfTheStageItNames) {
    const CharmCityStages stages = Three();
    EXPECT_EQ(stages.GetIntegralRewardsByIntegralID(1), (std::vector<TolvaneConfig::RewardItem>{{1002, 2}}));
    // Id 3 is stage 1's box, naming stage 3: stage 3's box list, wherever it is shown.
    EXPECT_EQ(stages.GetIntegralRewardsByIntegralID(3), (std::vector<TolvaneConfig::RewardItem>{{10101, 30}}));
    EXPECT_EQ(stages.GetIntegralRewardsByIntegralID(7), (std::vector<TolvaneConfig::RewardItem>{{10101, 10}}));
    EXPECT_TRUE(stages.GetIntegralRewardsByIntegralID(12).empty());
    EXPECT_TRUE(stages.GetIntegralRewardsByIntegralID(-1).empty());
}

TEST(CharmCityStagesTest, TheClaimedSetReadsSigned64BitHexWords) {
    const std::vector<std::string> words = {"8000000000000001", "1"};
    EXPECT_TRUE(IsClaimed(words, 0));
    EXPECT_FALSE(IsClaimed(words, 1));
    EXPECT_TRUE(IsClaimed(words, 63)) << "the top bit: the word reads as a negative number";
    EXPECT_TRUE(IsClaimed(words, 64)) << "bit 0 of the second word";
    EXPECT_FALSE(IsClaimed(words, 65));
    EXPECT_FALSE(IsClaimed(words, 128)) << "beyond the words";
    // The same top bit written with the server's sign, and text that is no number.
    EXPECT_TRUE(IsClaimed({"-8000000000000000"}, 63));
    EXPECT_TRUE(IsClaimed({"-1"}, 5));
    EXPECT_FALSE(IsClaimed({"zz"}, 0));
    EXPECT_FALSE(IsClaimed({""}, 0));
}

TEST(CharmCityStagesTest, AHistoryRowShowsItsMarksAndTheRevengeButtonByItsEntry) {
    const struct {
        bool passive, victory, revenge;
        RecordMarks marks;
    } cases[] = {
        {false, true, false, {false, true, false}},  {false, true, true, {false, true, false}},
        {false, false, false, {false, false, true}}, {true, false, false, {false, true, false}},
        {true, true, true, {false, false, true}},    {true, true, false, {true, false, false}},
    };
    for (const auto& c : cases) {
        const RecordMarks m = MarksOf(c.passive, c.victory, c.revenge);
        SCOPED_TRACE(::testing::Message() << c.passive << c.victory << c.revenge);
        EXPECT_EQ(m.revengeButton, c.marks.revengeButton);
        EXPECT_EQ(m.victoryMark, c.marks.victoryMark);
        EXPECT_EQ(m.defeatMark, c.marks.defeatMark);
    }
}

TEST(CharmCityStagesTest, TheServersNamesCarryNoMarkup) {
    EXPECT_EQ(PlainText("<color=#FF0000>大王</color>"), "＜color=#FF0000＞大王＜/color＞");
    EXPECT_EQ(PlainText("村长"), "村长");
}

}  // namespace
}  // namespace Game::testing
