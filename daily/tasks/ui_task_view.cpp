/*
 * Shows the task page: the day's rows, the chest with its progress bar, and the hidden-task panel.
 * Enabling the page starts a refresh on the next frame; the rows are sorted, and the list cells
 * fetch theirs from the controller by index. A full bar unlocks the chest, whose tap leads through
 * a second button and an animation to GetHighReward, where it is marked taken and its reward form
 * is made. Hidden stages are claimed in their own controller first and paid afterwards. In both
 * flows the claim is recorded and saved before the form is shown.
 */
#include "daily/tasks/ui_task_view.h"

#include <cmath>
#include <string>

#include "config/config_helper.h"
#include "daily/tasks/hide_task_controller.h"
#include "daily/tasks/task_controller.h"
#include "daily/tasks/task_rewards.h"
#include "daily/tasks/ui_task_item.h"
#include "engine/anim/tween.h"
#include "framework/localization.h"
#include "framework/media/atlas_mgr.h"
#include "framework/message.h"
#include "framework/my_log.h"
#include "framework/ui/ui_binder.h"
#include "framework/ui/ui_hooks.h"
#include "framework/ui/ui_utils.h"
#include "framework/ui/view_steps.h"
#include "player/ads/ads_system.h"
#include "player/ads/sdk_tool.h"
#include "player/rewards/pending_grants.h"
#include "player/rewards/ui_show_rewards_controller.h"
#include "village/back_ground_controller.h"
#include "village/map/ui_back_ground.h"

