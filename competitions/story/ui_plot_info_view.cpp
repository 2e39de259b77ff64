/*
 * Shows the current plot and runs its duel from the button to the rewards. Refresh fills one of
 * two layouts, depending on whether the window was opened with data. The duel is a chain of
 * callbacks: OnPKClick closes the window and starts the opening talk, the end of the talk opens
 * the duel, and the duel's end calls ShowResult, which queues a win or loss form. The win form's
 * buttons finish the plot through PlotsController, while a loss leaves it current. The callbacks
 * find this window again through the controller's handle.
 */
#include "competitions/story/ui_plot_info_view.h"

#include <memory>

#include "competitions/duel/ui_pk_contorller.h"
#include "competitions/duel/ui_pk_view.h"
#include "competitions/story/plot_reward_forms.h"
#include "competitions/story/plots_controller.h"
#include "framework/localization.h"
#include "framework/media/fx_manager.h"
#include "framework/timer.h"
#include "framework/ui/ui_hooks.h"
#include "framework/ui/ui_manager.h"
#include "framework/ui/ui_utils.h"
#include "framework/ui/view_steps.h"
#include "player/ads/ads_system.h"
#include "player/ads/sdk_tool.h"
#include "player/convert_token_tools.h"
#include "player/service_hooks.h"
#include "player/top_info_controller.h"
#include "player/ui_services.h"
#include "player/ui_top_info_view.h"
#include "talk/ui_talk_controller.h"
#include "talk/ui_talk_view.h"

