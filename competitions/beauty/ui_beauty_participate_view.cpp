/*
 * Fills the paged roster with cards, tracks which beauty is chosen and guards the way into a
 * contest. The list callback OnGetItemByIndex maps each page slot to an entry of beautyList and
 * makes the first choice; later taps go through OnCardChosen. Both end in RefreshBtnState, which
 * copies the counts from the controller's beautyModel and lets EntryOfferFor pick the offer shown.
 * The chosen beauty's ID is kept in the controller as GameBeautyID, not here. Joining and the
 * extra-attempt ad pass through the controller too, so a button is locked before its request goes
 * out.
 */
#include "competitions/beauty/ui_beauty_participate_view.h"

#include <algorithm>
#include <string>

#include "competitions/beauty/beauty_contest_controller.h"
#include "competitions/beauty/ui_beauty_character.h"
#include "engine/core/log.h"
#include "framework/event_msg_type.h"
#include "framework/localization.h"
#include "framework/message.h"
#include "framework/my_log.h"
#include "framework/time_util.h"
#include "framework/ui/ui_binder.h"
#include "framework/ui/ui_manager.h"
#include "framework/ui/ui_utils.h"
#include "framework/ui/view_steps.h"
#include "player/ads/ads_system.h"
#include "player/ads/sdk_tool.h"
#include "player/ui_services.h"
#include "supervisors/supervisor_controller.h"
#include "supervisors/ui/roster_paging.h"

