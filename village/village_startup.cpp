#include "village/village_startup.h"

#include "framework/media/audio_manager.h"
#include "framework/startup_steps.h"
#include "framework/ui/ui_manager.h"
#include "player/player_hooks.h"
#include "village/back_ground_controller.h"
#include "village/building_controller.h"
#include "village/map/ui_arrow.h"
#include "village/map/ui_back_ground.h"
#include "village/map/village_windows.h"
#include "village/village_hooks.h"

namespace Game {

void RegisterVillage() {
    using Framework::StartupController;
    using Framework::StartupSteps;
    using Framework::StartupWindow;
    RegisterVillageWindows();
    StartupSteps::SetController<BackGroundController>(StartupController::BackGroundController,
                                                      &BackGroundController::BackgroundInit);
    StartupSteps::SetController<BuildingController>(StartupController::BuildingController, &BuildingController::Init);
    StartupSteps::SetWindow(StartupWindow::UIBackGround,
                            [] { Framework::UIManager::Instance().ShowUIForms<UIBackGround>(); });
    StartupSteps::SetWindow(StartupWindow::UIArrow, [] { Framework::UIManager::Instance().ShowUIForms<UIArrow>(); });
    auto& hooks = VillageHooks::Current();
    hooks.PlayShortSound = [](std::string_view name) {
        if (auto* audio = Framework::AudioManager::Instance()) audio->PlayShortSound(std::string(name));
    };
    hooks.IsMainMusicPlaying = [] {
        auto* audio = Framework::AudioManager::Instance();
        return audio && audio->GetCurClip() && audio->GetCurClip() == audio->GetMainAudioClip();
    };
    PlayerHooks::Current().GetCurPBGold = [](int second) { return BuildingController::Instance().GetCurPBGold(second); };
}

}  // namespace Game
