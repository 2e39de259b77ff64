/*
 * Handles what follows a PVE duel. A win remembers the map row and shows a reward form; either of
 * its grants reports analytics and enters PVEEnd, which advances the map and opens a talk, and the
 * end of that talk returns to the map window. A loss just shows its own form and leaves progress
 * alone. The actions go through Instance(), and wonRow_ ties them to the point that was won.
 */
#include "competitions/pve/ui_pve_controller.h"

#include <cmath>
#include <memory>

#include "competitions/pve/pve_reward_form.h"
#include "competitions/pve/ui_pve_view.h"
#include "competitions/story/plot_reward_forms.h"
#include "framework/localization.h"
#include "framework/ui/ui_hooks.h"
#include "framework/ui/ui_manager.h"
#include "framework/ui/ui_utils.h"
#include "player/ads/sdk_tool.h"
#include "player/progress_ports.h"
#include "player/rewards/ui_show_rewards_view.h"
#include "supervisors/charms/rune_reports.h"
#include "talk/ui_talk_controller.h"
#include "talk/ui_talk_view.h"

namespace Game {

namespace {

void Sound(const char* name) { Framework::UIHooks::PlayShortSound(name); }

void RewardAnalytics(const TolvaneConfig::PVEDefine* row, const char* items, const char* currency, const char* sub) {
    if (!row) return;
    SDKTool::OnPropOutPutEvent(items, row->RewardItem);
    SDKTool::OnCurrencyOutPutEvent(currency, sub, row->RewardItem);
}

}  // namespace

void UIPVEController::Init() {
    // Any progress held in the old model is dropped, along with a win whose reward was not yet
    // taken.
    model.reset();
    model = std::make_unique<UIPVEModel>();
    bannerAd = BannerAdIns{};
    wonRow_ = nullptr;
}

// The choice is stored and passed on even with the map closed; the avatar is redrawn just when the
// window exists.
void UIPVEController::OnSpvsrDispatch(int ID) {
    if (!model) return;
    model->pveData.spvsrID = ID;
    model->UpdateDispatchData();
    if (UIPVEView* v = view.Get(); v) v->PVEInfoPanel.UpdateAvater();
}

void UIPVEController::GetSuccessRewards() {
    if (!model) return;
    const TolvaneConfig::PVEDefine* row = model->GetCurConfig();
    if (!row) return;
    // PVEEnd moves the current point on, so the row is kept here for the analytics and the talk.
    wonRow_ = row;
    Sound("contest_over");
    auto rewards = std::make_shared<std::vector<TolvaneConfig::RewardItem>>(row->RewardItem);
    auto form = UIShowRewardsDataBase::New<UIPVEPlotsSuccessShowRewards>(
        row->isDouble, Framework::Localization::Get("PKSuccessLinesStr"), rewards, ShowRewardsItemType::BottomReward,
        2.0f, "直接领取", [] { UIPVEController::Instance().NormalGetReward(); }, "双倍领取",
        [] { UIPVEController::Instance().DoubleGetReward(); }, [] { UIPVEController::Instance().AdsBeginAction(); });
    // A claimed charm 6 multiplies the single grant.
    if (const float ratio = ClaimedRuneReward(kPVEChargeRune); ratio > 0) form->NormalRatio = ratio;
    UIShowRewardsController::Instance().ShowForm(false);
    // Only this form's buttons are rebound: a form queued behind another is left as it is.
    if (!form->IsCurrent()) return;
    // isDirektAD starts the doubled action without waiting for a click and takes precedence over
    // isAd, which puts that same action on the grey button.
    if (row->isDirektAD) {
        form->DoubleClickAction();
    } else if (row->isAd && form->View && form->View->buttons.normalBtn_Gray) {
        // The button's listener must not keep the form alive; a click after the form is gone does
        // nothing.
        std::weak_ptr<UIPVEPlotsSuccessShowRewards> weak = form;
        Framework::UIUtils::ButtonAddListener(form->View->buttons.normalBtn_Gray, [weak] {
            if (auto f = weak.lock()) f->DoubleClickAction();
        });
    }
}

void UIPVEController::GetFailureRewards() {
    Sound("telecast_finish_defeat");
    UIShowRewardsDataBase::New<UIPlotsFailuerShowRewards>(
        nullptr, Framework::Localization::Get("PKFauilureStr"), Framework::Localization::Get("PKFauilureLinesStr"),
        [] { AdsSwitchConfig::CloseBanner(UIPVEController::Instance().bannerAd); });
    UIShowRewardsController::Instance().ShowForm(false);
}

// The analytics run before PVEEnd, which clears wonRow_; in the other order there would be no row
// to report.
void UIPVEController::NormalGetReward() {
    AdsSwitchConfig::CloseBanner(bannerAd);
    RewardAnalytics(wonRow_, "PVE获得道具", "PVE获得货币", "");
    PVEEnd();
}

void UIPVEController::DoubleGetReward() {
    AdsSwitchConfig::CloseBanner(bannerAd);
    SDKTool::OnAdsClickedEvent(SDKAdsEvent::End, 28);
    RewardAnalytics(wonRow_, "PVE双倍获得道具", "PVE双倍获得货币", "广告双倍");
    PVEEnd();
}

void UIPVEController::AdsBeginAction() { SDKTool::OnAdsClickedEvent(SDKAdsEvent::Begin, 27); }

void UIPVEController::PVEEnd() {
    // One closing per won duel, whichever of the form's grants ran.
    const TolvaneConfig::PVEDefine* row = wonRow_;
    // Clearing the row first makes a second call return below, so one win cannot advance the map
    // twice.
    wonRow_ = nullptr;
    if (!model || !row) return;
    ProgressPorts::Current().ReportTask(kPVETaskType);
    auto& talk = UITalkController::Instance();
    // The talk controller may not have been set up yet, and the next line needs its model.
    if (!talk.model) talk.Init();
    talk.model->AddTalkData(UITalkModel::TalkData{row->topic_front_end, row->names_front_end, row->names_front_end_ID});
    model->UpdateCurPointID();
    // Read after UpdateCurPointID, so the charm gets the value that this win leaves.
    ReportRune(kPVEChargeRune, model->pveData.BackOrder);
    // Set before the talk window opens, so the end of the talk finds it in place.
    talk.SetTalkEndCallBack([] { UIPVEController::Instance().TalkEndCallBack(); });
    Framework::UIManager::Instance().ShowUIForms<UITalkView>();
}

void UIPVEController::TalkEndCallBack() {
    // With the map closed just its success scene is skipped; PVEEnd has already moved the point
    // on.
    if (UIPVEView* v = view.Get()) v->SuccessPlot();
}

}  // namespace Game
