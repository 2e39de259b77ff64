#pragma once
// The core system that owns the saved player record: loads it when created, writes it whenever
// the dispatcher asks the save listeners to save. Changes go through StagePropertySystem.
#include <cstdint>
#include <map>
#include <string>

#include "framework/game_mgr_listeners.h"
#include "player/player_data.h"

namespace Game {

class PlayerSystem : public Framework::IDataSave {
public:
    static constexpr const char* SaveKey = "PlayerData";

    PlayerSystem();
    void Init();

    void LoadData() override;
    void SaveData() override;

    PlayerData& Player() { return _player; }

    // The record's amounts themselves.
    const TokenNum& GetGold() const { return _player.goldNum; }
    const TokenNum& GetGdp() const { return _player.gdpNum; }
    // The GDP as a whole number for reports; saturates instead of overflowing.
    std::uint64_t GetGdpNum() const;
    int GetDiamond() const;
    // The count of an item by its kind; throws std::out_of_range for a kind without a count.
    int GetItemNumById(int itemId) const;
    int GetTowerNum() const { return _player.towerNum; }
    int GetKickCardNum() const { return _player.kickCardNum; }
    bool IsUnlockLuckDraw() const { return _player.isUnlockLuckDraw; }
    float GetCurrentBaseIncome() const { return _player.baseIncome; }
    const std::map<int, int>& GetPopularityItems() const { return _player.PopularityItemDic; }

    void ChangeName(const std::string& name);

private:
    void PlayerDataInit();

    PlayerData _player;
};

}  // namespace Game
