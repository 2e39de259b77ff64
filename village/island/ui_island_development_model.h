#pragma once
// The island: a second map that opens once the committee's rank, the PVE map's progress and the
// GDP all reach the General row "IslandUnlock" together. Gold bars spent on its buildings are its
// experience; every island level adds its bonus to the village's base income. Each day the island
// gives gold bars (counter 3) and swimsuit pieces (counter 4), asked of the server's
// once-per-day counters. Saved under "IslandDevelop"; the level is derived from the spending.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "config/records_services.h"
#include "config/records_village.h"
#include "engine/json/json_members.h"
#include "framework/base_model.h"
#include "framework/event_center.h"
#include "framework/game_mgr_listeners.h"

namespace Game {

struct IslandData {
    int CumulativeConsumption = 0;
    bool isUnLockScene = false;
    std::map<int, int> IslandBuildingLV;  // island building id to its level (0: not built)
    bool isFrist = false;                 // the first-visit dialogue has played
    // Today's rewards are taken; they follow the server's counters and are not saved.
    bool alreadyGetPieceReward = false;
    bool alreadyGetGoldBarReward = false;
    JSON_MEMBERS(IslandData, CumulativeConsumption, isUnLockScene, IslandBuildingLV, isFrist)
};

class UIIslandDevelopmentModel : public Framework::BaseModel, public Framework::IDataSave {
public:
    static constexpr int kGoldBarCounter = 3;
    static constexpr int kPieceCounter = 4;

    IslandData islandData;
    int Level = 0;
    int CurExp = 0;
    int MaxExp = 0;
    float CurProfit = 0;
    int conditionBuildID = 0;
    int chapterID = 0;
    std::string chapterGDP;

    UIIslandDevelopmentModel();
    ~UIIslandDevelopmentModel() override;
    void SetModelToControl() override {}
    void LoadData() override;
    void SaveData() override;

    // The three conditions, each on its own, and the island's state: open once, open for good.
    bool CommitteeReached() const;
    bool ChapterReached() const;
    bool GdpReached() const;
    bool SceneIsUnlock() const;

    const TolvaneConfig::IslandLevelDefine* GetCurIslandLevelDefine() const;
    const TolvaneConfig::IslandLevelDefine* GetNextIslandLevelDefine() const;
    int GetMaxExpWithLevel(int level) const;
    float GetProfitWithLevel(int level) const;
    int GetBuildingLV(int id);
    const TolvaneConfig::IslandBuildingLevelDefine* GetCurBuildingDefine(int id, int level) const;
    const TolvaneConfig::IslandBuildingLevelDefine* GetNextBuildingDefine(int id, int level) const;
    void UpdateBuildingLV(int id, int level);

    // Gold bars and swimsuit pieces held, and spending them (false, nothing changed, when short).
    static int GoldBars();
    static int Fragments();
    bool ReduceProp(int value);
    bool ReduceFragment(int value);
    void AddExp(int value);

    std::vector<TolvaneConfig::RewardItem> GetRrwards() const;
    std::vector<TolvaneConfig::RewardItem> GetPiecesRrwards() const;

    // The badges.
    void CheckGoldBarState();
    void CheckPieceState();
    void CheckBuildingUpgradState();
    bool IsBuildingUpgrade() const;
    std::string unlockPath, goldBarPath, suitPiecePath, buildingUpgradePath;

    // The uses left of a counter (nothing after a failure), and what they mean for today's rewards.
    void Get(int index, std::function<void(std::optional<int> usesLeft)> reply);
    void SetGoldBarReward(std::optional<int> usesLeft);
    void SetPieceReward(std::optional<int> usesLeft);

private:
    void LoadUnlockData();
    void GetCurExpAndLV();
    void UpdateCurMaxExp();
    void UpdateData();
    void AskCounters();
    void AddListeners();
    void CheckCommitte();
    void CheckChapter();
    void CheckGdp();
    int LevelRows() const;
    Framework::ListenerScope listeners_;
};

}  // namespace Game
