/*
 * Registers the component types, then fills the unload hook and the effects manager's start-up
 * step with callables.
 */
#include "framework/framework_install.h"

#include "engine/assets/asset_manager.h"
#include "framework/hook_slot.h"
#include "framework/media/fx_manager.h"
#include "framework/startup_steps.h"
#include "framework/ui/ui_components.h"
#include "framework/ui/widget_components.h"

namespace Framework {

void InstallFramework() {
    Installing installing(Owner::Framework);
    RegisterUIComponents();
    RegisterWidgetComponents();
    StartupHooks::Get().unloadUnusedAssets = &engine::AssetManager::UnloadUnusedAssets;
    // The manager is looked up when the step runs; a null instance makes it do nothing.
    StartupSteps::SetWindow(StartupWindow::FXManager, [] {
        if (auto* fx = FXManager::Instance()) fx->Init();
    });
}

}  // namespace Framework
