#pragma once
// One collectible supervisor as the game keeps it ("SupervisorsData"): its pieces and level, where
// it works, its skins and the bonuses of its level, which the worn skin multiplies.
#include <map>
#include <string>

#include "engine/json/json_members.h"

namespace Game {

class Supervisor {
public:
    // Piece ads left today as the server last reported (SuperAdsEndMark when more than allowed
    // were used).
    int AdsNum = 0;
    std::map<int, bool> skins;        // skin id -> owned
    std::map<int, bool> skinChanged;  // skin id -> worn at least once; the default skin has none
    int BuildingTypeID = -1;          // the product building it works in; -1 none
    int EnterpriseID = -1;            // the enterprise it works in; -1 none (both may be set)
    int ID = 0;
    int Level = 0;  // 0: not owned
    std::string Name;
    int PieceID = 0;
    int PieceMax = 0;  // pieces the next level costs
    int PieceNum = 0;  // pieces gathered toward it; -1 at the top level
    int RankSequence = 0;
    bool CanUpgrade = false;
    bool Unlocked = false;  // shown in the roster
    int CurSkinId = 0;

    // Rebuilt from the tables, never saved.
    std::string Rank;
    int popularity = 0;
    int property = 0;  // bonus percent of the worn skin
    float eComRisk = 0, gdpAddition = 0, productAddition = 0, enterpriseAddition = 0;

    bool Owned() const { return Level > 0; }
    // 1 + property / 100 while the worn skin gives a bonus, else 1.
    float GetProperty() const { return property > 0 ? 1.0f + static_cast<float>(property) / 100.0f : 1.0f; }
    float EComRisk() const { return eComRisk * GetProperty(); }
    float GdpAddition() const { return gdpAddition * GetProperty(); }
    float ProductAddition() const { return productAddition * GetProperty(); }
    float EnterpriseAddition() const { return enterpriseAddition * GetProperty(); }
    int Popularity() const { return popularity; }

    // Sorting ascending by this puts the highest RankSequence first.
    int CompareTo(const Supervisor& other) const {
        if (RankSequence == other.RankSequence) return 0;
        return RankSequence > other.RankSequence ? -1 : 1;
    }
    Supervisor Clone() const { return *this; }

    JSON_MEMBERS(Supervisor, AdsNum, skins, skinChanged, BuildingTypeID, EnterpriseID, ID, Level, Name, PieceID,
                 PieceMax, PieceNum, RankSequence, CanUpgrade, Unlocked, CurSkinId)
};

// The roster, by supervisor id.
struct SupervisorData {
    std::map<int, Supervisor> spvsrDic;

    JSON_MEMBERS(SupervisorData, spvsrDic)
};

}  // namespace Game
