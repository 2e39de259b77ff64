// The game's own install list and start-up leave no call between features unconnected: every slot
// whose owning feature is part of the game is filled by that feature's install function and no
// other (or declares that empty is its default), no call went without a feature that is in the
// game, and every target of the dataset's tutorial chains whose window is in the game can be found.
#include <gmock/gmock.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "app/features.h"
#include "config/config_helper.h"
#include "engine/core/node.h"
#include "engine/sdk/rewarded_video.h"
#include "engine/templates/template.h"
#include "engine/ui/selectable.h"
#include "framework/game_enter_controller.h"
#include "framework/hook_slot.h"
#include "framework/localization.h"
#include "framework/message.h"
#include "framework/ui/feature_hooks.h"
#include "player/ads/ads_system.h"
#include "player/tutorial/tutorial_steps.h"
#include "tests/app/started_game.h"
#include "village/village_hooks.h"

namespace Game {
namespace {

using Framework::Features;
using ::testing::IsEmpty;

class WiringTest : public StartedGameTest {
protected:
    // Targets of the dataset's chains whose window class is in the game but that no finder finds.
    static std::vector<std::string> UnfoundTargets() {
        std::set<std::string> missing;
        for (const auto& row : TolvaneConfig::ConfigHelper::tableConfig()->TutorialConfig) {
            const TutorialTarget target = TutorialSteps::Find(row.ID).target;
            const char* window = WindowOf(target);
            if (window && engine::ComponentTypes::Has(window) && !TutorialSteps::HasFinder(target))
                missing.insert(std::string(ToString(target)) + " (step " + std::to_string(row.ID) + ")");
        }
        return {missing.begin(), missing.end()};
    }
};

TEST_F(WiringTest, EverySlotOfAFeatureInTheGameIsFilledAfterInstallAndStartUp) {
    ASSERT_NO_FATAL_FAILURE(StartTheGame());
    for (auto owner : {Framework::Owner::Framework, Framework::Owner::Player, Framework::Owner::Tutorial,
                       Framework::Owner::Village, Framework::Owner::Story})
        EXPECT_TRUE(Features::Built(owner)) << Framework::ToString(owner);
    EXPECT_THAT(Framework::WiringFaults(), IsEmpty());
    EXPECT_THAT(UnfoundTargets(), IsEmpty());
    // The village's map scrolls for the guide, and the story plays the guide's opening dialogue.
    for (auto action : {TutorialFeatureAction::MapMoveScreen, TutorialFeatureAction::MapTutorialMoveScreen,
                        TutorialFeatureAction::StoryOpening})
        EXPECT_TRUE(TutorialSteps::HasAction(action)) << static_cast<int>(action);
    // The finders find the real village: the first chain's first build slot and the committee.
    for (int step : {1000, 1003, 11000})
        EXPECT_NE(TutorialSteps::FindTarget(TutorialSteps::Find(step), nullptr), nullptr) << "step " << step;
    // The village's own chains have everything they need, so their milestone talks play.
    for (int chain : {1000, 11000}) EXPECT_EQ(TutorialSteps::MissingInChain(chain), "") << "chain " << chain;
}

// The check itself, on the game's install list: a slot filled by a feature that does not own it, a
// slot of a built feature left empty, and a call that went without a built feature are each named.
TEST_F(WiringTest, TheCheckNamesAMisfilledSlotAnEmptySlotAndACallThatWentWithoutABuiltFeature) {
    InstallAllFeatures();
    ASSERT_THAT(Framework::WiringFaults(), IsEmpty());
    {
        Framework::Installing charmCity(Framework::Owner::CharmCity);
        VillageHooks::Current().SetRuneData = [](int, int) {};  // the charms' slot, filled by the charm city
    }
    Framework::FeatureHooks::Get().committeeLevel = nullptr;  // the village's slot, emptied
    Framework::Features::ReportMissing(Framework::Owner::Tower, "The top bar's tower button");
    EXPECT_THAT(
        Framework::WiringFaults(),
        ::testing::UnorderedElementsAre("VillageHooks.SetRuneData: filled by CharmCity, owned by Charms",
                                        "FeatureHooks.committeeLevel: empty, but Village is part of the game",
                                        "The top bar's tower button: went without Tower, which is part of the game"));
}

// The game entry's permission to tell the player of a failed ad load comes from the village map: in
// the started game a pending ad whose video cannot load says so once, while a background preload
// that fails tells nobody.
TEST_F(WiringTest, AFailedAdLoadIsToldOnceTheVillageMapIsUp) {
    engine::sdk::RewardedVideo::Script().loadSucceeds = false;
    ASSERT_NO_FATAL_FAILURE(StartTheGame());
    auto* entry = Framework::GameEnterController::Existing();
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->IsCanMessagePush);
    std::vector<std::string> toasts;
    Framework::Message::Subscribe([&](const Framework::RemindMessage& m, Framework::Message::Change c) {
        if (c == Framework::Message::Change::Shown) toasts.push_back(m.content);
    });
    AdsSystem::Entry().LoadRewardAd(false);
    StepUntil([] { return false; }, 60);  // the failed preload
    EXPECT_THAT(toasts, IsEmpty());

    int rewards = 0;
    AdsSystem::Entry().ShowAds(AdsType::GiftPacks, [&] { ++rewards; });
    const std::string told = Framework::Localization::Get(AdsSystem::kAdLoadError);
    StepUntil([&] { return !toasts.empty(); }, 90);
    StepUntil([] { return false; }, 30);
    EXPECT_EQ(std::count(toasts.begin(), toasts.end(), told), 1) << ::testing::PrintToString(toasts);
    EXPECT_EQ(rewards, 0);
}

}  // namespace
}  // namespace Game
