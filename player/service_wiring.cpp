/*
 * Connects the reward, offline-revenue and ad services to the framework's start-up: it registers
 * the windows, hands over the controllers' Init methods and fills the start-up hooks.
 */
#include "player/service_wiring.h"

#include "framework/startup_steps.h"
#include "framework/ui/ui_manager.h"
#include "player/ads/ads_system.h"
#include "player/ads/sdk_tool.h"
#include "player/offline_revenue.h"
#include "player/rewards/ui_show_rewards_controller.h"
#include "player/rewards/ui_show_rewards_view.h"

namespace Game {

void InstallRewardServices() {
    using Framework::StartupController;
    using Framework::StartupSteps;
    RegisterRewardWindows();
    StartupSteps::SetController(StartupController::UIShowRewardsController, &UIShowRewardsController::Init);
    StartupSteps::SetController(StartupController::OfflineRevenueController, &OfflineRevenueController::Init);

    // These hooks are only stored here; no ad or window is loaded until start-up calls them. Both
    // ad hooks go through AdsSystem::Entry, so whichever runs first creates it.
    auto& startup = Framework::StartupHooks::Get();
    startup.adsInitSDK = [] { AdsSystem::Entry(); };  // its creation starts the SDK and preloads
    startup.adsLoadRewardAd = [] { AdsSystem::Entry().LoadRewardAd(false); };
    startup.preloadRewardsWindow = [] { Framework::UIManager::Instance().PreloadUIForms<UIShowRewardsView>(); };
    startup.newUserGuideEvent = [](int id, const std::string& name) { SDKTool::OnNewUserGuideEvent(id, name); };
}

}  // namespace Game
