#include "daily/daily_install.h"

#include "daily/lucky_draw/luck_draw_controller.h"
#include "daily/lucky_draw/ui_luck_draw.h"
#include "framework/hook_slot.h"
#include "framework/startup_steps.h"
#include "framework/ui/ui_components.h"
#include "player/service_hooks.h"

namespace Game {

void InstallLuckyDraw() {
    Framework::Features::MarkBuilt(Framework::Owner::LuckyDraw);
    Framework::RegisterUIComponents();
    Framework::RegisterWindow<UILuckDraw>();
    Framework::StartupSteps::SetController<LuckDrawController>(Framework::StartupController::LuckDrawController,
                                                              &LuckDrawController::Init);
    // The reward pop-up's forced-video rule counts the draws in the lucky draw's model.
    auto& hooks = ServiceHooks::Current();
    hooks.GetLuckDrawCount = [] {
        if (!LuckDrawController::HasInstance() || !LuckDrawController::Instance().luckDrawModel) return 0;
        return LuckDrawController::Instance().luckDrawModel->LuckDrawCount;
    };
    hooks.SetLuckDrawCount = [](int count) {
        if (LuckDrawController::HasInstance() && LuckDrawController::Instance().luckDrawModel)
            LuckDrawController::Instance().luckDrawModel->LuckDrawCount = count;
    };
}

void InstallGiftPacks() {}

void InstallDaily() {
    InstallLuckyDraw();
    InstallGiftPacks();
}

}  // namespace Game
