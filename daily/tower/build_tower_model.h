#pragma once
// The tower's state as the server last told it: the tower now shown (own or a friend's), its entry
// lists for the window, the own id, the friends' data shared with the friends window, and the red
// dots of building and helping. The own tower's new floors raise the village's income once each
// (the player record keeps the floors already paid), multiplied by charm 8 once obtained.
#include <optional>
#include <string>
#include <vector>

#include "config/records_shared.h"
#include "daily/tower/tower_data.h"
#include "engine/assets/asset_manager.h"

namespace Game {

// The charm whose progress is the own tower's floor count and whose Reward multiplies the
// tower's income raise and help reward.
inline constexpr int kTowerRune = 8;  // KuaiDiBuDiuFu

class BuildTowerModel {
public:
    BuildTowerModel();

    // The own tower's floors: also reports charm 8's progress. A friend's tower sets Tower alone.
    void SetTower(int floors);

    bool GetFriendModuleUnlock() const;
    void CheckDot();
    void SetDotDisplay(bool self);

    // Reply handlers, by request.
    void BuildTowerSelfRespond(const std::optional<std::string>& text);
    void BuildTowerFriendRespond(const std::optional<std::string>& text);
    void UpdateTowerFriendRespond(const std::optional<std::string>& text);
    void GetSelfBuildAvailableState(const std::optional<std::string>& text);
    void GetFriendBuildAvailableState(const std::optional<std::string>& text);
    void BuildTowerRespond(const std::optional<std::string>& text);
    void HelpFriendRespond(const std::optional<std::string>& text);

    // The friends' tower view: the friend bar, the first friend selected, the tower of the friend
    // at friendIndex.
    void BuildTowerFriendData();
    void SetSelfTowerData();
    void SetFriendTowerData(int tower);
    void CalcBGCount();
    void InitTowerData(std::vector<TowerData>& tmpTowerLst, bool isFriend);
    void InitTowerBGData(std::vector<TowerData>& tmpTowerBGLst);
    void UnloadFriendAsset();

    // The friends of the last friends reply (none before the first).
    const std::vector<FriendsItem>& Friends() const { return _cacheFriendData.friends; }
    int HelpsLeft() const { return _cacheFriendData.count; }
    // Helps whose reply the game has applied; friend data asked before the last one is stale.
    int helpsApplied = 0;

    int Tower = 0;
    int bgCount = 13;
    int curHelpNum = 0, allHelpNum = 0;
    int curTowerNum = 0;
    std::vector<TowerData> myTowerLst, friendTowerLst, towerBGLst;
    std::vector<TolvaneConfig::RewardItem> rewardsItemLst;
    bool isDraw = false;
    bool isFirst = true;
    bool selfBuildAvailable = false;
    bool friendBuildAvailable = false;
    int friendIndex = 0;
    int userID = 0;
    // The last successful friends reply; held as "no friends, no helps" until one came.
    FriendData _cacheFriendData;
    int towerDefineCount = 0, towerBgDefineCount = 0;
    std::vector<engine::AssetRequestPtr> friendAssets, friendItemAssets;
    const TolvaneConfig::GeneralDefine* _friendCfg = nullptr;
    std::string _selfFullPath, _helpFullPath;

private:
    void BroadcastBuilding() const;
};

}  // namespace Game
