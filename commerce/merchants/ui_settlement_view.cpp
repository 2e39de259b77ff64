/*
 * Shows what a finished enterprise earned against its price and passes the player's choice on to
 * MerchantsController. Refresh takes the Enterprise pointer from the form's data, brings its
 * stored result up to date and picks the buttons by the sign of that result. The plain confirm and
 * the finished video then meet in Settle, which closes the form and settles by id. The settled_
 * flag stays set until the next Refresh, so the later of two competing paths does nothing.
 */
#include "commerce/merchants/ui_settlement_view.h"

#include "commerce/merchants/enterprise.h"
#include "commerce/merchants/merchants_controller.h"
#include "framework/ui/ui_manager.h"
#include "framework/ui/ui_utils.h"
#include "player/ads/ads_switch_config.h"
#include "player/ads/ads_system.h"
#include "player/ads/sdk_tool.h"
#include "supervisors/charms/rune_reports.h"

namespace Game {

using Framework::UIUtils;

void UISettlementView::BindMembers(Framework::UIBinder& b) {
    b.Bind(entImage, "entImage");
    b.Bind(entNameTxt, "entNameTxt");
    b.Bind(lvImage, "lvImage");
    b.Bind(entIncomeTxt, "entIncomeTxt");
    b.Bind(costTokenTxt, "costTokenTxt");
    b.Bind(settlementTxt, "settlementTxt");
    b.Bind(confirmBtn, "confirmBtn");
    b.Bind(adsGo, "adsGo");
    b.Bind(adsConfirmBtn, "adsConfirmBtn");
    b.Bind(noAdsConfirmBtn, "noAdsConfirmBtn");
    b.Bind(closeBtn, "closeBtn");
    b.Bind(DoubleObj, "DoubleObj");
}

void UISettlementView::SetViewToControl() {
    MerchantsController::Instance().uiSettlementView = engine::Handle<UISettlementView>(this);
}

void UISettlementView::Awake() {
    UIBase::Awake();
    UIUtils::ButtonAddListener(closeBtn, [] { Framework::UIManager::Instance().CloseUIForms<UISettlementView>(); });
    UIUtils::ButtonAddListener(confirmBtn, [this] { OnConfirmBtnClicked(); });
    UIUtils::ButtonAddListener(adsConfirmBtn, [this] { OnAdsConfirmBtnClicked(); });
    listeners_.Add(Framework::EventMsgType::AdsPlayFailed,
                   Framework::CallBack<AdsType>(this, &UISettlementView::RecoveryAdPlayFailed));
}

void UISettlementView::Lock(bool locked) {
    for (auto* b : {confirmBtn, adsConfirmBtn, noAdsConfirmBtn})
        if (b) b->SetInteractable(!locked);
}

void UISettlementView::Refresh() {
    // noAdsConfirmBtn has no listener from Awake; it is handed both the plain and the video
    // handler here, on each refresh.
    AdsSwitchConfig::SetShowRewardsForceVideo(
        noAdsConfirmBtn, [this] { OnConfirmBtnClicked(); }, [this] { OnAdsConfirmBtnClicked(); });
    // The flag and the lock left by an earlier showing must go, or the buttons would stay dead
    // when the form is shown again.
    settled_ = false;
    Lock(false);
    if (DoubleObj) DoubleObj->SetActive(false);
    // The stored type must be exactly Enterprise*: a by-value any_cast throws on any other, so a
    // mismatch is turned into null and the refresh stops below.
    enterprise = data.has_value() && data.type() == typeid(Enterprise*) ? std::any_cast<Enterprise*>(data) : nullptr;
    if (!enterprise) return;
    entId = enterprise->entId;
    if (entImage && enterprise->entSprite) entImage->sprite = *enterprise->entSprite;
    if (lvImage && enterprise->lvSprite) lvImage->sprite = *enterprise->lvSprite;
    if (entNameTxt) entNameTxt->text = enterprise->entName;
    // A settlement saved before offline gold came in is brought up to date first.
    const TokenNum due = enterprise->createGoldToken - enterprise->cost;
    // Written back to the enterprise, not just displayed: 500 gold at a cost of 800 stores -300,
    // which the loss test below then reads.
    if (!(enterprise->settlementToken == due)) enterprise->settlementToken = due;
    if (entIncomeTxt) entIncomeTxt->text = enterprise->createGoldToken.TokenCountText();
    if (costTokenTxt) costTokenTxt->text = "- " + enterprise->cost.TokenCountText();
    if (settlementTxt) settlementTxt->text = enterprise->settlementToken.TokenCountText();
    const bool loss = enterprise->settlementToken.IsNegative();
    if (adsGo) adsGo->SetActive(loss);
    if (confirmBtn) confirmBtn->node()->SetActive(!loss);
    if (DoubleObj && !loss && RuneMultiplier(kEnterpriseRune) > 1) DoubleObj->SetActive(true);
}

void UISettlementView::Settle() {
    if (settled_) return;
    settled_ = true;
    // Copied before the form closes, so the last call needs nothing from this object, whatever
    // closing does to it.
    const int id = entId;
    Framework::UIManager::Instance().CloseUIForms<UISettlementView>();
    MerchantsController::Instance().EntSettleAccounts(id);
}

void UISettlementView::OnConfirmBtnClicked() {
    if (settled_) return;
    Lock(true);
    Settle();
}

void UISettlementView::OnAdsConfirmBtnClicked() {
    if (settled_) return;
    Lock(true);
    // The video can outlast this form; the handle then yields null and the callback stops after
    // reporting the end event.
    engine::Handle<UISettlementView> self(this);
    SDKTool::OnAdsClickedEvent(SDKAdsEvent::Begin, 37);
    AdsSystem::Entry().ShowAds(AdsType::MerchantsRecoverDamage, [self] {
        SDKTool::OnAdsClickedEvent(SDKAdsEvent::End, 38);
        auto* me = self.Get();
        if (!me || !me->enterprise) return;
        // Runs before Settle, so that the enterprise is already adjusted when EntSettleAccounts
        // gets its id.
        me->enterprise->CalcAdsEarnings();
        me->Settle();
    });
}

void UISettlementView::RecoveryAdPlayFailed(AdsType type) {
    // The event reports failures of other ad types too. For this one the lock set by the video tap
    // is lifted and noAdsConfirmBtn goes over to the plain confirm, so the player can still
    // settle.
    if (type != AdsType::MerchantsRecoverDamage || settled_) return;
    Lock(false);
    AdsSwitchConfig::ResetForceVideo(noAdsConfirmBtn, [this] { OnConfirmBtnClicked(); });
}

}  // namespace Game
