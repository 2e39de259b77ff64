#include "app/game_setup.h"

#include "framework/startup_scenes.h"
#include "framework/startup_steps.h"
#include "framework/system_control.h"
#include "framework/ui/feature_hooks.h"
#include "player/net/server_client.h"
#include "player/player_startup.h"
#include "player/player_systems.h"
#include "player/stage_property_system.h"
#include "player/time_system.h"

namespace Game {

void StartGame() {
    RegisterPlayerSystems();
    InstallServerClient();
    RegisterPlayerStartup();
    Framework::StartupHooks::Get().newDayNotify = [] {
        if (auto* time = Framework::SystemControl::Get<TimeSystem>()) time->NewDayNotify();
    };
    // The shared message box grants its rewards through the wallet.
    Framework::FeatureHooks::Get().addItems = [](const std::vector<TolvaneConfig::RewardItem>& items) {
        if (auto* wallet = Framework::SystemControl::Get<StagePropertySystem>()) wallet->AddItem(items);
    };
    Framework::StartupScenes::StartGame();
}

}  // namespace Game
