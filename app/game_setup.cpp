#include "app/game_setup.h"

#include "framework/startup_scenes.h"
#include "framework/startup_steps.h"
#include "framework/system_control.h"
#include "player/net/server_client.h"
#include "player/player_startup.h"
#include "player/player_systems.h"
#include "player/time_system.h"
#include "village/village_startup.h"

namespace Game {

void StartGame() {
    RegisterPlayerSystems();
    InstallServerClient();
    RegisterPlayerStartup();
    RegisterVillage();
    Framework::StartupHooks::Get().newDayNotify = [] {
        if (auto* time = Framework::SystemControl::Get<TimeSystem>()) time->NewDayNotify();
    };
    Framework::StartupScenes::StartGame();
}

}  // namespace Game
