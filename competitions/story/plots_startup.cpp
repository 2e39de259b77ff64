/*
 * Connects the story to the rest of the game through registrations and hooks. InstallPlots
 * registers the two windows, puts PlotsLogicInit in the start-up list and fills the hook tables
 * with small lambdas that look up the controller when they are called. The guide's opening is a
 * chain: the row's opening lines play in the general talk window, and the end of that talk opens
 * the plot info window.
 */
#include "competitions/story/plots_startup.h"

#include <any>
#include <string>

#include "competitions/story/plots_controller.h"
#include "competitions/story/ui_plot_info_view.h"
#include "competitions/story/ui_talk_plot_view.h"
#include "config/config_helper.h"
#include "framework/hook_slot.h"
#include "framework/my_log.h"
#include "framework/startup_steps.h"
#include "framework/ui/ui_components.h"
#include "framework/ui/ui_manager.h"
#include "player/service_hooks.h"
#include "player/tutorial/tutorial_steps.h"
#include "player/ui_services.h"
#include "talk/ui_talk_controller.h"
#include "talk/ui_talk_view.h"

namespace Game {
namespace {

// The guide's story opening: the opening dialogue of this row through the dialogue queue, then
// the plot info window with its short introduction (opened with an empty text as its data).
constexpr int kStoryOpeningPlot = 50001;

// UIPlotInfoView picks its layout by whether data is present, not by what the text says. Opening
// it without data would show the full plot page instead of the introduction.
void OpenPlotIntroduction() { ShowUIFormsIfBuilt("UIPlotInfoView", std::any(std::string())); }

void StoryOpening() {
    auto* tables = TolvaneConfig::ConfigHelper::tableConfig();
    const auto* row = tables ? tables->GetPlotByID(kStoryOpeningPlot) : nullptr;
    if (!row) {
        Framework::MyLog::LogError("剧情开场对话配置不存在 ID:" + std::to_string(kStoryOpeningPlot));
        // Without the row there is no talk to end, so the introduction is opened directly and the
        // guide does not stop here.
        OpenPlotIntroduction();
        return;
    }
    auto& talk = UITalkController::Instance();
    // The model is made on demand, since the guide may get here before the talk controller has
    // been initialised.
    if (!talk.model) talk.Init();
    talk.model->AddTalkData(UITalkModel::TalkData{row->topic_front, row->names_front, row->names_front_ID});
    // The lines and the end callback are both in place before the window opens, so the talk cannot
    // finish without leading on to the introduction.
    talk.SetTalkEndCallBack(&OpenPlotIntroduction);
    Framework::UIManager::Instance().ShowUIForms<UITalkView>();
}

}  // namespace

void InstallPlots() {
    // A named local lives until the function returns and so spans all the registrations below; an
    // unnamed temporary would be gone before the first one.
    Framework::Installing installing(Framework::Owner::Story);
    Framework::RegisterUIComponents();
    RegisterTalkPlotWindow();
    Framework::RegisterWindow<UIPlotInfoView>();
    // The guide's step on the plot info window points at the close button of the layout shown.
    TutorialSteps::SetFinder(TutorialTarget::UIPlotInfoView, [](std::string_view member, int) -> Framework::MyButton* {
        // The handle is typed as UIBase, and the cast holds because UIPlotInfoView stores itself
        // there. The guide asks for "closeBtn" in both layouts.
        auto* view = static_cast<UIPlotInfoView*>(PlotsController::Instance().UIPlotInfoView.Get());
        return view && member == "closeBtn" ? view->ShownCloseButton() : nullptr;
    });
    Framework::StartupSteps::SetController<PlotsController>(Framework::StartupController::PlotsController,
                                                            &PlotsController::PlotsLogicInit);
    auto& hooks = ServiceHooks::Current();
    // HasInstance comes first so that merely asking does not create the controller; before it
    // exists the answer is false.
    hooks.PlotsIsTalking = [] { return PlotsController::HasInstance() && PlotsController::Instance().IsTalking; };
    hooks.BuildingStartPlotTalk = [](int plotID) { PlotsController::Instance().BuildingStartPlotTalk(plotID); };
    auto& ui = UIServices::Current();
    ui.GetCurrentPlot = []() -> const TolvaneConfig::PlotDefine* {
        return PlotsController::HasInstance() ? PlotsController::Instance().CurrentPlot() : nullptr;
    };
    ui.PlotsInfoRedDotVisible = [](bool visible) {
        if (!PlotsController::HasInstance()) return;
        if (auto* info = PlotsController::Instance().uiPlotInfoModel) info->PlotsInfoRedDotVisible(visible);
    };
    TutorialSteps::SetAction(TutorialFeatureAction::StoryOpening, std::function<void()>(&StoryOpening));
}

}  // namespace Game
