#include "competitions/pve/pve_install.h"

#include "competitions/pve/ui_pve_controller.h"
#include "competitions/pve/ui_pve_view.h"
#include "framework/hook_slot.h"
#include "framework/startup_steps.h"
#include "framework/ui/ui_components.h"
#include "player/tutorial/tutorial_steps.h"
#include "player/ui_services.h"
#include "supervisors/supervisor_hooks.h"
#include "village/village_hooks.h"
#ifdef VILLAGE_DEBUG_PANEL
#include "player/gm/gm_services.h"
#endif

namespace Game {
namespace {}  // namespace

void InstallPVE() {
    Framework::Installing installing(Framework::Owner::PVE);
    Framework::RegisterUIComponents();
    UIPVEPoint::Register();
    Framework::RegisterWindow<UIPVEView>();
    Framework::StartupSteps::SetController<UIPVEController>(Framework::StartupController::UIPVEController,
                                                            &UIPVEController::Init);
    // The roster opened for PVE hands the chosen supervisor over.
    SupervisorHooks::Current().OnSpvsrDispatch = [](int id) { UIPVEController::Instance().OnSpvsrDispatch(id); };
    // Charm 6 counts the points won; its claimed reward raises a win's rewards.
    // The island and the secret shop open past a point of the map.
    VillageHooks::Current().GetCurPVEPointID = [] {
        return UIPVEController::HasInstance() ? UIPVEController::Instance().GetCurPointID() : 0;
    };
    // The guide: the point the player plays now (the chapter's first for a new player; a player
    // who has won points already is shown the next one, as a won point takes no clicks), then the
    // info panel's dispatch and challenge.
    TutorialSteps::SetFinder(TutorialTarget::UIPVEView, [](std::string_view member, int) -> Framework::MyButton* {
        UIPVEView* map = UIPVEController::HasInstance() ? UIPVEController::Instance().view.Get() : nullptr;
        if (!map) return nullptr;
        if (member == "pointList") {
            const int current = UIPVEController::Instance().GetCurPointID();
            for (const auto& handle : map->pointList)
                if (UIPVEPoint* point = handle.Get(); point && point->define && point->define->ID == current)
                    return point->button;
            return nullptr;
        }
        if (member == "dispatchBtn") return map->PVEInfoPanel.dispatchBtn;
        if (member == "plotBtn") return map->PVEInfoPanel.plotBtn;
        return nullptr;
    });
    // A point behind a higher committee waits for the player to raise it.
    TutorialSteps::SetReadiness(TutorialTarget::UIPVEView, [](std::string_view member, int) {
        UIPVEView* map = UIPVEController::HasInstance() ? UIPVEController::Instance().view.Get() : nullptr;
        const auto& gate = UIServices::Current().IsPlotTarget;
        if (member != "pointList" || !map) return StepReadiness::Ready;
        const int current = UIPVEController::Instance().GetCurPointID();
        for (const auto& handle : map->pointList)
            if (UIPVEPoint* point = handle.Get(); point && point->define && point->define->ID == current)
                return gate(UIPVEController::kCommitteeTypeID, point->define->unlocklimt) ? StepReadiness::Ready
                                                                                          : StepReadiness::Later;
        return StepReadiness::Ready;
    });
#ifdef VILLAGE_DEBUG_PANEL
    // The debug panel's "PVE通关": the current point counts as won.
    Framework::GM::GMServices::Current().passPVEPoint = [] {
        auto& control = UIPVEController::Instance();
        if (!control.model || control.model->pveData.isDone) return false;
        control.model->UpdateCurPointID();
        control.model->SaveData();
        return true;
    };
#endif
}

}  // namespace Game
