/*
 * Puts one dialogue line at a time on the screen and turns the player's taps into calls on
 * PlotsController. A line enters through TalkLogic, which picks the side, hands the speaker's row
 * to the figures and starts the typing. Both buttons end in the controller's GoNext, the skip
 * button after raising IsSkip. State is shared with the controller: Refresh raises IsTalking and
 * CloseWindow lowers it, while the callback given to the typing advances TalkIndex in the
 * controller's model.
 */
#include "competitions/story/ui_talk_plot_view.h"

#include <memory>

#include "competitions/story/plots_controller.h"
#include "config/config_helper.h"
#include "engine/core/clock.h"
#include "engine/json/json.h"
#include "engine/templates/template.h"
#include "framework/my_log.h"
#include "framework/ui/ui_components.h"
#include "framework/ui/ui_root.h"
#include "framework/ui/ui_utils.h"
#include "framework/ui/view_steps.h"

namespace Game {
namespace {

using TolvaneConfig::PlotPeopleDefine;

PlotsController& Control() { return PlotsController::Instance(); }

}  // namespace

void UITalkPlotView::BindMembers(Framework::UIBinder& b) {
    b.Bind(leftNode, "Content/leftNode");
    b.Bind(rightNode, "Content/rightNode");
    b.Bind(leftImage, "Content/leftNode/leftImage");
    b.Bind(rightImage, "Content/rightNode/rightImage");
    b.Bind(leftSpineNode, "Content/leftNode/leftSpineNode");
    b.Bind(rightSpineNode, "Content/rightNode/rightSpineNode");
    b.Bind(leftNameText, "Content/leftNode/leftNameText");
    b.Bind(rightNameText, "Content/rightNode/rightNameText");
    b.Bind(leftContentText, "Content/leftNode/leftContentText");
    b.Bind(rightContentText, "Content/rightNode/rightContentText");
    b.Bind(nextBtn, "nextBtn");
    b.Bind(skipBtn, "skipBtn");
}

void UITalkPlotView::Awake() {
    UIBase::Awake();
    clickInterval = 0.5f;
    typing.Stop();
    if (nextBtn) Framework::UIUtils::ButtonAddListener(nextBtn, std::function<void()>([] { Control().GoNext(); }));
    if (skipBtn) Framework::UIUtils::ButtonAddListener(skipBtn, std::function<void()>([this] { ChangeIsSkip(); }));
}

void UITalkPlotView::SetViewToControl() { Control().UITalkPlotView = this; }

void UITalkPlotView::Refresh() {
    Control().IsTalking = true;
    // The story is read over the bottom menu and the top bar.
    if (auto* root = Framework::UIRoot::Instance(); root && root->menuRoot && node()->parent() != root->menuRoot)
        node()->SetParent(root->menuRoot);
    // Sibling order counts within one parent, so this has to follow the move to menuRoot; done
    // earlier, it would only reorder the window under its old parent.
    node()->SetAsLastSibling();
    Reset();
    ResetTime();
    // A window shown again over a dialogue keeps no figures of other speakers from it.
    figures.DropOthers();
}

void UITalkPlotView::Reset() {
    typing.Stop();
    // Showing the left side already hides the right one. The false call below hides only its own
    // side and never brings the other back, so the left stays visible.
    LeftNodeVisible(true);
    RightNodeVisible(false);
    Framework::Show(skipBtn, false);
    for (engine::Text* t : {leftNameText, rightNameText, leftContentText, rightContentText})
        if (t) t->text.clear();
    Framework::Show(leftImage, false);
    Framework::Show(rightImage, false);
}

// With the interval of 0.5 set in Awake, a call at game time 12.0 stores 12.5.
void UITalkPlotView::ResetTime() { nextClickTime = engine::Time::GameTime() + clickInterval; }

void UITalkPlotView::ShowSkipButton() { Framework::Show(skipBtn, true); }

void UITalkPlotView::LeftNodeVisible(bool visible) {
    Framework::Show(leftNode, visible);
    if (visible) Framework::Show(rightNode, false);
}

void UITalkPlotView::RightNodeVisible(bool visible) {
    Framework::Show(rightNode, visible);
    if (visible) Framework::Show(leftNode, false);
}

void UITalkPlotView::TalkLogic(int stateID, const std::string& roleName, const std::string& talkStr, int plotPeopleID) {
    auto* tables = TolvaneConfig::ConfigHelper::tableConfig();
    // The row is null while no tables are loaded. The line still appears then, because its name
    // and text come from the arguments and not from the row.
    peopleDefine = tables ? tables->GetPlotPeopleByID(plotPeopleID) : nullptr;
    if (stateID == 1) {
        RightNodeVisible(true);
        ChangeRightImage(peopleDefine);
        SetContentText(roleName, talkStr, false);
    } else if (stateID == 0) {
        LeftNodeVisible(true);
        ChangeLeftImage(peopleDefine);
        SetContentText(roleName, talkStr, true);
    } else {
        // Any other side, for example 2, leaves the visible side and its texts as they were and
        // starts no typing; only peopleDefine has already changed to the new speaker.
        Framework::MyLog::LogError("剧情对话人物数量超出限制! 检查PlotCfg表 stateID:" + std::to_string(stateID));
    }
}

void UITalkPlotView::ChangeLeftImage(const PlotPeopleDefine* row) {
    figures.ChangePortrait(true, row, leftImage, leftSpineNode);
}
void UITalkPlotView::ChangeRightImage(const PlotPeopleDefine* row) {
    figures.ChangePortrait(false, row, rightImage, rightSpineNode);
}

void UITalkPlotView::SetContentText(const std::string& roleName, const std::string& talkStr, bool isLeft) {
    typing.Show(isLeft ? leftNameText : rightNameText, isLeft ? leftContentText : rightContentText, roleName, talkStr,
                this, [] {
                    // The model is looked up when the callback runs, not when the line starts, so
                    // a model that is gone by then is simply passed over.
                    if (auto& model = Control().uITalkPlotsModel) ++model->TalkIndex;
                });
}

void UITalkPlotView::ChangeIsSkip() {
    // GoNext takes no argument that tells a skip from an ordinary tap, so the flag has to be up
    // before the call.
    Control().IsSkip = true;
    Control().GoNext();
}

void UITalkPlotView::CloseWindow() {
    // Typing ends before the window closes, so that no line is still in progress when the figures
    // are cleared at the end.
    typing.Stop();
    CloseUIBase();
    Control().IsTalking = false;
    figures.Clear();
}

void RegisterTalkPlotWindow() {
    engine::ComponentTypes::Register(
        std::string(UITalkPlotView::kUIName),
        [](engine::Node& n, const nlohmann::json& j, engine::TemplateLinks&) -> engine::Component* {
            auto* w = n.AddComponent<UITalkPlotView>();
            Framework::ReadWindowFields(*w, j);
            // The value already in typing serves as the default here, and an ease name that isn't
            // recognised leaves the present ease in place.
            w->typing.seconds = engine::tmpl::ReadFloat(j, "talkSpeed", w->typing.seconds);
            if (auto ease = engine::EaseFromName(engine::tmpl::ReadString(j, "talkEase"))) w->typing.ease = *ease;
            return w;
        });
}

}  // namespace Game
