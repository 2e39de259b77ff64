#include "app/game_setup.h"

#include "competitions/story/talk_startup.h"
#include "framework/log_system.h"
#include "framework/media/fx_manager.h"
#include "framework/startup_scenes.h"
#include "framework/startup_steps.h"
#include "framework/system_control.h"
#include "framework/ui/feature_hooks.h"
#include "framework/ui/ui_manager.h"
#include "player/ads/sdk_tool.h"
#include "player/net/server_client.h"
#include "player/player_startup.h"
#include "player/player_systems.h"
#include "player/stage_property_system.h"
#include "player/time_system.h"
#include "player/ui_top_info_view.h"
#include "player/tutorial/tutorial_components.h"
#include "village/scene_unlock_talk_controller.h"
#include "village/village_startup.h"
#ifdef VILLAGE_DEBUG_PANEL
#include "player/gm/gm_components.h"
#endif

namespace Game {

void StartGame() {
    RegisterPlayerSystems();
    InstallServerClient();
    RegisterPlayerStartup();
    RegisterVillage();
    RegisterTutorial();
    RegisterTalk();
    RegisterSceneUnlockTalk();
#ifdef VILLAGE_DEBUG_PANEL
    Framework::GM::RegisterDebugPanel();
#endif
    Framework::StartupHooks::Get().newDayNotify = [] {
        if (auto* time = Framework::SystemControl::Get<TimeSystem>()) time->NewDayNotify();
    };
    // The reward flights aim at the top bar's counters and start once it is open.
    Framework::FeatureHooks::Get().topBarTargets = [] {
        Framework::FeatureHooks::TopBarTargets targets;
        if (auto* bar = Framework::UIManager::Instance().FindLoaded<UITopInfoView>()) {
            auto nodeOf = [](auto* part) -> engine::Node* { return part ? part->node() : nullptr; };
            targets = {nodeOf(bar->goldImage), nodeOf(bar->diamondImage), nodeOf(bar->gdpImage), nodeOf(bar->luckDrawBtn)};
        }
        return targets;
    };
    Framework::StartupSteps::SetWindow(Framework::StartupWindow::FXManager, [] {
        if (auto* fx = Framework::FXManager::Instance()) fx->Init();
    });
    // The shared message box grants its rewards through the wallet.
    Framework::FeatureHooks::Get().addItems = [](const std::vector<TolvaneConfig::RewardItem>& items) {
        if (auto* wallet = Framework::SystemControl::Get<StagePropertySystem>()) wallet->AddItem(items);
    };
    // Analytics and crash reports start with the game; crashes are written to this run's log file.
    AnalyticsInit();
    CrashReportInit(Framework::LogSystem::Instance().LogFilePath());
    Framework::StartupScenes::StartGame();
}

}  // namespace Game
