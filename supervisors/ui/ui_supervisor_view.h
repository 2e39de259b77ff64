#pragma once
// The roster: the supervisors as cards, four to a page, on a horizontally paged recycling list
// with one numbered dot per page and the two arrows. Opened from the top bar it browses (a card
// opens its supervisor's detail window); opened for a place (a product building, an enterprise,
// the live show, a dispatch) it sorts by the bonus that place takes and each owned card offers
// its choose button, which hands the supervisor over and closes the window.
#include <string_view>
#include <vector>

#include "engine/core/node.h"
#include "engine/ui/graphic.h"
#include "engine/ui/loop_list.h"
#include "framework/event_center.h"
#include "framework/ui/my_button.h"
#include "framework/ui/paged_list.h"
#include "framework/ui/ui_base.h"
#include "supervisors/roster_card_state.h"

namespace Game {

class UISpvsrCharacter;

// Opened with an int id (the building type, enterprise, live host or dispatched supervisor) as
// data and the IdentityType as type; with neither it browses.
class UISupervisorView : public Framework::UIBase {
public:
    static constexpr std::string_view kUIName = "UISupervisorView";
    std::string_view UIName() const override { return kUIName; }

    Framework::MyButton* backBtn = nullptr;
    Framework::MyButton* buyBtn = nullptr;
    engine::Node* loopListNode = nullptr;  // the list's viewport; its child "Content" holds the page
    engine::LoopList* loopListView = nullptr;
    engine::Text* totalUnlock = nullptr;
    engine::Node* itemDot = nullptr;
    engine::Node* dotRootObj = nullptr;
    engine::Node* leftArrow = nullptr;
    engine::Node* rightArrow = nullptr;

    int isOnID = -1;
    IdentityType idType = IdentityType::None;
    std::vector<Supervisor*> supervisorList;
    int totalPageCount = 0;
    std::vector<engine::Handle<UISpvsrCharacter>> allCharList;

    void Awake() override;
    void OnDestroy() override;
    void Refresh() override;
    void SetViewToControl() override;

    int IsOnID() const { return isOnID; }
    IdentityType IdType() const { return idType; }

    // Back to the first page with fresh cards (after a level-up or a skin change).
    void ResetScrollViewData();
    // Fresh cards and owned count where the list stands.
    void UpdateScrollViews();
    int CurrentPage() const { return pages_.CurrentPage(); }
    void OnDotClicked(int index) { pages_.OnDotClicked(index); }
    void OnMultiFuncBtnClicked(int dataID, int spvsrID);
    // The card showing that supervisor now, or null.
    UISpvsrCharacter* GetUISpvsrCharacterByID(int id) const;
    // Turns to the page of that supervisor's card and returns the card (null when not listed).
    UISpvsrCharacter* ShowCardOf(int id);

protected:
    void BindMembers(Framework::UIBinder& b) override;

private:
    void GetSpvsrList();
    void SortForPurpose();
    void CountPages();
    void UpdateUnlockNumber();
    void OnGetItemByIndex(engine::Node* page, int pageIndex);
    void OnEntered();
    void RefreshForHiddenSpvsr();
    void OnSpvsrSkinChanged(int) { ResetScrollViewData(); }
    void Close();

    Framework::PagedList pages_;
    Framework::ListenerScope listeners_;
};

}  // namespace Game
