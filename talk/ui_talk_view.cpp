/*
 * Shows the conversation at the head of the controller's queue. Refresh brings the window to the
 * front, blanks both sides and hands over to the controller; TalkLogic puts one line on one side,
 * changing the portrait before it starts the typing. The callback given to the typing moves the
 * model's line index on by one. Both buttons only call the controller, which holds this window in
 * its view field once SetViewToControl has run.
 */
#include "talk/ui_talk_view.h"

#include <memory>

#include "config/config_helper.h"
#include "engine/core/clock.h"
#include "engine/json/json.h"
#include "engine/templates/template.h"
#include "framework/my_log.h"
#include "framework/ui/ui_components.h"
#include "framework/ui/ui_manager.h"
#include "framework/ui/ui_root.h"
#include "framework/ui/ui_utils.h"
#include "framework/ui/view_steps.h"
#include "player/ads/sdk_tool.h"
#include "talk/ui_talk_controller.h"

namespace Game {
namespace {

UITalkController& Control() { return UITalkController::Instance(); }

// The analytics id of the dialogue window's opening.
constexpr int kTalkFunctionClick = 22;

}  // namespace

void UITalkView::BindMembers(Framework::UIBinder& b) {
    b.Bind(Content, "Content");
    b.Bind(leftNode, "Content/leftNode");
    b.Bind(rightNode, "Content/rightNode");
    b.Bind(leftImage, "Content/leftNode/leftImage");
    b.Bind(rightImage, "Content/rightNode/rightImage");
    b.Bind(leftSpineNode, "Content/leftNode/leftSpineNode");
    b.Bind(rightSpineNode, "Content/rightNode/rightSpineNode");
    b.Bind(leftStage, "Content/leftNode/leftStage");
    b.Bind(rightStage, "Content/rightNode/rightStage");
    b.Bind(leftNameText, "Content/leftNode/leftNameText");
    b.Bind(rightNameText, "Content/rightNode/rightNameText");
    b.Bind(leftContentText, "Content/leftNode/leftContentText");
    b.Bind(rightContentText, "Content/rightNode/rightContentText");
    b.Bind(nextBtn, "nextBtn");
    b.Bind(skipBtn, "skipBtn");
}

void UITalkView::Awake() {
    UIBase::Awake();
    clickInterval = 0.5f;
    // Both buttons are optional: one that is not bound simply gets no listener.
    if (nextBtn)
        Framework::UIUtils::ButtonAddListener(nextBtn,
                                              std::function<void()>([] { Control().OpenViewGoNextTalkStep(); }));
    if (skipBtn)
        Framework::UIUtils::ButtonAddListener(skipBtn, std::function<void()>([] { Control().ChangeIsSkip(); }));
}

void UITalkView::OnEnable() {
    // Content stays hidden until Refresh has found a conversation with lines, so an opening does
    // not start on the text of the last one.
    typing.Stop();
    Framework::Show(Content, false);
}

void UITalkView::SetViewToControl() { Control().view = this; }

void UITalkView::Refresh() {
    auto& control = Control();
    // A conversation already on screen goes on; one queued meanwhile shows after it.
    if (control.IsTalking()) return;
    // The model is tested before its queue, as there may be none yet; with nothing to show the
    // window closes itself.
    if (!control.model || control.model->Empty()) {
        Framework::UIManager::Instance().CloseUIForms<UITalkView>();
        return;
    }
    SDKTool::OnFunctionClicked(kTalkFunctionClick);
    // A conversation is read over the bottom menu and the top bar: the window stands last in
    // their layer (it opens and closes as a fixed window).
    if (auto* root = Framework::UIRoot::Instance(); root && root->menuRoot && node()->parent() != root->menuRoot)
        node()->SetParent(root->menuRoot);
    // Comes after the possible move, because the sibling order counts within the current parent.
    node()->SetAsLastSibling();
    // A conversation without lines has nothing to type. It takes the same step as a press of the
    // next button, before Content is shown.
    if (control.model->GetTalkData().topic_front.empty()) {
        control.OpenViewGoNextTalkStep();
        return;
    }
    Framework::Show(Content, true);
    Framework::Show(leftNode, true);
    Framework::Show(rightNode, false);
    Framework::Show(leftImage ? leftImage->node() : nullptr, false);
    Framework::Show(rightImage ? rightImage->node() : nullptr, false);
    Framework::Show(leftStage, false);
    Framework::Show(rightStage, false);
    // The other speakers' figures went with the last closing.
    figures.DropOthers();
    // Wipes the names and lines left on both sides. This goes through the same typing as a real
    // line, hence the stop that follows.
    SetContentText("", "", true);
    SetContentText("", "", false);
    // Must stay ahead of the controller's start: placed after it, the stop would cut off a line
    // begun there.
    typing.Stop();
    control.OpenViewStartPlotTalk();
    // The opening counts as a step of its own: opened at game time 12.0 with an interval of 0.5,
    // the window has its next step time at 12.5.
    nextClickTime = engine::Time::GameTime() + clickInterval;
}

void UITalkView::TalkLogic(int stateID, const std::string& roleName, const std::string& talkStr, int plotPeopleID) {
    auto* tables = TolvaneConfig::ConfigHelper::tableConfig();
    // Without loaded tables the row is null, and it is passed on to the portrait change as null.
    peopleDefine = tables ? tables->GetPlotPeopleByID(plotPeopleID) : nullptr;
    if (stateID == 1) {
        Framework::Show(rightNode, true);
        Framework::Show(leftNode, false);
        ChangeRightImage(peopleDefine);
        SetContentText(roleName, talkStr, false);
    } else if (stateID == 0) {
        Framework::Show(leftNode, true);
        Framework::Show(rightNode, false);
        ChangeLeftImage(peopleDefine);
        SetContentText(roleName, talkStr, true);
    } else {
        // Both sides keep what they showed and no typing starts; only peopleDefine has already
        // changed.
        Framework::MyLog::LogError("剧情对话人物数量超出限制! 检查PlotCfg表 stateID:" + std::to_string(stateID));
    }
}

void UITalkView::ChangeLeftImage(const TolvaneConfig::PlotPeopleDefine* define) {
    figures.ChangePortrait(true, define, leftImage, leftSpineNode);
    // Read after the portrait change, so the stage follows the new speaker: shown under an active
    // figure, hidden when there is no figure or it is inactive. Read before, it would follow the
    // previous speaker.
    Framework::Show(leftStage, figures.leftSpineObj.Get() && figures.leftSpineObj->ActiveSelf());
}

void UITalkView::ChangeRightImage(const TolvaneConfig::PlotPeopleDefine* define) {
    figures.ChangePortrait(false, define, rightImage, rightSpineNode);
    Framework::Show(rightStage, figures.rightSpineObj.Get() && figures.rightSpineObj->ActiveSelf());
}

void UITalkView::SetContentText(const std::string& roleName, const std::string& talkStr, bool isLeft) {
    typing.Show(isLeft ? leftNameText : rightNameText, isLeft ? leftContentText : rightContentText, roleName, talkStr,
                this, [] {
                    // The model is looked up when the callback runs, not when the line starts, and
                    // is tested because it may be unset by then. An index of 2 becomes 3.
                    if (auto& model = Control().model) model->TalkIndex(model->TalkIndex() + 1);
                });
}

void UITalkView::OnClosing() {
    // Drops the wait left by the last step; Refresh sets a new one at the next opening.
    nextClickTime = 0;
    typing.Stop();
    figures.Clear();
}

void RegisterTalkWindow() {
    engine::ComponentTypes::Register(
        std::string(UITalkView::kUIName),
        [](engine::Node& n, const nlohmann::json& j, engine::TemplateLinks&) -> engine::Component* {
            auto* w = n.AddComponent<UITalkView>();
            Framework::ReadWindowFields(*w, j);
            // The present speed is handed in as the fallback, so a template without talkSpeed
            // keeps it.
            w->typing.seconds = engine::tmpl::ReadFloat(j, "talkSpeed", w->typing.seconds);
            // A missing or unknown ease name leaves the typing's own ease in place.
            if (auto ease = engine::EaseFromName(engine::tmpl::ReadString(j, "talkEase"))) w->typing.ease = *ease;
            return w;
        });
}

}  // namespace Game
