#include "player/tutorial/tutorial_components.h"

#include "engine/core/node.h"
#include "engine/templates/template.h"
#include "framework/hook_slot.h"
#include "framework/startup_steps.h"
#include "framework/ui/feature_hooks.h"
#include "framework/ui/ui_components.h"
#include "framework/ui/ui_hooks.h"
#include "player/service_hooks.h"
#include "player/tutorial/guide_mask.h"
#include "player/tutorial/tutorial_controller.h"
#include "player/tutorial/tutorial_links.h"
#include "player/tutorial/tutorial_view.h"

namespace Game {

void RegisterTutorialWindows() {
    Framework::RegisterUIComponents();
    Framework::RegisterWindow<TutorialView>();
    engine::ComponentTypes::Register(
        "GuideMask", [](engine::Node& n, const nlohmann::json& j, engine::TemplateLinks&) -> engine::Component* {
            auto* m = n.AddComponent<GuideMask>();
            m->color = engine::tmpl::ReadColor(j, "color", engine::Color{0, 0, 0, 160});
            m->raycastTarget = engine::tmpl::ReadBool(j, "raycastTarget", true);
            return m;
        });
}

void InstallTutorial() {
    Framework::Installing installing(Framework::Owner::Tutorial);
    RegisterTutorialWindows();
    Framework::StartupSteps::SetController<TutorialController>(Framework::StartupController::TutorialController,
                                                               &TutorialController::Init);
    Framework::UIHooks::Get().tutorialViewActive = [] {
        if (!TutorialController::HasInstance()) return false;
        TutorialView* v = TutorialController::Instance().view.Get();
        return v && v->Blocking();
    };
    Framework::FeatureHooks::Get().tutorialJudgeIsDone = [] { TutorialController::Instance().JudgeIsDone(); };
    // The reports of the services and the village: held while the offline window is up, the shown
    // step closed by that window, a waited-for screen or action (a building form's claim, the
    // village's smoke end and guided scroll end), the building-transfer flag, and the record of
    // reported guide steps.
    auto& hooks = ServiceHooks::Current();
    hooks.SetTutorialWait = [](bool wait) { TutorialController::Instance().isTutorialWait = wait; };
    hooks.TutorialOnForceClose = [] { TutorialController::Instance().OnForceClose(); };
    hooks.TutorialSetStateMachine = [] {
        if (TutorialController::HasInstance()) TutorialController::Instance().SetStateMachine();
    };
    hooks.SetTutorialBuildingTransfer = [](bool transfer) {
        if (TutorialController::HasInstance()) TutorialController::Instance().isBuildingTransfer = transfer;
    };
    hooks.TutorialStepRecorded = [](int id) {
        auto& model = TutorialController::Instance().model;
        return model && model->StepDic().ContainsKey(id);
    };
    hooks.TutorialRecordStep = [](int id, int module) {
        if (auto& model = TutorialController::Instance().model) model->AddKeyToDic(id, module);
    };
    ConnectTutorialToPlayerWindows();
}

}  // namespace Game
