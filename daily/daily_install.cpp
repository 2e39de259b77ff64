/*
 * Connects the daily activities to the framework before their controllers need to exist. Each
 * installer here registers its windows and gives the start-up list its controller's Init; some
 * also fill hook slots through which other parts of the game reach the activity. The slot
 * functions capture nothing and look the controller up at each call, so they can be installed
 * early and give a neutral answer while there is no controller.
 */
#include "daily/daily_install.h"

#include "daily/egg/egg_controller.h"
#include "daily/egg/egg_view.h"
#include "daily/gift_packs/gift_packs.h"
#include "daily/lucky_draw/luck_draw_controller.h"
#include "daily/lucky_draw/ui_luck_draw.h"
#include "daily/secret_shop/secret_shop_controller.h"
#include "daily/secret_shop/ui_secret_shop_view.h"
#include "daily/secret_shop/ui_shop_item_purchase.h"
#include "daily/sign_in/sign_in_controller.h"
#include "daily/sign_in/ui_sign_in.h"
#include "framework/hook_slot.h"
#include "framework/startup_steps.h"
#include "framework/ui/ui_components.h"
#include "player/player_hooks.h"
#include "player/service_hooks.h"
#include "player/tutorial/tutorial_steps.h"
#ifdef VILLAGE_DEBUG_PANEL
#include "player/gm/gm_services.h"
#endif

namespace Game {

void InstallLuckyDraw() {
    // A named local, so it lives until the function returns and spans the registrations below; an
    // unnamed temporary would be gone before the first of them.
    Framework::Installing installing(Framework::Owner::LuckyDraw);
    Framework::RegisterUIComponents();
    Framework::RegisterWindow<UILuckDraw>();
    Framework::StartupSteps::SetController<LuckDrawController>(Framework::StartupController::LuckDrawController,
                                                               &LuckDrawController::Init);
    // The reward pop-up's forced-video rule counts the draws in the lucky draw's model.
    auto& hooks = ServiceHooks::Current();
    hooks.GetLuckDrawCount = [] {
        // The instance is tested before it is used, then its model; without either the count reads
        // as 0.
        if (!LuckDrawController::HasInstance() || !LuckDrawController::Instance().luckDrawModel) return 0;
        return LuckDrawController::Instance().luckDrawModel->LuckDrawCount;
    };
    hooks.SetLuckDrawCount = [](int count) {
        // Without a controller or model the new count is dropped, not kept for later.
        if (LuckDrawController::HasInstance() && LuckDrawController::Instance().luckDrawModel)
            LuckDrawController::Instance().luckDrawModel->LuckDrawCount = count;
    };
}

void InstallGiftPacks() {
    Framework::Installing installing(Framework::Owner::GiftPacks);
    Framework::RegisterUIComponents();
    Framework::RegisterWindow<UIGift>();
    Framework::RegisterWindow<UIGiftPacks>();
    Framework::StartupSteps::SetController<UIGiftController>(Framework::StartupController::UIGiftController,
                                                             &UIGiftController::Init);
    // The clock keeps this run's claim when it saves.
    PlayerHooks::Current().GiftPacksClaimTime = []() -> std::optional<Framework::LocalTime> {
        // An empty result means there is no controller to ask, which the caller can tell apart
        // from a claim time.
        if (!GiftPacksController::HasInstance()) return std::nullopt;
        return GiftPacksController::Instance().getGiftPacks;
    };
}

void InstallSignIn() {
    Framework::Installing installing(Framework::Owner::SignIn);
    Framework::RegisterUIComponents();
    Framework::RegisterWindow<UISignInView>();
    Framework::StartupSteps::SetController<UISignInController>(Framework::StartupController::UISignInController,
                                                               &UISignInController::Init);
#ifdef VILLAGE_DEBUG_PANEL
    // The debug panel's "签到刷新": today's cell claimable again while the window exists.
    Framework::GM::GMServices::Current().resetSignIn = [] {
        // The test short-circuits: with no controller the answer is false and the debug step is
        // not run.
        return UISignInController::HasInstance() && UISignInController::Instance().Debug_GotoNextDay();
    };
#endif
}

void InstallEgg() {
    Framework::RegisterUIComponents();
    Framework::RegisterWindow<EggView>();
    Framework::StartupSteps::SetController<EggController>(Framework::StartupController::EggController,
                                                          &EggController::Init);
    // The guide's egg step shows the egg on the map.
    TutorialSteps::SetAction(TutorialFeatureAction::EggShowUnlockAni, std::function<void()>([] {
                                 // Does nothing when the guide reaches this step without an egg
                                 // controller.
                                 if (EggController::HasInstance()) EggController::Instance().ShowUnlockAni();
                             }));
    TutorialSteps::SetFinder(TutorialTarget::EggView, [](std::string_view member, int) -> Framework::MyButton* {
        // Both the controller and its widget may be absent, and "MyBtn" is the one member name
        // answered; in other cases the guide gets a null button.
        auto* w = EggController::HasInstance() ? EggController::Instance().view.Get() : nullptr;
        return w && member == "MyBtn" ? w->MyBtn : nullptr;
    });
}

void InstallSecretShop() {
    RegisterSecretShopComponents();
    Framework::RegisterWindow<UIShopItemPurchase>();
    Framework::StartupSteps::SetController<SecretShopController>(Framework::StartupController::SecretShopController,
                                                                 &SecretShopController::Init);
}

void InstallDaily() {
    // The installers return nothing, so an exception is the one way a failure can show here, and
    // it would keep the later ones from running.
    InstallLuckyDraw();
    InstallGiftPacks();
    InstallSignIn();
    InstallEgg();
    InstallSecretShop();
    InstallDailyTasks();
    InstallHiddenTasks();
    InstallTower();
}

}  // namespace Game
