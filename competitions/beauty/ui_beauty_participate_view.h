#pragma once
// The contest's entry window: the roster's beauties four to a page on a horizontally paged list
// with one dot per page and the two arrows, the chosen beauty marked, the count of beauties
// owned, and exactly one of: the join button (attempts left), the extra-attempt ad button, the
// ad cool-down, or the no-attempts panel. Join stays off until an owned beauty is chosen, and the
// choice is checked before the server's counter is spent.
#include <string_view>
#include <vector>

#include "engine/core/node.h"
#include "engine/ui/graphic.h"
#include "engine/ui/loop_list.h"
#include "framework/event_center.h"
#include "framework/ui/my_button.h"
#include "framework/ui/paged_list.h"
#include "framework/ui/ui_base.h"
#include "player/ads/ads_type.h"

namespace Game {

class Supervisor;
class UIBeautyCharacter;

// What the window offers for the day's counts.
enum class EntryOffer { Join, NoAttempts, CoolDown, Ads };
EntryOffer EntryOfferFor(int contestsLeft, int adsLeft, bool coolDown);

class UIBeautyParticipateView : public Framework::UIBase {
public:
    static constexpr std::string_view kUIName = "UIBeautyParticipateView";
    std::string_view UIName() const override { return kUIName; }

    std::vector<Supervisor*> beautyList;
    int times = 0;
    Framework::MyButton* joinBtn = nullptr;
    Framework::MyButton* adsBtn = nullptr;
    Framework::MyButton* countDownBtn = nullptr;
    Framework::MyButton* backBtn = nullptr;
    engine::Node* loopListNode = nullptr;
    engine::LoopList* loopListView = nullptr;
    engine::Node* itemDot = nullptr;
    engine::Node* dotRootObj = nullptr;
    engine::Text* totalUnlock = nullptr;
    engine::Node* countZeroView = nullptr;
    engine::Text* countDownText = nullptr;
    engine::Node* rightArrow = nullptr;
    engine::Node* leftArrow = nullptr;
    int totalPageCount = 0;
    bool selected = false;
    bool contestState = false;
    int adsState = 0;
    bool isCountDown = false;
    std::vector<engine::Handle<UIBeautyCharacter>> cards;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Refresh() override;
    void SetViewToControl() override;

    void UpdateScrollViews();
    bool HasBeauty() const;
    void UpdateUnlockNumber();
    void RefreshBtnState();
    void SetAllBtnFalse();
    void RefreshCountDownTime(int timeLeft);
    void ResetScrollViewData();
    void RefreshForHiddenSpvsr();
    int CurrentPage() const { return pages_.CurrentPage(); }
    void OnDotClicked(int index) { pages_.OnDotClicked(index); }

    void CheckTime();
    void BeginContest();
    void AdReward();
    void AddCountByAds();
    void Close();
    // The card showing that beauty now, or null.
    UIBeautyCharacter* CardOf(int spvsrID) const;
    std::vector<engine::Node*> Dots() const { return pages_.Dots(); }

protected:
    void BindMembers(Framework::UIBinder& b) override;

private:
    void GetBeautyList();
    void CountPages();
    void OnGetItemByIndex(engine::Node* page, int pageIndex);
    void OnCardChosen(UIBeautyCharacter* chosen);
    bool ChosenOwned() const;
    void OnBeautyContestAddAdPlayFailed(AdsType adsType);
    Framework::PagedList pages_;
    Framework::ListenerScope listeners_;
    bool started_ = false;
};

}  // namespace Game
