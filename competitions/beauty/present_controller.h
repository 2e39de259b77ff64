#pragma once
// Presents in a contest match: the player's popularity items with their counts and the
// popularity one piece adds. Giving one spends a piece, adds its value to the player's
// popularity, shows the gift on the match window and closes the list. A kind the player holds
// none of is listed with a cell that cannot be chosen, so no gift ever drives a count below 0.
#include <map>
#include <memory>
#include <vector>

#include "config/records_competitions.h"
#include "config/records_shared.h"
#include "engine/core/object.h"
#include "framework/base_controller.h"
#include "framework/event_center.h"

namespace Game {

class UIPresentView;

class UIPresentModel {
public:
    UIPresentModel();
    std::vector<TolvaneConfig::PresentDefine> PresentCfgList;
    std::map<int, int> popItemsDic;
    std::vector<TolvaneConfig::RewardItem> popItems;

    // The player's holdings, with a 0 entry (kept in the player record) for every present lacking.
    void LoadData();
    void GetUIPresentItems();
    int ValueOf(int presentID) const;

private:
    Framework::ListenerScope listeners_;
};

class PresentController : public Framework::BaseController<PresentController> {
public:
    std::unique_ptr<UIPresentModel> presentModel;
    engine::Handle<UIPresentView> presentView;

    // Once per run, when the entry window is first made.
    void Init();
    void RefreshGift();
    void ShowPresents();
    // False (with the toast "GiftLacked") when no piece is left.
    bool GetGift(int presentID);
    void AddPopularityToBeauty(int presentID);
    void GetGiftReward(int id);
    void RefreshRewardItem(int presentID);
};

}  // namespace Game
