#include "supervisors/supervisors_install.h"

#include "framework/hook_slot.h"
#include "framework/startup_steps.h"
#include "framework/ui/ui_components.h"
#include "framework/ui/ui_manager.h"
#include "player/player_hooks.h"
#include "player/tutorial/tutorial_steps.h"
#include "player/ui_services.h"
#include "supervisors/supervisor_controller.h"
#include "supervisors/ui/ui_hidden_spvsr.h"
#include "supervisors/ui/ui_remove_supervisor.h"
#include "supervisors/ui/ui_skin_view.h"
#include "supervisors/ui/ui_spvsr_buy_piece_view.h"
#include "supervisors/ui/ui_spvsr_character.h"
#include "supervisors/ui/ui_spvsr_detail_view.h"
#include "supervisors/ui/ui_supervisor_view.h"
#include "supervisors/ui_spvsr_detail.h"
#include "village/village_hooks.h"
#ifdef VILLAGE_DEBUG_PANEL
#include "player/gm/gm_services.h"
#endif

namespace Game {

void InstallSupervisors() {
    using Framework::StartupController;
    using Framework::StartupSteps;
    Framework::Installing installing(Framework::Owner::Supervisors);
    StartupSteps::SetController<SupervisorController>(StartupController::SupervisorController,
                                                      &SupervisorController::Init);
    StartupSteps::SetController<UISpvsrDetailController>(StartupController::UISpvsrDetailController,
                                                         &UISpvsrDetailController::Init);

    // The windows: the roster and its cards, the detail window, the remove confirmation, the
    // wardrobe and its cards.
    Framework::RegisterUIComponents();
    UISpvsrCharacter::Register();
    Framework::RegisterWindow<UISupervisorView>();
    Framework::RegisterWindow<UISpvsrDetailView>();
    Framework::RegisterWindow<UIRemoveSupervisor>();
    Framework::RegisterWindow<UISpvsrBuyPieceView>();
    SkinItem::Register();
    // The hidden supervisor's panel, for the beauty-contest stage window to hold.
    UIHiddenSpvsr::Register();
    Framework::RegisterWindow<UISkinView>();
    auto& ui = UIServices::Current();
    ui.ShowUISupervisor = [](int buildingTypeId) {
        Framework::UIManager::Instance().ShowUIForms<UISupervisorView>(buildingTypeId, IdentityType::Building);
    };
    ui.ShowUIRemoveSupervisor = [](int buildingTypeId) {
        Framework::UIManager::Instance().ShowUIForms<UIRemoveSupervisor>(buildingTypeId);
    };
    // The guide's steps on the roster point at the choose button of a supervisor's card.
    TutorialSteps::SetFinder(
        TutorialTarget::SupervisorCard, [](std::string_view member, int spvsrID) -> Framework::MyButton* {
            auto* view = Framework::UIManager::Instance().FindLoaded<UISupervisorView>();
            if (!view || !view->node()->ActiveInHierarchy()) return nullptr;
            // -1: the first card that offers its choose button (the roster lists the best for the job first).
            if (spvsrID < 0) {
                for (const Supervisor* s : view->supervisorList) {
                    auto* card = s ? view->ShowCardOf(s->ID) : nullptr;
                    if (card && card->multiFuncBtn && card->multiFuncBtn->node()->ActiveInHierarchy())
                        return member == "multiFuncBtn" ? card->multiFuncBtn : nullptr;
                }
                return nullptr;
            }
            auto* card = view->ShowCardOf(spvsrID);
            if (!card) return nullptr;
            Framework::MyButton* button = member == "multiFuncBtn" ? card->multiFuncBtn
                                          : member == "selfbtn"    ? card->selfbtn
                                                                   : nullptr;
            // A card shows no choose button for a supervisor not owned: nothing to point at yet.
            return button && button->node()->ActiveInHierarchy() ? button : nullptr;
        });

    // The supervisor a step asks for already does the job the roster was opened for: sent on this
    // PVE challenge, or working in this building.
    TutorialSteps::SetReadiness(TutorialTarget::SupervisorCard, [](std::string_view, int spvsrID) {
        auto* view = Framework::UIManager::Instance().FindLoaded<UISupervisorView>();
        if (!view || !view->node()->ActiveInHierarchy()) return StepReadiness::Ready;
        if (view->idType == IdentityType::PVE && view->isOnID > 0 && (spvsrID < 0 || view->isOnID == spvsrID))
            return StepReadiness::Done;
        auto* s = spvsrID > 0 ? SupervisorController::Instance().GetSupervisor(spvsrID) : nullptr;
        const bool working = s && view->idType == IdentityType::Building && s->BuildingTypeID == view->isOnID;
        return working ? StepReadiness::Done : StepReadiness::Ready;
    });

    // The wallet's grants of pieces and skins.
    auto& player = PlayerHooks::Current();
    player.AddPieceToSupervisorByPieceID = [](int pieceID, int count) {
        SupervisorController::Instance().AddPieceToSupervisorByPieceID(pieceID, count);
    };
    player.GetSpvsrIDBySkinID = [](int skinID) { return SupervisorController::Instance().GetSpvsrIDBySkinID(skinID); };
    player.UnlockSKin = [](int spvsrID, int skinID) { SupervisorController::Instance().UnlockSKin(spvsrID, skinID); };

    // A working supervisor's share of its product building's output, skin included.
    VillageHooks::Current().ProductAddition = [](int supervisorId) {
        auto& controller = SupervisorController::Instance();
        auto* s = controller.supervisorModel ? controller.supervisorModel->GetSupervisorByID(supervisorId) : nullptr;
        return s ? s->ProductAddition() : 0.0f;
    };

#ifdef VILLAGE_DEBUG_PANEL
    // The debug panel.
    auto& gm = Framework::GM::GMServices::Current();
    gm.hiddenMissionSupervisorID = [] { return SupervisorController::Instance().GetHiddenMissionSpvsrID(); };
    gm.refreshHiddenRedDot = [] {
        if (auto& model = SupervisorController::Instance().supervisorModel) model->SetHiddenSpvsrDotState();
    };
    // The roster (the contest's list once it exists) and the red dots.
    gm.refreshSupervisorLists = [] {
        SupervisorController::Instance().RefreshSupervisorView();
        if (auto& model = SupervisorController::Instance().supervisorModel) model->CheckDot();
    };
#endif
}

}  // namespace Game
