#include "framework/framework_install.h"

#include "engine/assets/asset_manager.h"
#include "framework/hook_slot.h"
#include "framework/media/atlas_mgr.h"
#include "framework/media/audio_manager.h"
#include "framework/media/fx_manager.h"
#include "framework/startup_steps.h"
#include "framework/ui/ui_components.h"
#include "framework/ui/ui_hooks.h"
#include "framework/ui/widget_components.h"

namespace Framework {

void InstallFramework() {
    Installing installing(Owner::Framework);
    RegisterUIComponents();
    RegisterWidgetComponents();
    StartupHooks::Get().unloadUnusedAssets = &engine::AssetManager::UnloadUnusedAssets;
    StartupSteps::SetWindow(StartupWindow::FXManager, [] {
        if (auto* fx = FXManager::Instance()) fx->Init();
    });
    // Windows entering reach the music once the audio manager exists.
    auto& hooks = UIHooks::Get();
    hooks.longMusicCheckTrigger = [](const std::string& windowName) {
        if (auto* audio = AudioManager::Instance()) audio->LongMusicCheckTrigger(windowName);
    };
    // The gray look of paused buttons, once the atlas manager has started.
    hooks.grayButtonSprite = []() -> std::optional<engine::Sprite> {
        return AtlasMgr::HasInstance() ? AtlasMgr::Instance().GrayButtonSprite() : std::nullopt;
    };
}

}  // namespace Framework
