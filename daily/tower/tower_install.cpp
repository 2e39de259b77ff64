#include "daily/daily_install.h"
#include "daily/friends/friend_controller.h"
#include "daily/friends/ui_friend.h"
#include "daily/tower/build_tower_controller.h"
#include "daily/tower/ui_build_tower.h"
#include "framework/hook_slot.h"
#include "framework/startup_steps.h"
#include "framework/ui/feature_hooks.h"
#include "framework/ui/ui_components.h"
#include "player/reddot/reddot_ui.h"
#include "player/tutorial/tutorial_steps.h"
#include "player/ui_services.h"

namespace Game {

void InstallTower() {
    Framework::Installing installing(Framework::Owner::Tower);
    Framework::RegisterUIComponents();
    ReddotUI::Register();  // the windows' badges of building, helping and waiting applications
    Framework::RegisterWindow<UIBuildTower>();
    Framework::RegisterWindow<UIFriend>();
    // The tower starts before the friends: the friends' list is the tower's friends data.
    Framework::StartupSteps::SetController<BuildTowerController>(Framework::StartupController::BuildTowerController,
                                                                 &BuildTowerController::Init);
    Framework::StartupSteps::SetController<FriendController>(Framework::StartupController::FriendController,
                                                             &FriendController::Init);
    // The top bar's tower button asks for the own tower; its reply opens the window.
    UIServices::Current().BuildTowerRequest = [] {
        if (BuildTowerController::HasInstance() && BuildTowerController::Instance().buildTowerModel)
            BuildTowerController::Instance().BuildTowerRequest(RequestState::SelfRequest);
    };
    // The income effect's arrival pulses the window's income label.
    Framework::FeatureHooks::Get().buildTowerShake = [] {
        if (!BuildTowerController::HasInstance()) return;
        if (auto* w = BuildTowerController::Instance().view()) w->BuildTowerShake();
    };
    // The guide's step on building a floor points at the window's build button.
    TutorialSteps::SetFinder(TutorialTarget::UIBuildTower, [](std::string_view member, int) -> Framework::MyButton* {
        auto* w = BuildTowerController::HasInstance() ? BuildTowerController::Instance().view() : nullptr;
        return w && member == "buildTowerBtn" ? w->buildTowerBtn : nullptr;
    });
}

}  // namespace Game
