#include "commerce/live/live_install.h"

#include "commerce/live/live_controller.h"
#include "commerce/live/ui_live.h"
#include "commerce/live/ui_live_preparation.h"
#include "commerce/live/ui_live_result.h"
#include "commerce/live/ui_risk.h"
#include "competitions/charm_city/charm_city_hooks.h"
#include "framework/hook_slot.h"
#include "framework/ui/ui_components.h"
#include "framework/ui/ui_manager.h"
#include "player/rewards/ui_item.h"
#include "player/tutorial/tutorial_steps.h"
#include "supervisors/supervisor_hooks.h"

namespace Game {

void InstallLive() {
    Framework::Installing installing(Framework::Owner::LiveStream);
    Framework::RegisterUIComponents();
    UIItem::Register();
    UIRisk::Register();
    UILivePreparation::Register();
    Framework::RegisterWindow<UILive>();
    Framework::RegisterWindow<UILiveResult>();
    // The anchor also stands for the player in the charm city; -1 when there is none.
    CharmCityHooks::Current().LiveSupervisorId = [] {
        if (!LiveController::HasInstance() || !LiveController::Instance().liveModel) return -1;
        return LiveController::Instance().liveModel->GetSupervisorId();
    };
    // The roster opened for the anchor hands the chosen supervisor to the live.
    SupervisorHooks::Current().ChangeLiveSupervisor = [](int spvsrID) {
        if (LiveController::HasInstance()) LiveController::Instance().ChangeSupervisor(spvsrID);
    };
    // The guide's live step points at the start button.
    TutorialSteps::SetFinder(TutorialTarget::UILivePreparation, [](std::string_view, int) -> Framework::MyButton* {
        // The step may come before the window's first showing has made it: make it now.
        auto* window = dynamic_cast<UILivePreparation*>(
            Framework::UIManager::Instance().GetUIBase(std::string(UILivePreparation::kUIName)));
        return window ? window->startLiveBtn : nullptr;
    });
}

}  // namespace Game