namespace Game {
namespace {

using Framework::Show;

UITaskController& Control() { return UITaskController::Instance(); }

const engine::Sprite* Picture(const TolvaneConfig::AtlasStructure& at) {
    return Framework::AtlasMgr::Instance().LoadSpriteByAtlas(&at);
}

// The chest's caption and picture breathe while it can be taken.
void Breathe(engine::Node* n, bool on) {
    // The old tween goes and the scale returns to 1 before a new one starts; otherwise repeated
    // calls would stack tweens or begin in mid-swing. Turned on, the node swings between 1 and
    // 1.08, half a second each way, without end.
    if (!n) return;
    engine::Tweens::Kill(n);
    n->rect().localScale = {1, 1};
    if (on) engine::Tweens::Scale(n, 1.08f, 0.5f)->SetLoops(-1, engine::LoopType::Yoyo);
}

}  // namespace

void UITaskView::BindMembers(Framework::UIBinder& b) {
    b.Bind(chestText, "chestText");
    b.Bind(chestProgressImage, "chestProgressImage");
    b.Bind(progressText, "progressText");
    b.Bind(chestButton, "chestButton");
    b.Bind(showGetedChest, "showGetedChest");
    b.Bind(revertGetedChest, "revertGetedChest");
    b.Bind(effectObj, "effectObj");
    b.Bind(txtBoxMsg, "txtBoxMsg");
    b.Bind(boxImg, "boxImg");
    b.Bind(showChestGo, "showChestGo");
    b.Bind(highChestButton, "showChestGo/highChestButton");
    b.Bind(hightBoxGo, "hightBoxGo");
    b.Bind(showBoxGo, "showBoxGo");
    b.Bind(mHighSkg, "showBoxGo/mHighSkg");
    b.Bind(viewListNode, "viewList");
    b.Bind(HideTaskBG, "HideTaskBG");
    b.Bind(imgPicture, "HideTaskBG/imgPicture");
    b.Bind(imgHideTaskProgress, "HideTaskBG/imgHideTaskProgress");
    b.Bind(txtHideTaskInfo, "HideTaskBG/txtHideTaskInfo");
    b.Bind(txtHideTaskProgress, "HideTaskBG/txtHideTaskProgress");
    b.Bind(btnGetHideRewards, "HideTaskBG/btnGetHideRewards");
    // The nodes are numbered from 1 and the array from 0, so k = 0 binds pic1.
    for (int k = 0; k < kHiddenStages; ++k)
        b.Bind(imgRewardsPictureLst[static_cast<std::size_t>(k)], "imgRewardsPictureLst/pic" + std::to_string(k + 1));
    b.Bind(finishHideTaskGo, "finishHideTaskGo");
}

void UITaskView::SetViewToControl() { Control().uiTaskView = engine::Handle<UITaskView>(this); }

void UITaskView::Awake() {
    UIBase::Awake();
    if (chestText) chestText->text = Framework::Localization::Get("UITaskChestText");
    Framework::UIUtils::ButtonAddListener(btnGetHideRewards, [this] { ClickGetHideRewrdsBtn(); });
    if (viewListNode) {
        viewList = viewListNode->AddComponent<engine::LoopList>();
        engine::Node* content = viewListNode->FindChild("Content");
        viewList->content = engine::Handle<engine::Node>(content);
        // The first child of Content gives the size for the cells; without a child the list keeps
        // its own item size.
        if (content && content->ChildCount() > 0) viewList->itemSize = content->Child(0)->rect().size();
        viewList->spacing = 8;
        // An index outside today's rows gives no row, and the cell is then left as it is.
        viewList->onFill = [](engine::Node* cell, int index) {
            auto* item = cell ? cell->GetComponent<UITaskItem>() : nullptr;
            const auto row = Control().OnGetItemByIndex(index);
            if (item && row) item->InitTaskItem(row);
        };
    }
    Framework::UIUtils::ButtonAddListener(chestButton, [this] { ClickChest(); });
    ChestInit();
    InitHidelTaskRewards();
}

void UITaskView::OnEnable() {
    // Stopping the earlier task first means that a page hidden and shown again within a frame
    // refreshes once, not twice.
    showRows_.Stop();
    showRows_ = StartTask(ShowRowsNextFrame());
}

engine::Task UITaskView::ShowRowsNextFrame() {
    co_await engine::NextFrame{};
    ShowRows();
}

void UITaskView::ShowRows() {
    auto& control = Control();
    // Sorting has to come first, because the cells fetch their rows by position.
    control.SortMission();
    control.RefreshUITaskView();
    RefreshHideTaskView();
}

void UITaskView::OnDestroy() {
    // The breathing tweens loop without end, so they are killed before the page goes.
    Breathe(boxImg ? boxImg->node() : nullptr, false);
    Breathe(txtBoxMsg ? txtBoxMsg->node() : nullptr, false);
    if (UITaskController::HasInstance() && Control().uiTaskView.Get() == this) Control().uiTaskView = {};
}

void UITaskView::SetListCount(int count) {
    if (viewList) viewList->SetItemCount(count);
}

// ---- the chest ----

void UITaskView::SetChestProgress(float progress) {
    // The fill stops at 1. The percentage is rounded down, so 2 of 3 claimed rows show 66, and 100
    // appears only once the last row is claimed.
    if (chestProgressImage) chestProgressImage->SetFillAmount(std::min(progress, 1.0f));
    if (progressText) {
        std::string text = Framework::Localization::Get("PercentSign");
        const std::string percent = std::to_string(static_cast<int>(std::floor(progress * 100)));
        if (auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, percent);
        progressText->text = text;
    }
    // A full bar with the chest not taken unlocks the chest. A taken chest and an unfinished bar
    // both end in ResetChest, which locks the button; showGetedChest follows the bar alone, so it
    // stays up after the chest is taken.
    if (progress >= 1 && !Control().model.IsGetChest) {
        ActiveChest();
        return;
    }
    Show(showGetedChest, progress >= 1);
    Show(revertGetedChest, progress < 1);
    ResetChest();
}

void UITaskView::ActiveChest() {
    Control().CheckChestTaskDot();
    Show(showGetedChest, true);
    Show(revertGetedChest, false);
    if (chestButton) chestButton->SetInteractable(true);
    if (txtBoxMsg) txtBoxMsg->text = Framework::Localization::Get("ReceiveRewards");
    PlayChestAnimations(true);
    const auto* cfg = Control().ChestConfig;
    if (boxImg && cfg)
        if (const auto* sprite = Picture(cfg->sprite_Arg0)) boxImg->sprite = *sprite;
    if (effectObj && !effectObj->ActiveSelf()) effectObj->SetActive(true);
}

void UITaskView::ResetChest() {
    if (chestButton) chestButton->SetInteractable(false);
    if (txtBoxMsg) txtBoxMsg->text = Framework::Localization::Get("AlreadyReceiveRewards");
    const auto* cfg = Control().ChestConfig;
    if (boxImg && cfg)
        if (const auto* sprite = Picture(cfg->sprite_Arg1)) boxImg->sprite = *sprite;
    PlayChestAnimations(false);
}

void UITaskView::PlayChestAnimations(bool on) {
    Breathe(boxImg ? boxImg->node() : nullptr, on);
    Breathe(txtBoxMsg ? txtBoxMsg->node() : nullptr, on);
}

void UITaskView::ChestInit() {
    Show(showChestGo, false);
    Show(showBoxGo, false);
    Show(hightBoxGo, false);
    Framework::UIUtils::ButtonAddListener(highChestButton, [this] { HighRewards(); });
}

void UITaskView::ClickChest() {
    // The due test is repeated because the model may have changed since the button was unlocked.
    // Nothing is taken yet: this only brings up the panel with the second button.
    if (!Control().model.ChestDue()) return;
    Show(showChestGo, true);
    if (effectObj && effectObj->ActiveSelf()) effectObj->SetActive(false);
}

void UITaskView::HighRewards() {
    // One opening at a time, and only of a chest not yet taken.
    if (opening_ || !Control().model.ChestDue()) return;
    opening_ = true;
    if (highChestButton) highChestButton->SetInteractable(false);
    Show(hightBoxGo, true);
    // The page may be destroyed while the animation plays; the handle is then empty, the chest is
    // not marked taken and it remains due.
    engine::Handle<UITaskView> self(this);
    PlaySpineAnimationAndAudio(mHighSkg, [self] {
        if (auto* me = self.Get()) me->GetHighReward();
    });
}

void UITaskView::PlaySpineAnimationAndAudio(engine::Skeleton* skeleton, std::function<void()> callback) {
    Framework::UIHooks::PlayShortSound("box");
    Show(showBoxGo, true);
    Show(showChestGo, false);
    // Plays "show up", then "open", and calls back after the second. If the skeleton or either
    // animation is missing the callback runs at once, so the reward does not depend on the
    // artwork.
    auto showUp = skeleton ? skeleton->SetAnimation(0, "show up", false) : nullptr;
    if (!showUp) {
        if (callback) callback();
        return;
    }
    showUp->Complete = [skeleton, callback](engine::TrackEntry&) {
        auto open = skeleton->SetAnimation(0, "open", false);
        if (!open) {
            if (callback) callback();
            return;
        }
        open->Complete = [callback](engine::TrackEntry&) {
            if (callback) callback();
        };
    };
}

void UITaskView::GetHighReward() {
    CloseShowBox();
    opening_ = false;
    if (highChestButton) highChestButton->SetInteractable(true);
    auto& control = Control();
    // Tested after the panels are closed and the button is unlocked, so leaving here does not
    // block the page.
    if (control.model.IsGetChest || !control.ChestConfig) return;
    control.model.IsGetChest = true;
    control.CheckChestTaskDot();
    // Without an ads row the form is still made, with 1.0 in place of Arg0 and with empty
    // captions.
    const auto* ads = AdsSystem::Entry().GetAdsConfigByAdsInfoType(TolvaneConfig::AdsInfoType::TaskRewardsAds);
    // The form gets its own copy of the list, so the table's list stays as it is.
    auto items = std::make_shared<UIShowRewardsDataBase::Items>(control.ChestConfig->rewardList_Arg1);
    // Serves both buttons, the flag telling which was pressed. It captures no page and looks it up
    // again, since the page may be gone by the time the player chooses. It grants nothing itself:
    // it redraws the chest and logs.
    auto after = [](bool doubled) {
        if (!UITaskController::HasInstance()) return;
        auto& c = UITaskController::Instance();
        if (auto* view = c.uiTaskView.Get()) view->ResetChest();
        c.CheckChestTaskDot();
        if (doubled) {
            SDKTool::OnAdsClickedEvent(SDKAdsEvent::End, 12);
            Framework::MyLog::Log("每日任务大宝箱双倍领取");
            SDKTool::OnCurrencyOutPutEvent("每日任务大宝箱获得货币", "广告双倍", {});
        } else {
            Framework::MyLog::Log("每日任务大宝箱单倍领取");
            SDKTool::OnAdsModuleActived(TolvaneConfig::FucntionModuleType::DailyTask);
            SDKTool::OnCurrencyOutPutEvent("每日任务大宝箱获得货币", "", {});
        }
    };
    auto form = UIShowRewardsDataBase::New<UITaskBoxShowRewards>(
        items, ShowRewardsItemType::MiddleReward, ads ? ads->Arg0 : 1.0f, ads ? ads->BtnName0 : "",
        [after] { after(false); }, ads ? ads->BtnName1 : "", [after] { after(true); },
        [] { SDKTool::OnAdsClickedEvent(SDKAdsEvent::Begin, 11); });
    form->adsType = AdsType::TaskBigBox;
    // Set before ShowForm, because UITaskBoxShowRewards::Show reads the title.
    form->title = ads ? ads->Title : "";
    // The chest is marked opened: its reward is kept, with the mark, until a button takes it.
    PendingGrants::Hold(*form, "TaskChest", "", form->title);
    // Comes after the mark and the hold, so both are in place when the save is written.
    control.SaveData();
    UIShowRewardsController::Instance().ShowForm(false);
}

void UITaskView::CloseShowBox() {
    Show(showBoxGo, false);
    Show(hightBoxGo, false);
}

void UITaskView::ChestGoVisible(bool visible) { Show(showChestGo, visible); }
void UITaskView::BoxGoVisible(bool visible) { Show(showBoxGo, visible); }

// ---- the hidden-task panel ----

void UITaskView::InitHidelTaskRewards() {
    if (!HideTaskController::HasInstance()) return;
    auto& hidden = HideTaskController::Instance();
    // The number of claimed stages decides which pictures show: with 2 claimed, rows 1 and 2 fill
    // the first two places and the rest are hidden. A picture that cannot be loaded hides its
    // place too.
    const int claimed = hidden.hidetaskModel.getHideTaskRewardsIndex;
    for (int k = 0; k < kHiddenStages; ++k) {
        engine::Image* picture = imgRewardsPictureLst[static_cast<std::size_t>(k)];
        if (!picture) continue;
        const auto* row = k < claimed ? hidden.Row(k + 1) : nullptr;
        const engine::Sprite* sprite = row ? Picture(row->imgPicture) : nullptr;
        if (sprite) picture->sprite = *sprite;
        picture->node()->SetActive(sprite != nullptr);
    }
}

void UITaskView::RefreshHideTaskView() {
    if (!HideTaskController::HasInstance()) return;
    auto& hidden = HideTaskController::Instance();
    const auto& m = hidden.hidetaskModel;
    // Failure and completion share one end panel; failure also hides the stage pictures,
    // completion leaves them.
    if (m.isDefeate || m.isFinishHideTask) {
        Show(HideTaskBG, false);
        Show(finishHideTaskGo, true);
        if (m.isDefeate)
            for (auto* picture : imgRewardsPictureLst)
                if (picture) picture->node()->SetActive(false);
        return;
    }
    Show(HideTaskBG, true);
    Show(finishHideTaskGo, false);
    const auto* row = hidden.Row(m.hideTaskIndex);
    if (!row) return;
    if (imgPicture)
        if (const auto* sprite = Picture(row->imgPicture)) imgPicture->sprite = *sprite;
    if (btnGetHideRewards) btnGetHideRewards->SetInteractable(hidden.CanClaimStage());
    if (txtHideTaskInfo) txtHideTaskInfo->text = row->taskInfo;
    const int total = static_cast<int>(row->taskPos.size());
    // hideTaskPosLst holds the places still to be found: 5 places with 2 left give 3, shown as
    // "3/5" and a bar of 0.6. The sizes are cast to int first, so a list longer than the row gives
    // a negative number that is raised to 0 and does not wrap around.
    const int found = std::max(0, total - static_cast<int>(m.hideTaskPosLst.size()));
    if (txtHideTaskProgress) txtHideTaskProgress->text = std::to_string(found) + "/" + std::to_string(total);
    if (imgHideTaskProgress) imgHideTaskProgress->SetFillAmount(total > 0 ? static_cast<float>(found) / total : 0);
}

void UITaskView::ClickGetHideRewrdsBtn() {
    if (!HideTaskController::HasInstance()) return;
    auto& hidden = HideTaskController::Instance();
    // The button locks at once: the stage's reward is queued only once.
    if (btnGetHideRewards) btnGetHideRewards->SetInteractable(false);
    const auto result = hidden.ClaimStage();
    if (result == HideTaskController::StageClaim::None) return;
    // Redrawn after the claim, so that the picture of the stage just claimed can appear.
    InitHidelTaskRewards();
    if (result == HideTaskController::StageClaim::NextTask) {
        GetHideTaskRewards();
        // Also sets the claim button again from CanClaimStage, after the lock above.
        RefreshHideTaskView();
        return;
    }
    Show(HideTaskBG, false);
    Show(finishHideTaskGo, true);
    GetHideTaskFinishRewards();
    GetHideTaskRewards();
    if (BackGroundController::HasInstance())
        if (auto* map = BackGroundController::Instance().uiBackGround.Get()) {
            map->UpdateStatueImage();
            map->SetStatueBtnActive(true);
        }
    Framework::Message::Push("隐藏任务已经全部完成!");
}

void UITaskView::GetHideTaskRewards() {
    const auto* t = TolvaneConfig::ConfigHelper::tableConfig();
    // The reward comes from one General row, so it is the same whichever stage was claimed.
    const auto* row = t ? t->GetGeneralByGeneral_Type(TolvaneConfig::GeneralType::HideTask) : nullptr;
    if (!row) return;
    SDKTool::OnCurrencyOutPutEvent("隐藏任务每阶段获得货币", "", row->rewardList_Arg1);
    auto form = UIShowRewardsDataBase::New<HideTaskRewards>(
        std::make_shared<UIShowRewardsDataBase::Items>(row->rewardList_Arg1));
    // The stage is counted claimed: its reward is kept, with the count, until the button takes it.
    PendingGrants::Hold(*form, "HiddenTask");
    if (HideTaskController::HasInstance()) HideTaskController::Instance().SaveData();
    UIShowRewardsController::Instance().ShowForm(false);
}

void UITaskView::GetHideTaskFinishRewards() {
    // No hold and no save are needed here, because this form carries no items.
    UIShowRewardsDataBase::New<HideTaskFinishRewrds>();
    UIShowRewardsController::Instance().ShowForm(true);
}

}  // namespace Game
