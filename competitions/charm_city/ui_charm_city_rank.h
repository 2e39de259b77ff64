#pragma once
// The arena window: the player's fighter and GDP, the opponents with a PK button each, the
// challenges left with a refill by video, the duel history with revenge buttons, and the versus
// layer that plays a duel: the fighters enter, both GDP figures count down by the smaller one,
// the winner is marked, and the result pop-up follows.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "competitions/charm_city/charm_city_data.h"
#include "engine/media/skeleton.h"
#include "engine/ui/graphic.h"
#include "engine/ui/loop_list.h"
#include "framework/event_center.h"
#include "framework/timer.h"
#include "framework/ui/my_button.h"
#include "framework/ui/ui_base.h"
#include "player/ads/ads_type.h"

namespace Game {

// One opponent row (a copy of the row template under the window's list).
struct CharmCityPlayer {
    static void InitData(engine::Node* row, int rankLevel, const std::string& gdp, int avatar, int id,
                         const std::string& name, int integral);
    static void GetPKPlayerID(engine::Node* row, int id);
};

// One history row of the recycling list.
struct ChallengeRecordItem {
    static void Init(engine::Node* row, int id, int avatar, const std::string& time, const std::string& name,
                     int integral, bool revenge, bool passive, bool victory);
    static void ClickChallengeBtn(engine::Node* row, int id, int avatar, const std::string& name);
};

// What a history row shows, by its entry.
struct RecordMarks {
    bool revengeButton = false, victoryMark = false, defeatMark = false;
};
RecordMarks MarksOf(bool passive, bool victory, bool revenge);

class UICharmCityRank : public Framework::UIBase {
public:
    static constexpr std::string_view kUIName = "UICharmCityRank";
    std::string_view UIName() const override { return kUIName; }
    static constexpr int kRefillableLimit = 10;

    Framework::MyButton *recordBtn = nullptr, *closeBtn = nullptr, *closeRecordBtn = nullptr,
                        *addChallengeNumBtn = nullptr, *shipBtn = nullptr;
    engine::Text *challengeNumTxt = nullptr, *gdpTxt = nullptr;
    engine::Node *content = nullptr, *PKGo = nullptr, *recordGo = nullptr;
    engine::LoopList* mLoopListView = nullptr;
    std::vector<RecordData> cacheRecordData;
    engine::Image *spineRootSelf = nullptr, *spineRootOther = nullptr, *selfHead = nullptr;
    // The two fighters' figures, placed on their pictures (which then stay clear).
    engine::Skeleton *_SlefSkeletonGraphic = nullptr, *_OtherSkeletonGraphic = nullptr;
    int selfFighter = 0;
    engine::Text *playerNameTxt = nullptr, *playerGDPTxt = nullptr, *challengeNameTxt = nullptr,
                 *challengeGDPTxt = nullptr;
    engine::Node *VSAni = nullptr, *Winner = nullptr, *Effect2 = nullptr, *Effect3 = nullptr, *leftAni = nullptr,
                 *rightAni = nullptr, *tmpTextObj = nullptr, *pos1 = nullptr, *pos2 = nullptr;
    // The versus sequence's timing in seconds (the window template's).
    float VS_Person = 0.3f, VS_Wait = 0.4f, GDP_Wait = 0.3f, GDP_ing = 1.2f, Close_Wait = 0.8f;
    std::vector<engine::Node*> tmpObjList;

    void Awake() override;
    void OnDestroy() override;
    void Refresh() override;
    void SetViewToControl() override;

    void RefreshChallengeNum(int num);
    void InitChallengeNumBtnActive(int limitNum);
    void PKGOSetActive(bool active);
    void PKGoInit();
    void CharmCityRankPK();
    void Complete();
    void SetSpineResultAni(bool isWin);
    void OnSpvsrSkinChanged(int id);
    void PopTextAni(const std::string& text, engine::Node* posObj);
    void PKEnd();
    void SetPKPlayerData(int avatar, const std::string& name, const std::string& gdp);
    void SetPKChallengePlayerData(int avatar, const std::string& name, const std::string& gdp);
    // A new opponent row under the list; ClearData destroys them all.
    engine::Node* NewOpponentRow();
    void ClearData();
    void InitLoopListView();
    void SetLoopListView(int count);

    void ClickCloseBtn();
    void ClickRecordBtn();
    void ClickCloseRecordBtn();
    void ClickAddChallengeNumBtn();
    void ClickShipBtn();
    void OnPVPAddAdPlayFailed(AdsType type);

    bool Versus() const { return !charmcityRankPK.empty(); }

protected:
    void BindMembers(Framework::UIBinder& b) override;

private:
    void After(float seconds, std::function<void()> step);
    void StopVersus();
    void OnGetItemByIndex(engine::Node* row, int index);
    Framework::ListenerScope listeners_;
    // The running versus sequence's steps, so that skipping stops them.
    std::vector<std::shared_ptr<Framework::Timer>> charmcityRankPK;
};

// Registers the arena window with the template reader, timings included.
void RegisterCharmCityRankWindow();

}  // namespace Game