namespace Game {
namespace {

using TolvaneConfig::PlotTriggerType;

PlotsController& Plots() { return PlotsController::Instance(); }

void Sound(const char* name) { Framework::UIHooks::PlayShortSound(name); }

void RewardAnalytics(const std::vector<TolvaneConfig::RewardItem>& rewards, const std::string& subType) {
    SDKTool::OnAdsModuleActived(TolvaneConfig::FucntionModuleType::Target);
    SDKTool::OnPropOutPutEvent("目标挑战获得道具", rewards);
    SDKTool::OnCurrencyOutPutEvent("目标挑战获得货币", subType, rewards);
}

}  // namespace

void UIPlotInfoView::BindMembers(Framework::UIBinder& b) {
    b.Bind(PlotObj, "PlotObj");
    b.Bind(TargetObj, "TargetObj");
    b.Bind(showBackGround, "showBackGround");
    b.Bind(targetGdp, "targetGdp");
    b.Bind(currentGdp, "currentGdp");
    b.Bind(descContent, "descContent");
    b.Bind(targetContent, "targetContent");
    b.Bind(rewardsParent, "rewardsParent");
    b.Bind(NewDescContent, "NewDescContent");
    b.Bind(taskProgress, "taskProgress");
    b.Bind(progressText, "progressText");
    b.Bind(closeBtn, "closeBtn");
    b.Bind(NewCloseBtn, "NewCloseBtn");
    b.Bind(pkButton, "pkButton");
}

void UIPlotInfoView::Awake() {
    UIBase::Awake();
    Framework::UIUtils::ButtonAddListener(closeBtn, [this] { CloseFunc(); });
    Framework::UIUtils::ButtonAddListener(NewCloseBtn, [this] { CloseFunc(); });
    Framework::UIUtils::ButtonAddListener(pkButton, [this] { OnPKClick(); });
}

void UIPlotInfoView::SetViewToControl() { Plots().UIPlotInfoView = engine::Handle<Framework::UIBase>(this); }

// The two layouts have a close button each, and the first one active in the hierarchy wins. The
// result is null when neither layout is showing.
Framework::MyButton* UIPlotInfoView::ShownCloseButton() const {
    for (Framework::MyButton* b : {closeBtn, NewCloseBtn})
        if (b && b->node()->ActiveInHierarchy()) return b;
    return nullptr;
}

void UIPlotInfoView::Refresh() {
    UIPlotInfoModel* model = Plots().uiPlotInfoModel;
    // The choice is remembered because OnClosed has to know which layout was open.
    openedWithData_ = data.has_value();
    if (openedWithData_) {
        Framework::Show(TargetObj, true);
        Framework::Show(PlotObj, false);
        if (NewDescContent && model) NewDescContent->text = model->DecsContent;
        return;
    }
    Framework::Show(PlotObj, true);
    Framework::Show(TargetObj, false);
    // Without a model the layout is still switched, but its texts, cells and button keep what they
    // had.
    if (!model) return;
    SetCurrentGdp(Wallet::Gdp().TokenCountText());
    SetTargetGdp(ConvertTokenTools::ConverToString(model->TargetGdp));
    SetDescContent(model->DecsContent, model->TargetContent);
    if (model->showBG) ChangeShowBG(*model->showBG);
    std::string path = Framework::UIManager::Instance().PathOf("UIItem");
    // The fixed path is the fallback for when the UI manager knows no path for the cell.
    if (path.empty()) path = kRewardCellPath;
    Plots().GenerateRewards(path);
    // The duel button follows plotResult, the top bar's own answer on the target, so the two
    // cannot disagree when the window is filled.
    RefreshPKBtn(TopInfoController::Instance().plotResult);
    ShowTaskSlider();
}

void UIPlotInfoView::OnClosed() {
    UIBase::OnClosed();
    // The loop needs DestroyImmediate: the child count must fall on each turn, and with a delayed
    // destroy it would never end.
    if (rewardsParent)
        while (rewardsParent->ChildCount() > 0) engine::Node::DestroyImmediate(rewardsParent->Child(0));
    if (Plots().uiPlotInfoModel) Plots().uiPlotInfoModel->ClearRewards();
    if (openedWithData_) {
        // Only the introduction layout leads on to the top bar's unlock; closing the full page
        // does not. The flag is cleared first, so a repeated close does not start the unlock
        // twice.
        openedWithData_ = false;
        if (auto* bar = TopInfoController::Instance().UITopInfoView) bar->SetPlotsInfoUnlock();
    }
}

void UIPlotInfoView::CloseFunc() { Framework::UIManager::Instance().CloseUIForms(std::string(kUIName)); }

void UIPlotInfoView::OnPKClick() {
    // The window is closed before the plot is looked up, so the click closes it even when there is
    // no current plot and no duel follows.
    CloseFunc();
    define = Plots().CurrentPlot();
    if (!define) return;
    pkData = {};
    pkData.aniNum = define->AnimationNumber;
    pkData.gender = define->personGender;
    pkData.limitGDP = TokenNum(define->limitCond.targetGDP);
    pkData.spinePath = define->spinePath;
    auto& talk = UITalkController::Instance();
    if (!talk.model) talk.Init();
    talk.model->AddTalkData(UITalkModel::TalkData{define->topic_front, define->names_front, define->names_front_ID});
    auto& pk = UIPKContorller::Instance();
    if (!pk.model) pk.Init();
    // The duel's data is handed over before the talk opens, because the talk's end goes straight
    // to the duel window.
    pk.model->pkData = pkData;
    // The callbacks capture no this pointer. They ask the handle when they run, so if the window
    // is gone by then they do nothing.
    talk.SetTalkEndCallBack([] {
        if (auto* info = PlotsController::Instance().UIPlotInfoView.Get())
            static_cast<UIPlotInfoView*>(info)->ShowPKView();
    });
    pk.endCallBack = [](bool win) {
        if (auto* info = PlotsController::Instance().UIPlotInfoView.Get())
            static_cast<UIPlotInfoView*>(info)->ShowResult(win);
    };
    Framework::UIManager::Instance().ShowUIForms<UITalkView>();
}

void UIPlotInfoView::ShowPKView() { Framework::UIManager::Instance().ShowUIForms<UIPKView>(PKMode::Plot); }

void UIPlotInfoView::ShowResult(bool win) {
    if (win) {
        Sound("telecast_plot_success");
        GetSuccessRewards();
    } else {
        Sound("telecast_finish_defeat");
        GetFailureRewards();
    }
}

void UIPlotInfoView::GetSuccessRewards() {
    UIPlotInfoModel* model = Plots().uiPlotInfoModel;
    if (!model) return;
    const auto* ads = AdsSystem::Entry().GetAdsConfigByAdsInfoType(TolvaneConfig::AdsInfoType::PlotInfoRewardsAds);
    Sound("contest_over");
    const std::string lines = Framework::Localization::Get("PKSuccessLinesStr");
    auto rewards = std::make_shared<std::vector<TolvaneConfig::RewardItem>>(model->RewardList);
    // A copy taken by value for the normal button: its action finishes the plot first, which
    // refreshes the model with the next plot's rewards, and the analytics must still report the
    // ones just won.
    const auto list = model->RewardList;
    // Without an ads row the form falls back to a ratio of 2 and the built-in button names, so the
    // win can still be collected.
    UIShowRewardsDataBase::New<UIPlotsSuccessShowRewards>(
        lines, rewards, ShowRewardsItemType::BottomReward, ads ? static_cast<float>(ads->Arg0) : 2.0f,
        ads ? ads->BtnName0 : std::string("直接领取"),
        [list] {
            PlotsController::Instance().GetRewardsAction();
            SDKTool::OnFunctionClicked(5);
            RewardAnalytics(list, "");
        },
        ads ? ads->BtnName1 : std::string("双倍领取"),
        [this] {
            // The plot is finished with the grant the form has just made, so a quit within the
            // window's closing cannot leave it won but unfinished; only the analytics wait.
            PlotsController::Instance().GetDoubleRewardAction();
            Framework::TimerExtensions::AttachTimer(this, kDoubleAnalyticsDelay, [this] { DoubleLogic(); });
        },
        [] { SDKTool::OnAdsClickedEvent(SDKAdsEvent::Begin, 21); });
    UIShowRewardsController::Instance().ShowForm(false);
}

void UIPlotInfoView::DoubleLogic() {
    SDKTool::OnAdsClickedEvent(SDKAdsEvent::End, 22);
    SDKTool::OnFunctionClicked(6);
    if (const auto* model = Plots().uiPlotInfoModel) RewardAnalytics(model->RewardList, "广告双倍");
}

void UIPlotInfoView::GetFailureRewards() {
    // No items and no callback are passed, and nothing here finishes the plot, so the same duel
    // can be tried again.
    UIShowRewardsDataBase::New<UIPlotsFailuerShowRewards>(nullptr, Framework::Localization::Get("PKFauilureStr"),
                                                          Framework::Localization::Get("PKFauilureLinesStr"), nullptr);
    UIShowRewardsController::Instance().ShowForm(false);
}

void UIPlotInfoView::RefreshPKBtn(bool enabled) {
    if (!pkButton) return;
    pkButton->SetInteractable(enabled);
    // The sprite has to be restored explicitly, since an earlier refresh may have left the button
    // grey.
    if (enabled)
        pkButton->ResetButtonSprite();
    else
        pkButton->ChangeButtonToGary();
}

void UIPlotInfoView::ChangeShowBG(const engine::Sprite& sprite) {
    if (showBackGround) showBackGround->sprite = sprite;
}
void UIPlotInfoView::SetTargetGdp(const std::string& text) {
    if (targetGdp) targetGdp->text = text;
}
void UIPlotInfoView::SetCurrentGdp(const std::string& text) {
    if (currentGdp) currentGdp->text = text;
}
void UIPlotInfoView::SetDescContent(const std::string& desc, const std::string& target) {
    if (descContent) descContent->text = desc;
    if (targetContent) targetContent->text = target;
}

// Fills the progress bar according to the plot's trigger type. Without a current plot, the bar and
// its text stay as they are.
void UIPlotInfoView::ShowTaskSlider() {
    const TolvaneConfig::PlotDefine* plot = Plots().CurrentPlot();
    if (!plot) return;
    engine::Node* bar = taskProgress ? taskProgress->node() : nullptr;
    switch (plot->triggerLimit) {
        case PlotTriggerType::gdp: {
            const TokenNum gdp = Wallet::Gdp();
            const TokenNum target(plot->limitCond.targetGDP);
            Framework::Show(bar, true);
            if (progressText) progressText->text = gdp.TokenCountText() + "/" + target.TokenCountText();
            // The text and the fill use the same two token amounts, so the numbers and the bar
            // agree.
            if (taskProgress) taskProgress->SetFillAmount(TokenNum::CalcuatePercentage(gdp, target));
            break;
        }
        case PlotTriggerType::gdpAndProductID:
            // This trigger type shows no bar, so one left from an earlier plot has to be hidden.
            Framework::Show(bar, false);
            break;
        case PlotTriggerType::gdpAndProductNumber: {
            const int count = UIServices::Current().GetCurUnlockPbNum();
            const int needed = plot->limitCond.buildingNumber;
            Framework::Show(bar, true);
            if (progressText) progressText->text = std::to_string(count) + "/" + std::to_string(needed);
            // With 3 of 4 buildings the fill is 0.75, and with 6 of 4 it is capped at 1. A need of
            // 0 or less counts as full, which also avoids dividing by zero. The text is not capped
            // and would read 6/4.
            if (taskProgress)
                taskProgress->SetFillAmount(needed > 0 ? std::min(1.0f, static_cast<float>(count) / needed) : 1.0f);
            break;
        }
        default:
            break;
    }
}

void UIPlotInfoView::ShowRewardEffect(const std::vector<TolvaneConfig::RewardItem>& rewards) {
    // The flight starts from the parent's position, or from the window's own node when it has no
    // parent, as in PlotsController::GetRewardsLogic.
    const engine::Node* from = node()->parent() ? node()->parent() : node();
    if (auto* fx = Framework::FXManager::Instance()) fx->ShowRewardEffect(rewards, from->rect().WorldPosition());
}

}  // namespace Game
