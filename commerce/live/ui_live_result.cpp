#include "commerce/live/ui_live_result.h"

#include <any>

#include "commerce/live/live_controller.h"
#include "engine/core/prefs.h"
#include "framework/localization.h"
#include "framework/media/audio_manager.h"
#include "framework/ui/feature_hooks.h"
#include "framework/ui/ui_binder.h"
#include "framework/ui/ui_manager.h"
#include "framework/ui/ui_utils.h"
#include "player/ads/ads_system.h"
#include "player/text_format.h"

namespace Game {

namespace {

LiveController& Control() { return LiveController::Instance(); }

}  // namespace

void UILiveResult::BindMembers(Framework::UIBinder& b) {
    b.Bind(lineTxt, "Panel/lineTxt");
    b.Bind(successObj, "Panel/successObj");
    b.Bind(failureObj, "Panel/failureObj");
    b.Bind(goldTxt, "Panel/goldTxt");
    b.Bind(gdpTxt, "Panel/gdpTxt");
    b.Bind(rewardsNode, "Panel/rewards");
    b.Bind(itemObj, "Panel/itemObj");
    b.Bind(successReceiveBtn, "Panel/successReceiveBtn");
    b.Bind(failureReceiveBtn, "Panel/failureReceiveBtn");
    b.Bind(addsReceiveBtn, "Panel/addsReceiveBtn");
}

void UILiveResult::Awake() {
    UIBase::Awake();
    if (itemObj) itemObj->SetActive(false);
    Framework::UIUtils::ButtonAddListener(successReceiveBtn, [this] { OnConfirmBtnClicked(); });
    Framework::UIUtils::ButtonAddListener(failureReceiveBtn, [this] { OnConfirmBtnClicked(); });
    Framework::UIUtils::ButtonAddListener(addsReceiveBtn, [this] { OnAdsReceiveBtnClicked(); });
    listeners_.Add(Framework::EventMsgType::AdsPlayFailed, Framework::CallBack<AdsType>(this, &UILiveResult::ResetActionADClose));
}

void UILiveResult::OnDestroy() { listeners_.Clear(); }

void UILiveResult::Lock(bool locked) {
    for (auto* b : {successReceiveBtn, failureReceiveBtn, addsReceiveBtn})
        if (b) locked ? b->PauseClick() : b->AllowClick();
}

void UILiveResult::Refresh() {
    paid_ = false;
    Lock(false);
    goldView = data.has_value() && data.type() == typeid(std::string) ? std::any_cast<std::string>(data) : "0";
    auto& model = *Control().liveModel;
    const bool success = model.hasPending && model.pending.liveResult;
    if (successObj) successObj->SetActive(success);
    if (failureObj) failureObj->SetActive(!success);
    if (successReceiveBtn) successReceiveBtn->node()->SetActive(success);
    if (failureReceiveBtn) failureReceiveBtn->node()->SetActive(!success);
    if (addsReceiveBtn) addsReceiveBtn->node()->SetActive(!success);
    if (auto* audio = Framework::AudioManager::Instance())
        audio->PlayShortSound(success ? "telecast_finish_success" : "telecast_finish_defeat");
    if (lineTxt) lineTxt->text = success ? model.successLines : model.failureLines;
    if (goldTxt)
        goldTxt->text = success ? goldView : FormatText(Framework::Localization::Get("LiveFailureColorStart"), {goldView});
    if (gdpTxt) {
        gdpTxt->node()->SetActive(success);
        gdpTxt->text = "GDP +" + model.pending.curGdp.TokenCountText();
    }
    if (rewardsNode)
        for (int i = rewardsNode->ChildCount() - 1; i >= 0; --i) engine::Node::DestroyImmediate(rewardsNode->Child(i));
    if (success && itemObj && rewardsNode) {
        const auto props = Control().PendingRewards();
        const float step = itemObj->rect().sizeDelta.x + 20;
        for (std::size_t i = 0; i < props.size(); ++i) {
            engine::Node* cell = engine::Node::Instantiate(*itemObj, rewardsNode);
            cell->rect().anchoredPosition = {(static_cast<float>(i) - static_cast<float>(props.size() - 1) / 2) * step, 0};
            cell->SetActive(true);
            Framework::FeatureHooks::ItemSetReward(cell, props[i]);
        }
    }
}

int UILiveResult::CellCount() const { return rewardsNode ? rewardsNode->ChildCount() : 0; }

void UILiveResult::Pay(bool recoveryVideoWatched) {
    if (paid_) return;
    paid_ = true;
    Lock(true);
    Control().Receive(recoveryVideoWatched);
    Framework::UIManager::Instance().CloseUIForms(std::string(kUIName));
}

void UILiveResult::OnConfirmBtnClicked() {
    if (paid_) return;
    Pay(false);
    if (!engine::Prefs::HasKey("SDKLiveEnd")) engine::Prefs::SetInt("SDKLiveEnd", 1);
}

void UILiveResult::OnAdsReceiveBtnClicked() {
    if (paid_) return;
    Lock(true);
    engine::Handle<UILiveResult> self(this);
    AdsSystem::Entry().ShowAds(AdsType::EcomRecoverDamage, [self] {
        if (auto* me = self.Get()) {
            me->Pay(true);
        } else {
            Control().Receive(true);
        }
    });
}

void UILiveResult::ResetActionADClose(AdsType adsType) {
    if (adsType == AdsType::EcomRecoverDamage && !paid_) Lock(false);
}

}  // namespace Game
