/*
 * Wires the contest into the framework in one pass: the start-up step first, then components and
 * windows, then the callbacks other features use. The callbacks hold no pointer to a page or
 * controller; they look the target up when called, so they can be installed before it exists. A
 * missing target yields null, false or no action.
 */
#include "competitions/beauty/beauty_install.h"

#include "competitions/beauty/beauty_ai.h"
#include "competitions/beauty/beauty_contest_controller.h"
#include "competitions/beauty/beauty_stage_controller.h"
#include "competitions/beauty/combo_view.h"
#include "competitions/beauty/present_controller.h"
#include "competitions/beauty/ui_beauty_character.h"
#include "competitions/beauty/ui_beauty_contest_view.h"
#include "competitions/beauty/ui_beauty_participate_view.h"
#include "competitions/beauty/ui_beauty_result_view.h"
#include "competitions/beauty/ui_beauty_stage_view.h"
#include "competitions/beauty/ui_present_view.h"
#include "framework/hook_slot.h"
#include "framework/startup_steps.h"
#include "framework/ui/feature_hooks.h"
#include "framework/ui/ui_components.h"
#include "framework/ui/ui_manager.h"
#include "player/tutorial/tutorial_steps.h"
#include "player/ui_services.h"
#include "supervisors/supervisor_hooks.h"
#ifdef VILLAGE_DEBUG_PANEL
#include "player/gm/gm_services.h"
#endif

namespace Game {

void InstallBeautyContest() {
    // This named object lives until the function returns, so every registration below, the debug
    // panel's included, happens while it exists.
    Framework::Installing installing(Framework::Owner::BeautyContest);
    // Init is handed over as a member pointer and is not called here.
    Framework::StartupSteps::SetController<BeautyContestController>(
        Framework::StartupController::BeautyContestController, &BeautyContestController::Init);
    Framework::RegisterUIComponents();
    BeautyAI::Register();
    TargetController::Register();
    UIComboView::Register();
    UIBeautyCharacter::Register();
    Framework::RegisterWindow<UIBeautyStageView>();
    Framework::RegisterWindow<UIBeautyParticipateView>();
    Framework::RegisterWindow<UIBeautyContestView>();
    Framework::RegisterWindow<UIBeautyResultView>();
    Framework::RegisterWindow<UIPresentView>();

    // The bottom menu's hub button and the contest's red dot ask for a stage's GDP threshold.
    UIServices::Current().GetStageLimit = [](int stage) { return UIBeautyStageModel::GetStageLimit(stage); };
    // A loaded window is not enough: its node must also be active in the hierarchy, so a loaded
    // but hidden one gives false.
    Framework::FeatureHooks::Get().presentViewActive = [] {
        auto* view = Framework::UIManager::Instance().FindLoaded<UIPresentView>();
        return view && view->node()->ActiveInHierarchy();
    };

    // A claimed hidden supervisor leaves the stage page at once.
    SupervisorHooks::Current().SetHiddenSpvsrBtn = [] {
        // HasInstance is asked before Instance, and the handle may still be empty, hence the
        // second test on the page.
        auto* page = BeautyStageController::HasInstance() ? BeautyStageController::Instance().StageView.Get() : nullptr;
        if (page) page->SetHiddenSpvsrBtn();
    };

    // The guide's steps on the stage page and the entry window.
    TutorialSteps::SetFinder(
        TutorialTarget::BeautyStageView, [](std::string_view member, int index) -> Framework::MyButton* {
            auto* page =
                BeautyStageController::HasInstance() ? BeautyStageController::Instance().StageView.Get() : nullptr;
            if (!page) return nullptr;
            if (member == "hiddenBtn") return page->hiddenBtn;
            // The index is bounded on both sides before use: with three enroll buttons, 0 to 2
            // find one, while -1 and 3 fall through to null.
            if (member == "enrollBtn" && index >= 0 && index < static_cast<int>(page->enrollBtn.size()))
                return page->enrollBtn[index];
            return nullptr;
        });
    TutorialSteps::SetFinder(TutorialTarget::ParticipateView, [](std::string_view member, int) -> Framework::MyButton* {
        auto* view = BeautyContestController::HasInstance() ? BeautyContestController::Instance().participateView.Get()
                                                            : nullptr;
        // The finder ignores the index, since joinBtn is the single member it knows; other names
        // give null.
        return view && member == "joinBtn" ? view->joinBtn : nullptr;
    });

#ifdef VILLAGE_DEBUG_PANEL
    auto& gm = Framework::GM::GMServices::Current();
    gm.refreshPresents = [] {
        // Controller, model and view must all exist; otherwise false tells the caller that nothing
        // was redrawn.
        if (!PresentController::HasInstance() || !PresentController::Instance().presentModel ||
            !PresentController::Instance().presentView.Get())
            return false;
        // The data is loaded before the presents are shown, so the redraw follows the reload.
        PresentController::Instance().presentModel->LoadData();
        PresentController::Instance().ShowPresents();
        return true;
    };
    gm.redrawHiddenProgress = [] {
        auto* page = BeautyStageController::HasInstance() ? BeautyStageController::Instance().StageView.Get() : nullptr;
        // Without a stage page there is nothing to redraw, and false reports that.
        if (!page) return false;
        page->SetSpvsrDisplay();
        return true;
    };
#endif
}

}  // namespace Game
