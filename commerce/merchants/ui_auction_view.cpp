/*
 * Draws the auction and passes the player's clicks on; the rules and the price stay in the auction
 * model, reached through the controller. Refresh resets the figures and fills in the enterprise
 * handed over as window data, after which the controller pushes price, countdown and kick
 * permission. A kick goes from the button to the controller, comes back as PlayKick, and ends with
 * a timer that runs the auction's follow-up action. That timer is cancelled on closing and on
 * destruction, so a kick cut short does not continue the auction.
 */
#include "commerce/merchants/ui_auction_view.h"

#include <optional>
#include <utility>

#include "commerce/merchants/enterprise.h"
#include "commerce/merchants/merchants_controller.h"
#include "framework/asset_helpers.h"
#include "framework/const_define.h"
#include "framework/localization.h"
#include "framework/system_control.h"
#include "framework/ui/ui_hooks.h"
#include "framework/ui/ui_manager.h"
#include "framework/ui/ui_utils.h"
#include "player/player_system.h"
#include "village/village_text.h"

namespace Game {

using Framework::UIUtils;

namespace {

// A missing image or sprite leaves the current picture in place.
void SetSprite(engine::Image* image, const engine::Sprite* sprite) {
    if (image && sprite) image->sprite = *sprite;
}

}  // namespace

void UIAuctionView::BindMembers(Framework::UIBinder& b) {
    // Emptied first so that binding again does not list the same figures twice.
    bidders.clear();
    for (int i = 0; i < kBidderCount; ++i) {
        Bidder* bidder = nullptr;
        b.Bind(bidder, "bidders/bidder" + std::to_string(i));
        // Figures not found are left out, so the list may be shorter than kBidderCount and an
        // index need not match the number in the name: without bidder1, bidder2 sits at index 1.
        if (bidder) bidders.push_back(bidder);
    }
    b.Bind(player, "player");
    b.Bind(auctioneer, "auctioneer");
    b.Bind(entImage, "entImage");
    b.Bind(entLvImage, "entLvImage");
    b.Bind(entName, "entName");
    b.Bind(entIncomeTxt, "entIncomeTxt");
    b.Bind(curEntPrice, "curEntPrice");
    b.Bind(giveUpBtn, "giveUpBtn");
    b.Bind(kickPeopleBtn, "kickPeopleBtn");
    b.Bind(bidBtn, "bidBtn");
    b.Bind(kickNumTxt, "kickNumTxt");
    b.Bind(kickObj, "kickObj");
    b.Bind(endUITimer, "endUITimer");
    b.Bind(bgImage, "bgImage");
    b.Bind(tableImage, "tableImage");
}

void UIAuctionView::SetViewToControl() {
    MerchantsController::Instance().uiAuctionView = engine::Handle<UIAuctionView>(this);
}

void UIAuctionView::Awake() {
    UIBase::Awake();
    UIUtils::ButtonAddListener(giveUpBtn, [this] { CloseView(); });
    UIUtils::ButtonAddListener(kickPeopleBtn, [this] { OnKickPeopleBtnClicked(); });
    UIUtils::ButtonAddListener(bidBtn, [this] { OnBidBtnClicked(); });
    // The countdown's parts are looked up by child name here, and its base picture sits on its own
    // node.
    if (endUITimer) {
        if (auto* n = endUITimer->node()->FindChild("progress"))
            endUITimer->progressImage = n->GetComponent<engine::Image>();
        if (auto* n = endUITimer->node()->FindChild("secondsTxt"))
            endUITimer->secondsTxt = n->GetComponent<engine::Text>();
        endUITimer->baseImage = endUITimer->node()->GetComponent<engine::Image>();
    }
    if (kickObj) kickSkeletonGraphic = kickObj->GetComponent<engine::Skeleton>();
}

void UIAuctionView::Start() {
    // Guards against a second run, which would add the kick card listener twice.
    if (started_) return;
    started_ = true;
    listeners_.Add(Framework::EventMsgType::KickCardChange,
                   Framework::CallBack<>(this, &UIAuctionView::RefreshPickCardChange));
    // The kick lasts as long as its animation clip; without the skeleton or the clip,
    // waitForSeconds keeps the value it had.
    if (kickSkeletonGraphic && kickSkeletonGraphic->data())
        if (const auto* clip = kickSkeletonGraphic->data()->FindAnimation(animationName))
            waitForSeconds = clip->duration;
}

// Each showing begins with kicking barred until the controller's RefreshKickState allows it.
void UIAuctionView::OnEnable() { isCanKick = false; }

void UIAuctionView::OnDestroy() {
    Framework::Timer::Cancel(kickTimer_);
    // The handle is cleared only if it still points at this view, so a newer view that has
    // registered meanwhile keeps its place. HasInstance covers a controller that is already gone.
    if (MerchantsController::HasInstance() && MerchantsController::Instance().uiAuctionView.Get() == this)
        MerchantsController::Instance().uiAuctionView = {};
}

void UIAuctionView::Refresh() {
    // The stored type must be exactly Enterprise*, as any_cast throws on another one. The pointer
    // is borrowed from the controller's auctionEnterprise.
    enterprise = data.has_value() && data.type() == typeid(Enterprise*) ? std::any_cast<Enterprise*>(data) : nullptr;
    for (auto* b : bidders) b->RestState();
    HideEndTimer();
    // The hall and its table are single pictures; the template's atlas art stays where the
    // build has none.
    for (auto [image, path] : {std::pair{bgImage, Framework::ConstDefine::UIAuctionViewBG},
                               std::pair{tableImage, Framework::ConstDefine::UIAuctionViewTableSprite}})
        if (auto picture = image ? Framework::PictureSprite(path) : std::nullopt) image->sprite = *picture;
    if (giveUpBtn) giveUpBtn->node()->SetActive(true);
    if (kickObj) kickObj->SetActive(false);
    if (auto* e = const_cast<Enterprise*>(enterprise)) {
        entId = e->entId;
        SetSprite(entImage, e->entSprite);
        SetSprite(entLvImage, e->lvSprite);
        if (entName) entName->text = e->entName;
        if (entIncomeTxt)
            entIncomeTxt->text =
                FormatText(Framework::Localization::Get("UIAuctionViewIncome"), {e->HourlyOutput().TokenCountText()});
    }
    RefreshPickCardChange();
}

void UIAuctionView::OnClosed() {
    // Keeps a pending kick from running its action after the window has closed.
    Framework::Timer::Cancel(kickTimer_);
    UIBase::OnClosed();
}

void UIAuctionView::RefreshCurEntPrice() {
    if (curEntPrice && MerchantsController::Instance().auctionModel)
        curEntPrice->text = MerchantsController::Instance().auctionModel->curGold.TokenCountText();
    // The price pulses at every change.
    if (curEntPrice) curEntPrice->node()->rect().localScale = {1.15f, 1.15f};
    // The view may be destroyed within the 0.2 seconds, so the timer checks a handle before it
    // restores the scale.
    engine::Handle<UIAuctionView> self(this);
    Framework::Timer::Register(0.2f, [self] {
        if (auto* me = self.Get(); me && me->curEntPrice) me->curEntPrice->node()->rect().localScale = {1, 1};
    });
}

void UIAuctionView::RefreshPickCardChange() {
    auto* player = Framework::SystemControl::Get<PlayerSystem>();
    // Three cards read "X3"; without a player system the text is "X0".
    if (kickNumTxt) kickNumTxt->text = FormatText("X{0}", {std::to_string(player ? player->GetKickCardNum() : 0)});
}

void UIAuctionView::OnBidBtnClicked() { MerchantsController::Instance().PlayerNormalBid(); }

void UIAuctionView::OnKickPeopleBtnClicked() {
    if (!isCanKick) return;
    // Taken away before the call, so a second click cannot kick again during the animation. For a
    // kick that is played, the timer in PlayKick gives it back.
    isCanKick = false;
    // A refused kick (no card, nobody left) gives the permission back at once.
    if (!MerchantsController::Instance().RemoveBidder()) isCanKick = true;
}

void UIAuctionView::PlayKick(Bidder* bidder, std::function<void()> action) {
    _action = std::move(action);
    if (kickObj) kickObj->SetActive(true);
    if (kickSkeletonGraphic && kickSkeletonGraphic->data()) {
        if (bidder) kickSkeletonGraphic->SetSkin(bidder->baseSkinName);
        // A new skin shows its attachments only once the slots are back in the setup pose, so this
        // follows SetSkin.
        kickSkeletonGraphic->SetSlotsToSetupPose();
        if (kickSkeletonGraphic->data()->FindAnimation(animationName))
            kickSkeletonGraphic->SetAnimation(0, animationName, false);
    }
    Framework::UIHooks::PlayShortSound("kickPeople");
    // One timer at a time: a new kick replaces both the running timer and the stored action.
    Framework::Timer::Cancel(kickTimer_);
    engine::Handle<UIAuctionView> self(this);
    kickTimer_ = Framework::Timer::Register(waitForSeconds, [self] {
        auto* me = self.Get();
        if (!me) return;
        me->isCanKick = true;
        if (me->kickObj) me->kickObj->SetActive(false);
        // Called through a copy, because the action may lead to another PlayKick, which overwrites
        // _action while the first is still running.
        auto then = me->_action;
        if (then) then();
    });
}

void UIAuctionView::CloseView() {
    auto& model = MerchantsController::Instance().auctionModel;
    if (!model) return;
    const auto s = model->curAuctionState;
    // In these states the click on give up is ignored and the window stays open.
    if (s == AuctionState::AuctionStart || s == AuctionState::AuctionEnd || s == AuctionState::AuctionKick ||
        s == AuctionState::AuctionKickEnd || s == AuctionState::AuctionAdsEnd)
        return;
    // The auction is told before the window closes, while its view still exists.
    model->GiveUpGame();
    Framework::UIManager::Instance().CloseUIForms<UIAuctionView>();
    ReleaseSprite();
}

void UIAuctionView::ReleaseSprite() {
    bgAssetRequest.reset();
    tableAssetRequest.reset();
}

void UIAuctionView::ShowEndTimer(float ratio, int seconds) {
    if (!endUITimer) return;
    endUITimer->node()->SetActive(true);
    // The last argument is true for the final second: 3 gives false, 1 and 0 give true.
    endUITimer->RefreshTime(ratio, seconds, seconds <= 1);
}

void UIAuctionView::HideEndTimer() {
    if (endUITimer) endUITimer->node()->SetActive(false);
}

}  // namespace Game
