#include "daily/daily_install.h"

#include "daily/gift_packs/gift_packs.h"
#include "daily/lucky_draw/luck_draw_controller.h"
#include "daily/lucky_draw/ui_luck_draw.h"
#include "framework/hook_slot.h"
#include "framework/startup_steps.h"
#include "framework/ui/ui_components.h"
#include "player/player_hooks.h"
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

void InstallGiftPacks() {
    Framework::Features::MarkBuilt(Framework::Owner::GiftPacks);
    Framework::RegisterUIComponents();
    Framework::RegisterWindow<UIGift>();
    Framework::RegisterWindow<UIGiftPacks>();
    Framework::StartupSteps::SetController<UIGiftController>(Framework::StartupController::UIGiftController,
                                                            &UIGiftController::Init);
    // The clock keeps this run's claim when it saves.
    PlayerHooks::Current().GiftPacksClaimTime = []() -> std::optional<Framework::LocalTime> {
        if (!GiftPacksController::HasInstance()) return std::nullopt;
        return GiftPacksController::Instance().getGiftPacks;
    };
}

void InstallDaily() {
    InstallLuckyDraw();
    InstallGiftPacks();
}

}  // namespace Game
