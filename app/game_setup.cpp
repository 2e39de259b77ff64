#include "app/game_setup.h"

#include "app/features.h"
#include "framework/log_system.h"
#include "framework/startup_scenes.h"
#include "player/ads/sdk_tool.h"

namespace Game {

void StartGame() {
    InstallAllFeatures();
    // Analytics and crash reports start with the game; crashes are written to this run's log file.
    AnalyticsInit();
    CrashReportInit(Framework::LogSystem::Instance().LogFilePath());
    Framework::StartupScenes::StartGame();
}

}  // namespace Game
