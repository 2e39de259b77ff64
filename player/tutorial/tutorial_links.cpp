/*
 * Registers with TutorialSteps how to find the buttons of the bottom menu, the top bar and the
 * shared reward window, so guide steps can point at them. Each finder looks its view up at the
 * moment of the call and keeps no pointer, so a window that is created later or replaced is still
 * found. The reward window also gets a readiness check, built on the same helper as its finder so
 * that both agree on which button counts. One service slot passes a failed user-data request on to
 * the guide's controller.
 */
#include "player/tutorial/tutorial_links.h"

#include "engine/core/node.h"
#include "framework/ui/ui_manager.h"
#include "player/menu_controller.h"
#include "player/rewards/ui_show_rewards_view.h"
#include "player/top_info_controller.h"
#include "player/tutorial/tutorial_controller.h"
#include "player/tutorial/tutorial_steps.h"
#include "player/ui_menu.h"
#include "player/ui_services.h"
#include "player/ui_top_info_view.h"

namespace Game {

namespace {

// The button that claims the form on screen: a one-button form's sure button, else a two-button
// form's plain claim; null when the window shows no form.
Framework::MyButton* ClaimButton(UIShowRewardsView& view) {
    // A loaded window can be hidden, so being loaded is not enough to offer a button.
    if (!view.node()->ActiveInHierarchy()) return nullptr;
    // The order is the priority: with sureBtn inactive and both normal buttons active,
    // normalBtn_Gray is returned.
    for (Framework::MyButton* b : {view.buttons.sureBtn, view.buttons.normalBtn_Gray, view.buttons.normalBtn_Green})
        if (b && b->node()->ActiveInHierarchy()) return b;
    return nullptr;
}

}  // namespace

void ConnectTutorialToPlayerWindows() {
    TutorialSteps::SetFinder(TutorialTarget::UIMenu, [](std::string_view member, int) -> Framework::MyButton* {
        // Until the controller and its view exist the answer is null, which the guide treats as a
        // step it cannot show yet.
        UIMenu* menu = MenuController::HasInstance() ? MenuController::Instance().menuView : nullptr;
        if (!menu) return nullptr;
        if (member == "PVEBtn") return menu->PVEBtn;
        if (member == "ManoBtn") return menu->ManoBtn;
        if (member == "PVPBtn") return menu->PVPBtn;
        if (member == "IslandBtn") return menu->IslandBtn;
        return nullptr;
    });
    TutorialSteps::SetFinder(TutorialTarget::UITopInfoView, [](std::string_view member, int) -> Framework::MyButton* {
        UITopInfoView* bar = TopInfoController::HasInstance() ? TopInfoController::Instance().UITopInfoView : nullptr;
        if (!bar) return nullptr;
        if (member == "plotsInfoBtn") return bar->plotsInfoBtn;
        if (member == "policyBtn") return bar->policyBtn;
        if (member == "buildTowerBtn") return bar->buildTowerBtn;
        return nullptr;
    });
    TutorialSteps::SetFinder(TutorialTarget::UIShowRewardsView,
                             [](std::string_view member, int) -> Framework::MyButton* {
                                 auto* view = Framework::UIManager::Instance().FindLoaded<UIShowRewardsView>();
                                 if (!view) return nullptr;
                                 // Asking for sureBtn means whichever button claims the current
                                 // form, so it may return a normal button; the other names return
                                 // exactly the button they name.
                                 if (member == "sureBtn") return ClaimButton(*view);
                                 if (member == "normalBtn_Green") return view->buttons.normalBtn_Green;
                                 if (member == "doubleBtn") return view->buttons.doubleBtn;
                                 return nullptr;
                             });
    // The reward step claims the form on screen; with none showing there is nothing to claim, and
    // the chain goes on to its own reward.
    TutorialSteps::SetReadiness(TutorialTarget::UIShowRewardsView, [](std::string_view, int) {
        auto* view = Framework::UIManager::Instance().FindLoaded<UIShowRewardsView>();
        const bool showing = view && view->node()->ActiveInHierarchy() && ClaimButton(*view);
        return showing ? StepReadiness::Ready : StepReadiness::Done;
    });
    auto& services = UIServices::Current();
    // The slot passes no argument, so the request type is named here.
    services.TutorialUserDataFailed = [] {
        TutorialController::Instance().DefeatDone(TolvaneConfig::RequestType::user);
    };
}

}  // namespace Game
