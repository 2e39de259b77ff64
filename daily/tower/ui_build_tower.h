#pragma once
// The tower window: one tower at a time, the own one or a friend's, as a vertical list of floor
// pictures over a list of backgrounds. Own mode has the build button, the income raise earned so
// far and the friends button; friend mode has the bar of friend heads and the help button.
#include <string>
#include <string_view>
#include <vector>

#include "daily/tower/tower_data.h"
#include "engine/assets/asset_manager.h"
#include "engine/ui/graphic.h"
#include "engine/ui/loop_list.h"
#include "framework/event_center.h"
#include "framework/ui/my_button.h"
#include "framework/ui/ui_base.h"

namespace Game {

// The floor-count label and the help progress of a tower list entry (its cell's children).
struct BuildTowerItem {
    engine::Node* scheduleGo = nullptr;
    engine::Text* txtCurNum = nullptr;
    engine::Text* txtSchedule = nullptr;
    engine::Image* imgCurSchedule = nullptr;

    static BuildTowerItem Of(engine::Node* cell);
    void SetCurNum(const std::string& text);
    void SetScheduleGoActive(bool on);
    void SetSchedule(float curTower, float allTower);
};

// One head of the friend bar.
struct FriendTowerItem {
    engine::Node* maskGo = nullptr;
    engine::Node* selectGo = nullptr;
    engine::Text* friendNameTxt = nullptr;
    engine::Image* headImg = nullptr;

    static FriendTowerItem Of(engine::Node* head);
    void SetHeadImg(int avatar);
    void SetMaskActive(bool on);
    void SetFriendNameTxt(int id, const std::string& name);
};

class UIBuildTower : public Framework::UIBase {
public:
    static constexpr std::string_view kUIName = "UIBuildTower";
    std::string_view UIName() const override { return kUIName; }

    Framework::MyButton *closeBtn = nullptr, *explainBtn = nullptr, *friendBtn = nullptr, *buildTowerBtn = nullptr;
    engine::Text* txtTowerTitle = nullptr;
    engine::Text* txtCurEarningMsg = nullptr;
    engine::LoopList *mLoopListView = nullptr, *mLoopListViewBG = nullptr;
    engine::Node* maskImg = nullptr;
    Framework::MyButton *friendTowerBtn = nullptr, *selfTowerBtn = nullptr, *helpBtn = nullptr;
    engine::Text* helpNumTxt = nullptr;
    engine::Node *topSelfGo = nullptr, *topFriendGo = nullptr, *bottomSelfGo = nullptr, *bottomFriendGo = nullptr;
    engine::Node* topFriendContent = nullptr;
    engine::Node *buildTowerEffectStartTrans = nullptr, *buildTowerEffectEndTrans = nullptr;
    engine::Node* earningTrans = nullptr;
    std::vector<TowerData> _cacheTowerLst, _cacheTowerBGLst;
    std::string _spinePath;
    engine::AssetRequestPtr _assetRequestTower;

    void Awake() override;
    void OnDestroy() override;
    void Refresh() override;
    void SetViewToControl() override;
    void Update() override;

    void InitLoopListView();
    void InitLoopListViewBG();
    void SetLoopListView();
    void RefreshTower();
    void SetTopActive(bool isActive);
    void SetCurAddition();
    void SetBuildTowerEffectData();
    void BuildTowerShake();
    void SetHelpNum(int helpNum);
    void SetFriendTowerTitle(const std::string& txtTitle);
    void SetHelpBtnActive(bool on);
    void SetFriendData(engine::Node* friendGo, int avatar, int id, int index, const std::string& name, bool isCanBuild);
    void InitFriendData(int id, const std::string& name, bool isCanBuild);
    void ClickFriendHead(int index, bool isCanBuild);
    void SetHelpBtn(int id);
    void ClearFriendHeads();
    void Close();

    // The entry a cell of the tower list shows: the list runs top down, the tower foot first.
    int EntryOfCell(int listIndex) const { return static_cast<int>(_cacheTowerLst.size()) - 1 - listIndex; }
    void SetTowerData(engine::Node* itemTower, int towerIndex);

protected:
    void BindMembers(Framework::UIBinder& b) override;

private:
    void OnGetItemByIndex(engine::Node* cell, int listIndex);
    void OnGetItemBGByIndex(engine::Node* cell, int listIndex);
    void ShowFoot();
    // TowerBuilding: the crown's progress.
    void OnTowerBuilding(float curTower, float allTower);

    float curTower_ = 0, allTower_ = 0;
    Framework::ListenerScope listeners_;
};

// The name of a player as the windows show it: the name, or the id when it has none.
std::string ShownName(int id, const std::string& name);
// The head picture of a player: the supervisor's result picture; avatar 0 shows supervisor 1.
void SetSupervisorHead(engine::Image* image, int avatar);
// Text of a localised format with its first (and second) placeholder filled.
std::string FormatText(std::string_view key, const std::string& first, const std::string& second = {});

}  // namespace Game
