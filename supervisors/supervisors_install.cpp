#include "supervisors/supervisors_install.h"

#include "framework/hook_slot.h"
#include "framework/startup_steps.h"
#include "player/gm/gm_services.h"
#include "player/player_hooks.h"
#include "supervisors/supervisor_controller.h"
#include "supervisors/ui_spvsr_detail.h"
#include "village/village_hooks.h"

namespace Game {

void InstallSupervisors() {
    using Framework::StartupController;
    using Framework::StartupSteps;
    Framework::Features::MarkBuilt(Framework::Owner::Supervisors);
    StartupSteps::SetController<SupervisorController>(StartupController::SupervisorController,
                                                      &SupervisorController::Init);
    StartupSteps::SetController<UISpvsrDetailController>(StartupController::UISpvsrDetailController,
                                                         &UISpvsrDetailController::Init);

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

    // The debug panel.
    auto& gm = Framework::GM::GMServices::Current();
    gm.hiddenMissionSupervisorID = [] { return SupervisorController::Instance().GetHiddenMissionSpvsrID(); };
    gm.refreshHiddenRedDot = [] {
        if (auto& model = SupervisorController::Instance().supervisorModel) model->SetHiddenSpvsrDotState();
    };
    // The roster and the contest's list redraw once their windows exist; the red dots now.
    gm.refreshSupervisorLists = [] {
        if (auto& model = SupervisorController::Instance().supervisorModel) model->CheckDot();
    };
}

}  // namespace Game
