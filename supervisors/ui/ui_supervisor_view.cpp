/*
 * Shows the supervisors as pages of cards, either for browsing or for choosing one for a task.
 * Refresh takes the purpose from type and the opener's id from data, then loads, sorts and counts
 * the list. The paging helper asks OnGetItemByIndex to fill each page by position, so
 * supervisorList and totalPageCount have to match whenever pages are drawn. A card leads on to the
 * detail window or, in a choosing roster, hands the chosen supervisor over and closes this window.
 */
#include "supervisors/ui/ui_supervisor_view.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "framework/event_msg_type.h"
#include "framework/ui/ui_hooks.h"
#include "framework/ui/ui_manager.h"
#include "framework/ui/ui_utils.h"
#include "framework/ui/view_steps.h"
#include "player/tutorial/tutorial_controller.h"
#include "player/ui_services.h"
#include "supervisors/supervisor_controller.h"
#include "supervisors/supervisor_hooks.h"
#include "supervisors/ui/roster_paging.h"
#include "supervisors/ui/ui_spvsr_character.h"
#include "supervisors/ui_spvsr_detail.h"

namespace Game {
namespace {

using Framework::Show;

using Framework::EventMsgType;
using Framework::UIUtils;

// The value a choosing roster sorts by, highest first.
float SortKey(const Supervisor& s, IdentityType purpose) {
    // Browsing falls to the default case, where 1 for owned and 0 for the rest puts the owned
    // supervisors first.
    switch (purpose) {
        case IdentityType::Anchor:
            return s.EComRisk();
        case IdentityType::Building:
            return s.ProductAddition();
        case IdentityType::PVE:
            return s.GdpAddition();
        case IdentityType::Enterprise:
            return s.EnterpriseAddition();
        default:
            return s.Owned() ? 1.0f : 0.0f;
    }
}

}  // namespace

void UISupervisorView::BindMembers(Framework::UIBinder& b) {
    b.Bind(backBtn, "backBtn");
    b.Bind(buyBtn, "buyBtn");
    b.Bind(loopListNode, "loopListView");
    b.Bind(totalUnlock, "totalUnlock");
    b.Bind(itemDot, "itemDot");
    b.Bind(dotRootObj, "dotRootObj");
    b.Bind(leftArrow, "leftArrow");
    b.Bind(rightArrow, "rightArrow");
}

void UISupervisorView::SetViewToControl() {
    // The controller keeps this callback with a raw pointer to the window, so OnDestroy has to
    // take it back.
    SupervisorController::Instance().refreshSupervisorView = [this] { ResetScrollViewData(); };
}

void UISupervisorView::Awake() {
    UIBase::Awake();
    GetSpvsrList();
    UIUtils::ButtonAddListener(backBtn, [this] { Close(); });
    UIUtils::ButtonAddListener(buyBtn, [] { ShowUIFormsIfBuilt("UISecretShopView"); });
    listeners_.Add(EventMsgType::UnlockHiddenSpvsr,
                   Framework::CallBack<>(this, &UISupervisorView::RefreshForHiddenSpvsr));
    listeners_.Add(EventMsgType::SpvsrSkinChanged,
                   Framework::CallBack<int>(this, &UISupervisorView::OnSpvsrSkinChanged));
    // The list: one page per item, the page template the content's first child.
    pages_.Attach(loopListNode, [this](engine::Node* page, int index) { OnGetItemByIndex(page, index); });
    pages_.SetDots(itemDot, dotRootObj);
    pages_.SetArrows(leftArrow, rightArrow);
    // The list is fetched after Attach has tied the helper to its node; ShowCardOf and OnEntered
    // scroll through this pointer and check it for null.
    loopListView = pages_.List();
}

void UISupervisorView::OnDestroy() {
    listeners_.Clear();
    // HasInstance is asked first so that closing down does not reach for a controller that no
    // longer exists.
    if (SupervisorController::HasInstance()) SupervisorController::Instance().refreshSupervisorView = nullptr;
}

void UISupervisorView::GetSpvsrList() {
    supervisorList = SupervisorController::Instance().GetAllAvailableSupervisors();
}

void UISupervisorView::Refresh() {
    onEnterdAction = [this] { OnEntered(); };
    // The type has to match exactly; an empty or different value means browsing.
    idType = type.has_value() && type.type() == typeid(IdentityType) ? std::any_cast<IdentityType>(type)
                                                                     : IdentityType::None;
    // Browsing has no opener, so an id left from an earlier choosing roster is dropped.
    if (idType == IdentityType::None)
        isOnID = -1;
    else if (data.has_value() && data.type() == typeid(int))
        isOnID = std::any_cast<int>(data);
    // The order matters: cards are filled by position, so the list must be loaded and sorted, and
    // the pages counted, before ResetScrollViewData has them drawn.
    GetSpvsrList();
    SortForPurpose();
    UpdateUnlockNumber();
    CountPages();
    if (buyBtn) buyBtn->node()->SetActive(idType == IdentityType::None);
    ResetScrollViewData();
}

// Sorts twice, and the second sort must be stable: it orders by the purpose's value and keeps the
// CompareTo order among equals. Values 0.2, 0.5 and 0.5 end as the two 0.5 entries in their
// CompareTo order, followed by 0.2. Both comparisons are strict, as std::stable_sort requires.
void UISupervisorView::SortForPurpose() {
    std::stable_sort(supervisorList.begin(), supervisorList.end(),
                     [](const Supervisor* a, const Supervisor* b) { return a->CompareTo(*b) < 0; });
    const IdentityType purpose = idType;
    std::stable_sort(supervisorList.begin(), supervisorList.end(), [purpose](const Supervisor* a, const Supervisor* b) {
        return SortKey(*a, purpose) > SortKey(*b, purpose);
    });
}

// Level 0 counts as not owned, so 12 supervisors above level 0 in a list of 30 read "12/30".
void UISupervisorView::UpdateUnlockNumber() {
    const auto owned =
        std::count_if(supervisorList.begin(), supervisorList.end(), [](const Supervisor* s) { return s->Level != 0; });
    if (totalUnlock) totalUnlock->text = std::to_string(owned) + "/" + std::to_string(supervisorList.size());
}

// Has to run after each change in the list's length, because OnGetItemByIndex turns away pages at
// or beyond this count.
void UISupervisorView::CountPages() { totalPageCount = RosterPageCount(static_cast<int>(supervisorList.size())); }

// Returns to the first page, also when the controller calls it through refreshSupervisorView. The
// list is neither reloaded nor sorted here.
void UISupervisorView::ResetScrollViewData() {
    UpdateUnlockNumber();
    pages_.SetPageCount(totalPageCount);
    pages_.ScrollToPage(0, false);
    pages_.UpdateDots();
}

// The lighter counterpart of ResetScrollViewData: it refills the cells without setting a page
// count or asking for a scroll.
void UISupervisorView::UpdateScrollViews() {
    UpdateUnlockNumber();
    pages_.RefreshCells();
}

void UISupervisorView::OnGetItemByIndex(engine::Node* page, int pageIndex) {
    if (!page || pageIndex < 0 || pageIndex >= totalPageCount) return;
    std::vector<UISpvsrCharacter*> slots;
    // Only children that carry a card component count as slots, so other nodes on the page do not
    // shift the positions.
    for (int i = 0; i < page->ChildCount(); ++i)
        if (auto* card = page->Child(i)->GetComponent<UISpvsrCharacter>()) slots.push_back(card);
    const int n = static_cast<int>(slots.size());
    const bool browsing = idType == IdentityType::None;
    auto* model = SupervisorController::Instance().supervisorModel.get();
    int j = 0;
    for (; j < n; ++j) {
        UISpvsrCharacter* card = slots[j];
        // With 6 slots, slot 1 of page 2 shows entry 2 * 6 + 1 = 13. The jumps in ShowCardOf and
        // OnEntered divide by kRosterPageSize, so a page needs exactly that many cards for both to
        // agree.
        const int index = pageIndex * n + j;
        // Leaves j at the first slot without a supervisor; the last loop hides from there on.
        if (index >= static_cast<int>(supervisorList.size())) break;
        Supervisor* s = supervisorList[index];
        if (!s) {
            engine::Log::Error("未找到主管信息！");
            break;
        }
        // A page is filled many times, so each card is entered just once into the list that
        // GetUISpvsrCharacterByID searches.
        if (std::none_of(allCharList.begin(), allCharList.end(), [card](const auto& h) { return h.Get() == card; }))
            allCharList.emplace_back(card);
        card->node()->SetActive(true);
        // Comes before the ad calls below, which read the id and purpose stored by it.
        card->Fill(*s, idType, isOnID);
        const int id = s->ID;
        if (browsing && s->PieceNum != -1 && model) {
            // Shows the known wait at once; the ads left are asked for separately, and their
            // answer can only change the card when no countdown is running.
            card->SetAdsAndTimer(model->GetTimerRemainingTimeByID(id));
            engine::Handle<UISpvsrCharacter> shown(card);
            model->GetSpvsrAdsLeft(id, [shown, id](bool) {
                // The answer may come after the card was destroyed or filled for someone else, so
                // both the handle and the id are checked.
                if (auto* c = shown.Get(); c && c->spvsrID == id) c->JudgementOnStart();
            });
            if (card->adsBtn)
                UIUtils::ButtonAddListener(card->adsBtn, [shown] {
                    if (auto* c = shown.Get()) c->OnAdsBtnClicked();
                });
        }
        if (card->selfbtn)
            UIUtils::ButtonAddListener(card->selfbtn, [id] {
                // The detail window reads its supervisor from this model when it refreshes, so the
                // id has to be set before the window opens.
                UISpvsrDetailController::Instance().SetModelId(id);
                Framework::UIManager::Instance().ShowUIForms("UISpvsrDetailView");
            });
        if (card->multiFuncBtn)
            UIUtils::ButtonAddListener(card->multiFuncBtn, [this, id] { OnMultiFuncBtnClicked(isOnID, id); });
    }
    // Hides what the loop above did not fill: with 6 slots and 4 supervisors on the page, the last
    // two.
    for (; j < n; ++j) slots[j]->node()->SetActive(false);
}

// dataID is the opener's id, used for buildings and enterprises; the other two purposes need only
// the chosen supervisor. Every path ends by closing the window, even one with no matching purpose.
void UISupervisorView::OnMultiFuncBtnClicked(int dataID, int spvsrID) {
    auto& detail = UISpvsrDetailController::Instance();
    switch (idType) {
        case IdentityType::Building:
            Framework::UIHooks::FunctionClicked(37, "", "");
            detail.SetSpvsrToProductBuilding(dataID, spvsrID);
            break;
        case IdentityType::Enterprise:
            detail.SetSpvsrToEnterprise(dataID, spvsrID);
            break;
        case IdentityType::PVE:
            Framework::UIHooks::FunctionClicked(66, "", "");
            SupervisorHooks::Current().OnSpvsrDispatch(spvsrID);
            break;
        case IdentityType::Anchor:
            SupervisorHooks::Current().ChangeLiveSupervisor(spvsrID);
            break;
        default:
            break;
    }
    Close();
}

// A hidden card keeps the id it last showed, so the card must also be active in the hierarchy.
// Handles of destroyed cards give null and are skipped.
UISpvsrCharacter* UISupervisorView::GetUISpvsrCharacterByID(int id) const {
    for (const auto& h : allCharList)
        if (auto* card = h.Get(); card && card->spvsrID == id && card->node()->ActiveInHierarchy()) return card;
    return nullptr;
}

// Tries the visible cards first and scrolls only when needed. The whole-number division turns the
// supervisor's position into its page, and the second search finds the card once that page has
// been filled. The result is null when the supervisor is not listed or no card shows it after the
// scroll.
UISpvsrCharacter* UISupervisorView::ShowCardOf(int id) {
    if (auto* card = GetUISpvsrCharacterByID(id)) return card;
    const auto it = std::find_if(supervisorList.begin(), supervisorList.end(),
                                 [id](const Supervisor* s) { return s && s->ID == id; });
    if (it == supervisorList.end() || !loopListView) return nullptr;
    loopListView->ScrollToPage(static_cast<int>(it - supervisorList.begin()) / kRosterPageSize, false);
    return GetUISpvsrCharacterByID(id);
}

void UISupervisorView::OnEntered() {
    UIServices::SetStateMachine();
    // The one-off guide after the third sign-in points at the information button of supervisor
    // 2's card, on its page.
    if (idType != IdentityType::None || !TutorialController::HasInstance() ||
        !TutorialController::Instance().isWeakGuide)
        return;
    constexpr int kGuided = 2;
    const auto it = std::find_if(supervisorList.begin(), supervisorList.end(),
                                 [](const Supervisor* s) { return s->ID == kGuided; });
    // A supervisor missing from the list gives page 0 and no scroll; the search below then finds
    // no card and the guide does not start.
    const int page = it == supervisorList.end() ? 0 : static_cast<int>(it - supervisorList.begin()) / kRosterPageSize;
    if (page != 0 && loopListView) loopListView->ScrollToPage(page, false);
    if (auto* card = GetUISpvsrCharacterByID(kGuided); card && card->selfbtn)
        TutorialController::Instance().OnStart(card->selfbtn);
}

// The list is read before the pages are counted, and the count is set before the pages are told,
// since filling a page checks its index against totalPageCount.
void UISupervisorView::RefreshForHiddenSpvsr() {
    GetSpvsrList();
    CountPages();
    pages_.SetPageCount(totalPageCount, true);
    UpdateUnlockNumber();
}

void UISupervisorView::Close() { Framework::UIManager::Instance().CloseUIForms(std::string(kUIName)); }

}  // namespace Game
