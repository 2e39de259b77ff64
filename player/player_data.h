#pragma once
// The saved player record ("PlayerData"): currencies, item stocks of every kind, a few counters
// and the village name. Every member is saved under its own name, in this order.
#include <map>
#include <optional>
#include <string>

#include "engine/json/json_members.h"
#include "player/specialty.h"
#include "player/token_num.h"

namespace Game {

class PlayerData {
public:
    std::map<int, int> PorpertyItemDic;  // property items by id; diamonds under 1002
    std::map<int, Specialty> SpecialtyItemDic;
    std::map<int, int> PopularityItemDic;
    std::map<int, int> StockItemDic;
    std::map<int, int> LivePropDic;
    int RaffleNum = 0;
    int FragmentNum = 0;
    int IslandProp = 0;
    int kickCardNum = 0;
    float towerAddition = 0;
    TokenNum goldNum;
    TokenNum gdpNum;
    bool isUnlockLuckDraw = false;
    float baseIncome = 0;
    std::optional<std::string> PlayerName;  // none until the village is named
    int towerNum = 0;

    JSON_MEMBERS(PlayerData, PorpertyItemDic, SpecialtyItemDic, PopularityItemDic, StockItemDic, LivePropDic, RaffleNum,
                 FragmentNum, IslandProp, kickCardNum, towerAddition, goldNum, gdpNum, isUnlockLuckDraw, baseIncome,
                 PlayerName, towerNum)
};

}  // namespace Game
