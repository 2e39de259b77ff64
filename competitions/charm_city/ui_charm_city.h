#pragma once
// The season window: one row per stage (title, range, trophy, season-end rewards, progress bar and
// four one-time reward markers), the current integral, the season countdown, the duels left, the
// leaderboard button, and on the current stage's row the challenge button into the arena. Also
// the locked screen the menu shows while the charm city is locked.
#include <memory>
#include <string_view>

#include "config/records_competitions.h"
#include "config/records_shared.h"
#include "engine/assets/asset_manager.h"
#include "engine/ui/graphic.h"
#include "engine/ui/loop_list.h"
#include "framework/event_center.h"
#include "framework/timer.h"
#include "framework/ui/my_button.h"
#include "framework/ui/ui_base.h"

namespace Game {

// One one-time reward marker of a stage row, over the marker's node.
struct CharmCityIntegralItem {
    engine::Node* root = nullptr;
    int integralID = 0;
    int cacheIntegral = 0;  // the threshold
    int integralNum = 0;
    TolvaneConfig::RewardItem rewardItem;

    explicit CharmCityIntegralItem(engine::Node* node) : root(node) {}
    void SetData(int integral, int id, int number, const TolvaneConfig::RewardItem& reward);
    void SetprogressRewardActive(int integral);
    bool SetProgressRewardStage() const;  // claimed
    void ClickProgressRewardBtn() const;
};

// One stage row of the season window's list, over the row's node.
struct CharmCityStageItem {
    engine::Node* root = nullptr;
    const TolvaneConfig::CharmCityStageDataDefine* stageData = nullptr;

    explicit CharmCityStageItem(engine::Node* node) : root(node) {}
    void Init(int stageID);
    void SetProgerss(bool isFull, bool isNull, int integral, int stageIntegral);
    void RefreshChallageBtnByIntegral(int integral);
    Framework::MyButton* ChallengeButton() const;
    static void OnBtnChallageClick();
};

class UICharmCity : public Framework::UIBase {
public:
    static constexpr std::string_view kUIName = "UICharmCity";
    std::string_view UIName() const override { return kUIName; }

    Framework::MyButton* rankBtn = nullptr;
    engine::Node* contentGo = nullptr;
    engine::Text *txtCurIntegral = nullptr, *endTimeTxt = nullptr, *txtChallengeNum = nullptr;
    engine::LoopList* mLoopGridView = nullptr;

    bool isFirst = true;
    int stageCount = 0;
    int stageID = 0;  // 0-based
    int residueIntegral = 0;
    int stageIntegral = 1;

    void Awake() override;
    void OnDestroy() override;
    void Refresh() override;
    void SetViewToControl() override;

    void RefreshProgress(int integral);
    void RefreshCurIntegral(int integral);
    void RefreshEndTimeView(int time);
    void RefreshChallengeNum(int number);
    void SetLoopListView();
    void ClickRankBtn();

protected:
    void BindMembers(Framework::UIBinder& b) override;

private:
    void OnGetItemByIndex(engine::Node* row, int index);
    void ScrollToRow(int row);
    Framework::ListenerScope listeners_;
};

class UICharmCityMask : public Framework::UIBase {
public:
    static constexpr std::string_view kUIName = "UICharmCityMask";
    std::string_view UIName() const override { return kUIName; }

    engine::Text* unlockCharmCityTxt = nullptr;
    engine::Image* Mask = nullptr;
    engine::AssetRequestPtr _request;
    std::shared_ptr<Framework::Timer> unloadTimer;
    bool isRefresh = false;

    void Refresh() override;
    void SetViewToControl() override {}
    void OnDisable() override;

protected:
    void BindMembers(Framework::UIBinder& b) override;
};

}  // namespace Game
