#pragma once
// What start-up runs of the features built after the framework. Each feature library adds itself
// in its place when the game registers it (explicit calls, no static initialisers), so start-up
// runs every controller that exists, in the fixed order below, and the steps of features not built
// yet stay empty: an empty step still takes its frame, so the frame count of start-up does not
// depend on which features are in.
//
//   StartupSteps::SetController<TutorialController>(StartupController::TutorialController,
//                                                   &TutorialController::Init);
#include <array>
#include <functional>
#include <string>

#include "framework/hook_slot.h"

namespace Framework {

// The controller steps of game-logic start, in their order (1 to 32).
enum class StartupController {
    TutorialController = 1,
    SceneUnlockTalkController,
    RedDotController,
    MenuController,
    EggController,
    UIRuneController,
    TopInfoController,
    BackGroundController,  // BackgroundInit
    BuildingController,
    UIShowRewardsController,
    UITalkController,
    PlotsController,  // PlotsLogicInit
    SupervisorController,
    UISpvsrDetailController,
    BeautyContestController,
    UISignInController,
    OfflineRevenueController,
    UIPKContorller,
    LuckDrawController,
    CharmCityController,
    CharmCityRankController,
    CharmCityIntegralRankController,
    UIPVEController,
    UIIslandDevelopmentController,
    PolicyController,
    SecretShopController,
    BuildTowerController,
    FriendController,
    UITaskController,
    HideTaskController,
    UIVillageInfoController,
    UIGiftController,
};
inline constexpr int kStartupControllerCount = 32;
const char* ToString(StartupController controller);

// The window steps after the controllers, in their order.
enum class StartupWindow { UIBackGround = 0, UIMenu, UITopInfoView, UIArrow, FXManager };
inline constexpr int kStartupWindowCount = 5;

class StartupSteps {
public:
    // Fetches (creating) the controller and answers its initialising operation.
    using Fetch = std::function<std::function<void()>()>;

    static void SetController(StartupController slot, Fetch fetch);
    template <class C>
    static void SetController(StartupController slot, void (C::*init)()) {
        SetController(slot, [init]() -> std::function<void()> {
            C& controller = C::Instance();
            return [&controller, init] { (controller.*init)(); };
        });
    }
    static const Fetch& Controller(StartupController slot);

    // Opens the window (or starts the effects manager) of that step.
    static void SetWindow(StartupWindow slot, std::function<void()> open);
    static const std::function<void()>& Window(StartupWindow slot);

    static void Reset();
};

// The calls of start-up into services built with other parts of the game, each filled by its
// service's install function (see hook_slot.h); a test without that service starts up without it.
struct StartupHooks {
    // Rewarded ads: start the SDK, preload a video without playing it.
    Slot<void()> adsInitSDK{"StartupHooks.adsInitSDK", Owner::Player};
    Slot<void()> adsLoadRewardAd{"StartupHooks.adsLoadRewardAd", Owner::Player};
    // The shared reward window, preloaded by the last start-up task.
    Slot<void()> preloadRewardsWindow{"StartupHooks.preloadRewardsWindow", Owner::Player};
    // The new-player funnel of the statistics (SDKTool::OnNewUserGuideEvent), the guide's too.
    Slot<void(int, const std::string&)> newUserGuideEvent{"StartupHooks.newUserGuideEvent", Owner::Player};
    // The day-change check of the game clock (when the registry holds one).
    Slot<void()> newDayNotify{"StartupHooks.newDayNotify", Owner::Player};
    // The merchants' catch-up on offline time.
    Slot<void()> merchantsInitCacheEntIdList{"StartupHooks.merchantsInitCacheEntIdList", Owner::Merchants};
    Slot<void()> merchantsLoadAllEnterpriseInfo{"StartupHooks.merchantsLoadAllEnterpriseInfo", Owner::Merchants};
    // The milestone talks of the village.
    Slot<void()> sceneUnlockModelInit{"StartupHooks.sceneUnlockModelInit", Owner::MilestoneTalks};
    // Unloads the assets nothing references any more (the asset manager's, plugged in by the
    // framework's install; tests count the calls).
    Slot<void()> unloadUnusedAssets{"StartupHooks.unloadUnusedAssets", Owner::Framework};

    static StartupHooks& Get();
};

}  // namespace Framework
