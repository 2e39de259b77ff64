// The GDP duel: the outcome fixed at opening (equal wins), the bars' scale, the result reported
// once whether the show runs through or is skipped, the skip button by mode, the player's figure.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "engine/media/skeleton.h"
#include "engine/ui/skeleton_graphic.h"
#include "framework/ui/feature_hooks.h"
#include "tests/competitions/challenge_fixture.h"

namespace Game::testing {
namespace {

using DuelTest = ChallengeTest;

UIPKModel::PKData Data(std::optional<TokenNum> self, const char* target) {
    UIPKModel::PKData d;
    d.selfGDP = self;
    d.limitGDP = TokenNum(std::string_view(target));
    d.spinePath = "Assets/GameAssets/Spine/PVE/npc_1.json";
    return d;
}

TEST_F(DuelTest, TheOutcomeIsTheDuelGdpAgainstTheTargetFixedAtOpening) {
    struct Case {
        std::optional<TokenNum> self;
        const char* target;
        bool wins;
    };
    SetGdp(TokenNum(500));
    const Case cases[] = {
        {TokenNum(100), "100", true}, {TokenNum(99), "100", false}, {TokenNum(std::string_view("1W")), "9999", true},
        {std::nullopt, "500", true},  {std::nullopt, "501", false},  // unset: the real GDP
    };
    for (const auto& c : cases) {
        results.clear();
        OpenDuel(Data(c.self, c.target), PKMode::PVE);
        EXPECT_EQ(Duel().result, c.wins) << c.target;
        Click(DuelView()->skipBtn);
        EXPECT_EQ(results, std::vector<int>{c.wins ? 1 : 0}) << c.target;
        StepFrames(2);
    }
    // A GDP that falls during the show does not change a duel decided at opening.
    results.clear();
    OpenDuel(Data(std::nullopt, "400"), PKMode::PVE);
    SetGdp(TokenNum(1));
    WatchDuel();
    EXPECT_EQ(results, std::vector<int>{1});
}

TEST_F(DuelTest, TheOpponentsBarLiesInItsRangeAndThePlayersBarFillsAtMost) {
    for (float scale : {1.3f, 1.8f, 1.55f}) {
        Duel().scaleSource = [scale] { return scale; };
        OpenDuel(Data(TokenNum(10000), "100"), PKMode::PVE);
        EXPECT_NEAR(Duel().otherPercent, 1.0f / scale, 1e-3f);
        EXPECT_NEAR(DuelView()->otherSlider->fillAmount(), 1.0f / scale, 1e-3f);
        EXPECT_GE(Duel().otherPercent, 1 / 1.8f - 1e-4f);
        EXPECT_LE(Duel().otherPercent, 1 / 1.3f + 1e-4f);
        // Far above the scale: the player's bar ends full, not beyond.
        StepSeconds(UIPKContorller::kReadySeconds + UIPKContorller::kCountSeconds + 0.2);
        EXPECT_FLOAT_EQ(DuelView()->selfSlider->fillAmount(), 1.0f);
        EXPECT_EQ(DuelView()->GDPText->text, "0");
        Click(DuelView()->skipBtn);
        StepFrames(2);
    }
}

TEST_F(DuelTest, TheResultIsReportedOnceAfterTheShowOrAtOnceOnASkip) {
    OpenDuel(Data(TokenNum(300), "200"), PKMode::PVE);
    StepSeconds(UIPKContorller::kReadySeconds + UIPKContorller::kCountSeconds + 1.0);
    EXPECT_TRUE(DuelView()->winerObj->ActiveSelf());  // the winner is marked before the fist
    EXPECT_TRUE(results.empty());
    WatchDuel();
    EXPECT_FALSE(DuelShown());
    EXPECT_EQ(results, std::vector<int>{1});
    DuelView()->FinishFight();  // a second close reports nothing
    EXPECT_EQ(results, std::vector<int>{1});

    // A skip during the ready wait: the result at once, and no count-down or winner follows.
    results.clear();
    OpenDuel(Data(TokenNum(100), "200"), PKMode::PVE);
    StepSeconds(0.5);
    Click(DuelView()->skipBtn);
    EXPECT_EQ(results, std::vector<int>{0});
    StepSeconds(6);
    EXPECT_EQ(results, std::vector<int>{0});
    EXPECT_FALSE(DuelView()->winerObj->ActiveSelf());
    EXPECT_EQ(DuelView()->selfSlider->fillAmount(), 0.0f);
}

TEST_F(DuelTest, TheSkipButtonByModeUnlessTheCallerSays) {
    struct Case {
        PKMode mode;
        std::optional<bool> skip;
        bool shown;
    };
    const Case cases[] = {{PKMode::PVE, std::nullopt, true},
                          {PKMode::PVE, false, false},
                          {PKMode::Plot, std::nullopt, false},
                          {PKMode::Plot, true, true}};
    for (const auto& c : cases) {
        OpenDuel(Data(TokenNum(1), "2"), c.mode, c.skip);
        EXPECT_EQ(DuelView()->skipBtn->node()->ActiveSelf(), c.shown) << static_cast<int>(c.mode);
        Duel().OnClose();
        StepFrames(2);
    }
}

TEST_F(DuelTest, ThePlayersFigureTakesTheCommitteesLevelUpToFour) {
    for (auto [level, skin] : {std::pair{1, "torvash_1"}, std::pair{6, "torvash_4"}}) {
        Framework::FeatureHooks::Get().committeeLevel = [level = level] { return level; };
        OpenDuel(Data(TokenNum(1), "2"), PKMode::Plot);
        ASSERT_NE(DuelView()->SelfSkeleton(), nullptr);
        EXPECT_EQ(DuelView()->SelfSkeleton()->skin().name, skin);
        // A drawn figure: the rank's face on the village head's body.
        EXPECT_NE(DuelView()->SelfSkeleton()->node()->GetComponent<engine::SkeletonGraphic>(), nullptr);
        EXPECT_EQ(DuelView()->SelfSkeleton()->Attachment("head"), std::string("head_") + skin[8]);
        EXPECT_EQ(DuelView()->SelfSkeleton()->Attachment("torso"), "torso_suit");
        Duel().OnClose();
        StepFrames(2);
    }
}

// Both fighters are drawn figures: the winner loops "win", the loser spins away on "fly" and idles
// again when the window closes.
TEST_F(DuelTest, TheFightersAreFiguresThatWinAndFly) {
    OpenDuel(Data(TokenNum(10), "5"), PKMode::PVE);
    engine::Skeleton* self = DuelView()->SelfSkeleton();
    engine::Skeleton* other = DuelView()->OtherSkeleton();
    ASSERT_NE(self, nullptr);
    ASSERT_NE(other, nullptr);
    EXPECT_NE(other->node()->GetComponent<engine::SkeletonGraphic>(), nullptr);
    EXPECT_FALSE(other->Pose().empty());
    EXPECT_EQ(other->Attachment("head"), "face_1");
    auto playing = [](engine::Skeleton* s) { return s->GetCurrent(0) ? s->GetCurrent(0)->animation() : ""; };
    EXPECT_EQ(playing(self), "idle");
    EXPECT_EQ(playing(other), "idle");
    StepSeconds(UIPKContorller::kReadySeconds + UIPKContorller::kCountSeconds + 1.0);
    EXPECT_EQ(playing(self), "win");
    StepSeconds(0.6);
    EXPECT_EQ(playing(other), "fly");
    // Mid-flight the loser's body is turned: its parts are no longer upright.
    StepSeconds(0.2);
    bool turned = false;
    for (const auto& part : other->Pose()) turned = turned || std::abs(part.rotation) > 10;
    EXPECT_TRUE(turned);
    // The fist punches up in the skin of the mode, the hole opens wide from a speck.
    engine::Skeleton* fist = DuelView()->spineFist;
    ASSERT_TRUE(fist && fist->node()->ActiveInHierarchy());
    EXPECT_NE(fist->node()->GetComponent<engine::SkeletonGraphic>(), nullptr);
    EXPECT_EQ(fist->Attachment("body"), "气球人");
    ASSERT_EQ(fist->Pose().size(), 1u);
    EXPECT_GT(fist->Pose()[0].center.y, 20.f);  // on its way up
    engine::Skeleton* hole = DuelView()->spineHole;
    ASSERT_NE(hole, nullptr);
    for (int frame = 0; frame < 45 && !hole->node()->ActiveInHierarchy(); ++frame) StepFrames(1);
    ASSERT_TRUE(hole->node()->ActiveInHierarchy());
    StepFrames(1);
    ASSERT_EQ(hole->Pose().size(), 1u);
    EXPECT_LT(hole->Pose()[0].scale.x, 0.95f);  // still opening
}

}  // namespace
}  // namespace Game::testing