namespace Game {
namespace {

using Framework::Show;

using Framework::EventMsgType;
using Framework::UIUtils;

}  // namespace

// The order of the tests is the priority: attempts left win over everything, and having no ads
// left wins over the cool-down. So (0, 0, true) gives NoAttempts and (0, 2, true) gives CoolDown;
// Ads is left for (0, 2, false).
EntryOffer EntryOfferFor(int contestsLeft, int adsLeft, bool coolDown) {
    if (contestsLeft > 0) return EntryOffer::Join;
    if (adsLeft <= 0) return EntryOffer::NoAttempts;
    if (coolDown) return EntryOffer::CoolDown;
    return EntryOffer::Ads;
}

// countDownText sits under countDownBtn in the node tree, so hiding the button hides the time with
// it.
void UIBeautyParticipateView::BindMembers(Framework::UIBinder& b) {
    b.Bind(joinBtn, "Panel/joinBtn");
    b.Bind(adsBtn, "Panel/adsBtn");
    b.Bind(countDownBtn, "Panel/countDownBtn");
    b.Bind(countDownText, "Panel/countDownBtn/Text");
    b.Bind(backBtn, "Panel/backBtn");
    b.Bind(loopListNode, "Panel/loopListView");
    b.Bind(itemDot, "Panel/itemDot");
    b.Bind(dotRootObj, "Panel/dotRootObj");
    b.Bind(totalUnlock, "Panel/totalUnlock");
    b.Bind(countZeroView, "Panel/countZeroView");
    b.Bind(rightArrow, "Panel/rightArrow");
    b.Bind(leftArrow, "Panel/leftArrow");
}

// Registers this window with the controller through a handle; OnDestroy takes the registration
// back.
void UIBeautyParticipateView::SetViewToControl() {
    BeautyContestController::Instance().participateView = engine::Handle<UIBeautyParticipateView>(this);
}

void UIBeautyParticipateView::Awake() {
    UIBase::Awake();
    // The roster is read before the list is attached, because the page callback indexes
    // beautyList.
    GetBeautyList();
    BeautyContestController::Instance().InitPresent();
    UIUtils::ButtonAddListener(joinBtn, [this] { CheckTime(); });
    UIUtils::ButtonAddListener(adsBtn, [this] { AdReward(); });
    UIUtils::ButtonAddListener(backBtn, [this] { Close(); });
    // The member callbacks hold a raw this, so the scope that owns them is cleared in OnDestroy.
    listeners_.Add(EventMsgType::CounterSystemRefresh,
                   Framework::CallBack<>(this, &UIBeautyParticipateView::RefreshBtnState));
    listeners_.Add(EventMsgType::UnlockHiddenSpvsr,
                   Framework::CallBack<>(this, &UIBeautyParticipateView::RefreshForHiddenSpvsr));
    listeners_.Add(EventMsgType::SpvsrSkinChanged,
                   Framework::CallBack<int>([](int) { BeautyContestController::Instance().RefreshParticipate(); }));
    listeners_.Add(EventMsgType::AdsPlayFailed,
                   Framework::CallBack<AdsType>(this, &UIBeautyParticipateView::OnBeautyContestAddAdPlayFailed));
    pages_.Attach(loopListNode, [this](engine::Node* page, int index) { OnGetItemByIndex(page, index); });
    pages_.SetDots(itemDot, dotRootObj);
    pages_.SetArrows(leftArrow, rightArrow);
    loopListView = pages_.List();
}

// CountPages comes first: ResetScrollViewData hands totalPageCount to the list, and
// OnGetItemByIndex refuses any page at or past that count.
void UIBeautyParticipateView::Start() {
    started_ = true;
    CountPages();
    ResetScrollViewData();
}

void UIBeautyParticipateView::OnDestroy() {
    listeners_.Clear();
    // HasInstance keeps teardown from reaching for a controller that is already gone. The
    // comparison with this leaves the handle alone if another window has registered since.
    if (BeautyContestController::HasInstance() && BeautyContestController::Instance().participateView.Get() == this)
        BeautyContestController::Instance().participateView = {};
}

void UIBeautyParticipateView::GetBeautyList() {
    beautyList = SupervisorController::Instance().GetAllAvailableSupervisors();
}

void UIBeautyParticipateView::Refresh() {
    onEnterdAction = [] { UIServices::SetStateMachine(); };
    // Two stable sorts make one two-key order. This first pass sets the order among equals by
    // CompareTo; the next one sorts by popularity, highest first, and keeps that order within
    // ties. Popularities 50, 80, 50 end as 80 and then the two 50s in CompareTo order. Swapping
    // the passes would make CompareTo the main key.
    std::stable_sort(beautyList.begin(), beautyList.end(),
                     [](const Supervisor* a, const Supervisor* b) { return a->CompareTo(*b) < 0; });
    std::stable_sort(beautyList.begin(), beautyList.end(),
                     [](const Supervisor* a, const Supervisor* b) { return a->popularity > b->popularity; });
    UpdateScrollViews();
    // Before Start has run no page count has been set here, and Start does its own scroll to the
    // first page.
    if (started_) {
        pages_.ScrollToPage(0, false);
        pages_.UpdateDots();
    }
}

void UIBeautyParticipateView::UpdateScrollViews() {
    if (HasBeauty())
        RefreshBtnState();
    else {
        Framework::Message::Push(Framework::Localization::Get("NoBeauty"));
        SetAllBtnFalse();
    }
    UpdateUnlockNumber();
    pages_.RefreshCells();
}

// A non-zero Level is what counts as owned here and in UpdateUnlockNumber; null entries are passed
// over.
bool UIBeautyParticipateView::HasBeauty() const {
    return std::any_of(beautyList.begin(), beautyList.end(), [](const Supervisor* s) { return s && s->Level != 0; });
}

void UIBeautyParticipateView::UpdateUnlockNumber() {
    const auto owned =
        std::count_if(beautyList.begin(), beautyList.end(), [](const Supervisor* s) { return s && s->Level != 0; });
    if (totalUnlock) totalUnlock->text = std::to_string(owned) + "/" + std::to_string(beautyList.size());
}

void UIBeautyParticipateView::SetAllBtnFalse() {
    Show(joinBtn, false);
    Show(adsBtn, false);
    Show(countDownBtn, false);
    Show(countZeroView, false);
}

// Looks the chosen ID up afresh on each call, so it follows the controller's current choice. An ID
// with no supervisor behind it counts as not owned.
bool UIBeautyParticipateView::ChosenOwned() const {
    const Supervisor* s =
        SupervisorController::Instance().GetSupervisor(BeautyContestController::Instance().GameBeautyID);
    return s && s->Owned();
}

// Copies the model's counts into the window's own fields, hides every offer and then shows the one
// that applies. CheckTime later relies on the times stored here. Without a model the buttons stay
// as they are.
void UIBeautyParticipateView::RefreshBtnState() {
    if (!BeautyContestController::Instance().beautyModel) return;
    auto& m = *BeautyContestController::Instance().beautyModel;
    times = m.ContestTimeLeft;
    contestState = times > 0;
    adsState = m.adsTimeLeft;
    isCountDown = m.isCoolDown;
    SetAllBtnFalse();
    // With no beauty owned, all the offers stay hidden, whatever the counts say.
    if (!HasBeauty()) return;
    switch (EntryOfferFor(times, adsState, isCountDown)) {
        case EntryOffer::Join:
            Show(joinBtn, true);
            if (joinBtn) joinBtn->SetInteractable(ChosenOwned());
            m.CheckDot();
            break;
        case EntryOffer::NoAttempts:
            Show(countZeroView, true);
            // The join button is shown but locked beside the no-attempts panel, the one case where
            // two of the four nodes are visible.
            Show(joinBtn, true);
            if (joinBtn) joinBtn->SetInteractable(false);
            break;
        case EntryOffer::CoolDown:
            Show(countDownBtn, true);
            break;
        case EntryOffer::Ads:
            Show(adsBtn, true);
            if (adsBtn) adsBtn->SetInteractable(true);
            break;
    }
}

void UIBeautyParticipateView::RefreshCountDownTime(int timeLeft) {
    if (countDownText) countDownText->text = Framework::TimeUtil::ConvertToHMS(timeLeft);
}

void UIBeautyParticipateView::CountPages() { totalPageCount = RosterPageCount(static_cast<int>(beautyList.size())); }

void UIBeautyParticipateView::ResetScrollViewData() {
    UpdateUnlockNumber();
    pages_.SetPageCount(totalPageCount);
    pages_.ScrollToPage(0, false);
    pages_.RefreshCells();
    pages_.UpdateDots();
}

// The page count is derived from the roster's size, so the roster is read again before counting.
void UIBeautyParticipateView::RefreshForHiddenSpvsr() {
    GetBeautyList();
    CountPages();
    pages_.SetPageCount(totalPageCount, true);
}

void UIBeautyParticipateView::OnGetItemByIndex(engine::Node* page, int pageIndex) {
    if (!page || pageIndex < 0 || pageIndex >= totalPageCount) return;
    // A child without the component still takes a slot as null, so the position in slots matches
    // the position on the page and the index below does not shift.
    std::vector<UIBeautyCharacter*> slots;
    for (int i = 0; i < page->ChildCount(); ++i) {
        auto* card = page->Child(i)->GetComponent<UIBeautyCharacter>();
        if (!card) engine::Log::Warning("BeautyChar上未找到UIBeautyCharacter组件！");
        slots.push_back(card);
    }
    const int n = static_cast<int>(slots.size());
    auto* model = SupervisorController::Instance().supervisorModel.get();
    int j = 0;
    for (; j < n; ++j) {
        UIBeautyCharacter* card = slots[j];
        // With four slots to a page, slot 1 of page 2 shows entry 2 * 4 + 1 = 9.
        const int index = pageIndex * n + j;
        // Leaves j at the first unused slot, from which the last loop hides the rest. With 10
        // entries and four slots, page 2 fills slots 0 and 1 with entries 8 and 9, stops at index
        // 10 and hides slots 2 and 3. A null entry ends the page the same way.
        if (index >= static_cast<int>(beautyList.size())) break;
        Supervisor* s = beautyList[index];
        if (!s) {
            engine::Log::Error("未找到村花信息!");
            break;
        }
        if (!card) continue;
        // The same card can be filled many times as pages come and go, so its toggle listener is
        // added only when the card is first met. A listener per fill would run OnCardChosen
        // several times for one tap.
        if (std::none_of(cards.begin(), cards.end(), [card](const auto& h) { return h.Get() == card; })) {
            cards.emplace_back(card);
            if (card->selfToggle)
                card->selfToggle->onValueChanged.AddListener([this, card](bool on) {
                    if (on) OnCardChosen(card);
                    // A tap on the chosen card keeps it chosen.
                    else if (BeautyContestController::Instance().GameBeautyID == card->spvsrID) {
                        card->selfToggle->SetIsOn(true, false);
                        card->ShowChosen(true);
                    }
                });
        }
        card->node()->SetActive(true);
        card->Fill(*s);
        // The choice: the chosen beauty's card on, every other off; before any choice the list
        // chooses its first beauty when she is owned (silently: the card's first choice).
        if (!selected && index == 0 && s->Level != 0) {
            if (card->selfToggle) card->selfToggle->SetIsOn(true, false);
            card->OnBeautyCharClicked(true);
            selected = true;
        }
        // Set on every fill, since a reused card may still carry the mark of the beauty it showed
        // before.
        const bool on = selected && BeautyContestController::Instance().GameBeautyID == s->ID;
        if (card->selfToggle) card->selfToggle->SetIsOn(on, false);
        card->ShowChosen(on);
        if (s->PieceNum == -1) {
            Show(card->adsBtn, false);
            Show(card->countDownBtn, false);
        } else {
            card->StartCountDown(model ? model->GetTimerRemainingTimeByID(s->ID) : 0);
            card->GetSpvsrAdsLeft();
            // The click holds a handle instead of the bare pointer, so a card that has been
            // destroyed is skipped.
            engine::Handle<UIBeautyCharacter> shown(card);
            UIUtils::ButtonAddListener(card->adsBtn, [shown] {
                if (auto* c = shown.Get()) c->OnAdsBtnClicked();
            });
        }
    }
    for (; j < n; ++j)
        if (slots[j]) slots[j]->node()->SetActive(false);
    // The first choice may just have been made above, and the join button's state depends on it.
    RefreshBtnState();
}

// Switches off the other cards by hand, calling OnBeautyCharClicked(false) on each one that was
// on. Setting selected stops OnGetItemByIndex from making its default choice afterwards.
void UIBeautyParticipateView::OnCardChosen(UIBeautyCharacter* chosen) {
    for (auto& h : cards)
        if (auto* c = h.Get(); c && c != chosen && c->selfToggle && c->selfToggle->isOn()) {
            c->selfToggle->SetIsOn(false, false);
            c->OnBeautyCharClicked(false);
        }
    selected = true;
    RefreshBtnState();
}

// A hidden card keeps the spvsrID of its last fill, so the ID alone is not enough and the card
// must also be active.
UIBeautyCharacter* UIBeautyParticipateView::CardOf(int spvsrID) const {
    for (const auto& h : cards)
        if (auto* c = h.Get(); c && c->spvsrID == spvsrID && c->node()->ActiveInHierarchy()) return c;
    return nullptr;
}

// Locks the button before anything else, so a second tap cannot send a second request. If no owned
// beauty is chosen it stays locked until RefreshBtnState runs again, which choosing a card
// triggers.
void UIBeautyParticipateView::CheckTime() {
    if (joinBtn) joinBtn->SetInteractable(false);
    // The beauty is checked before the attempt is spent: a spend without a beauty is lost.
    if (!ChosenOwned()) {
        Framework::MyLog::LogError("没有村花被选中参赛！");
        return;
    }
    // A contest left early runs on to its end and its result: a second one joined meanwhile would
    // cut it short, so the join is refused before anything is spent.
    if (BeautyContestController::Instance().ContestUnderWay()) {
        Framework::Message::Push(Framework::Localization::Get("ContestUnderWay"));
        if (joinBtn) joinBtn->SetInteractable(true);
        return;
    }
    if (times > 0) BeautyContestController::Instance().JoinRequest();
}

void UIBeautyParticipateView::BeginContest() {
    Close();
    // Undoes the lock set by CheckTime, so the button is not left off for the next opening.
    if (joinBtn) joinBtn->SetInteractable(true);
    BeautyContestController::Instance().BeginContest();
}

// Pauses the button while the request and the ad are pending; OnBeautyContestAddAdPlayFailed
// allows clicks again if the ad fails.
void UIBeautyParticipateView::AdReward() {
    if (adsBtn) adsBtn->PauseClick();
    BeautyContestController::Instance().AdsAttemptRequest();
}

void UIBeautyParticipateView::AddCountByAds() {
    SDKTool::OnAdsClickedEvent(SDKAdsEvent::Begin, 3);
    // The window may be gone by the time the ad ends. The attempt is added to the model either
    // way, and only the button work needs the window.
    engine::Handle<UIBeautyParticipateView> self(this);
    AdsSystem::Entry().ShowAds(AdsType::BeautyAddCount, [self] {
        SDKTool::OnAdsClickedEvent(SDKAdsEvent::End, 4);
        // Must come before RefreshBtnState, which reads this count: going from 0 to 1 turns the
        // offer from Ads into Join.
        BeautyContestController::Instance().beautyModel->ContestTimeLeft += 1;
        if (auto* v = self.Get()) {
            if (v->adsBtn) v->adsBtn->SetInteractable(false);
            v->RefreshBtnState();
        }
    });
}

// The event carries the ad type, and failures of other ads must not unlock this button.
void UIBeautyParticipateView::OnBeautyContestAddAdPlayFailed(AdsType adsType) {
    if (adsType == AdsType::BeautyAddCount && adsBtn) adsBtn->AllowClick();
}

void UIBeautyParticipateView::Close() { Framework::UIManager::Instance().CloseUIForms(std::string(kUIName)); }

}  // namespace Game
