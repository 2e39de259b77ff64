#pragma once
// The one way to grant or spend currencies and items. Grants and spends dispatch on the item's
// kind in the Item table, refuse what the player cannot pay (changing nothing), and broadcast the
// matching change event after every change so that the counters and windows refresh.
#include <string_view>
#include <vector>

#include "config/records_shared.h"
#include "framework/event_msg_type.h"
#include "player/player_data.h"

namespace Game {

class StagePropertySystem {
public:
    // Takes the record of PlayerSystem, which must exist already.
    StagePropertySystem();

    // Gold and GDP grants; a result below zero becomes zero.
    void AddGold(const TokenNum& value);
    void AddGold(int value);
    void AddGold(std::string_view value);
    void AddGDP(const TokenNum& value);
    void AddGDP(int value);
    void AddGDP(std::string_view value);
    // Gold spends: false, and nothing changes, when the player cannot pay.
    bool ConsumeGold(const TokenNum& value);
    bool ConsumeGold(int value);
    bool ConsumeGold(std::string_view value);

    void AddDiamond(int value);
    bool CheckConsumeDiamond(int value) const;
    // Plays the spend sound also when the spend is refused.
    bool ConsumeDiamond(int value);

    void AddItem(int itemID, int number);
    void AddItem(const TolvaneConfig::RewardItem& item);
    void AddItem(const std::vector<TolvaneConfig::RewardItem>& items);
    // Grants number x ratio (truncated); a supervisor skin is granted once, whatever the ratio.
    void AddItemMultiple(int itemID, int number, float ratio);
    void AddItemMultiple(const TolvaneConfig::RewardItem& item, float ratio);
    void AddItemMultiple(const std::vector<TolvaneConfig::RewardItem>& items, float ratio);
    bool ConsumeItem(int itemID, int number);
    bool ConsumeItem(const TolvaneConfig::RewardItem& item);

    // Grants by kind.
    void AddProperty(int itemID, int number);
    void AddSupervisor(int itemID, int number);
    void AddSpecialty(int itemID, int number);
    // The warehouse's form: replaces the held entry's price and count, or stores the entry.
    void AddSpecialty(int itemID, const Specialty& specialty);
    void AddStock(int itemID, int number);
    void AddPopularity(int itemID, int number);
    void AddLiveProps(int itemID, int number);
    void AddRaffleProps(int number);
    void AddIncomeItem(int itemID, int number);
    void AddIslandPropItem(int number);
    void AddClothingPiecesItem(int number);
    void AddBaseIncomeRatio(int number);      // a grant of 25 adds 0.25
    void AddBaseIncomeRatio(float addition);  // added as it is
    void AddKickCard(int number);
    void AddSupervisorSkin(int itemID);

    // Spends by kind.
    bool ConsumeProperty(int itemID, int number);
    bool ConsumeSupervisor(int itemID, int number);
    bool ConsumeSpecialty(int itemID, int number);
    bool ConsumePopularity(int itemID, int number);
    bool ConsumeStock(int itemID, int number);
    bool ConsumeLiveProps(int itemID, int number);
    bool ConsumeRaffleProps(int number);
    bool ConsumeKickCard(int number);
    bool ConsumeSkinPieces(int number);

    // How many units of a price the player can pay in gold, GDP or diamonds.
    int CalculateAvailableNum(int type, const TokenNum& price) const;
    int CalculateAvailableNum(int type, int price) const;

private:
    bool ConsumeByKind(int itemID, int number);
    // The per-kind grant shared by the plain and the multiplied forms.
    void Dispatch(int itemID, int number);
    void AddAmount(TokenNum& target, const TokenNum& value, Framework::EventMsgType event);
    static void LogUnknownKind(int itemID, TolvaneConfig::ItemType kind);

    TokenNum DefaultTokenNum;
    PlayerData& _cachePlayer;
};

}  // namespace Game
