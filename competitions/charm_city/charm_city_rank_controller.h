#pragma once
// The arena of the charm-city season: the opponents the server offers, a challenge or a revenge
// (the server decides it and answers the new integral, rank and challenge counts), the duel
// history, and more challenges for a watched video. The challenge counts live in the season's
// cached own data, which a challenge and a refill write. Nothing of the arena is saved.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "competitions/charm_city/charm_city_data.h"
#include "engine/core/node.h"
#include "engine/core/object.h"
#include "engine/render/sprite.h"
#include "framework/base_controller.h"
#include "framework/event_center.h"
#include "player/ads/ads_switch_config.h"

namespace Game {

class UICharmCityRank;

class CharmCityRankModel {
public:
    using Reply = std::optional<std::string>;

    std::vector<CharmCityPlayerData> playerData;
    std::vector<RecordData> recordData;
    std::vector<engine::Handle<engine::Node>> CharmCityPlayers;  // the opponent rows, server order
    bool isChallenge = false;
    std::uint64_t gdp = 0;  // the opponent's, of the last duel
    std::string selfName;
    CharmCityPlayerData cacheTargetPKData;
    PKData cacheSelfPKData;
    int revengeAvatar = 0, revengeID = 0;
    std::string revengeName;
    // A revenge asked and not answered yet: its opponent is the one above.
    bool revengeAwaited = false;
    bool isFirstInitLoopListView = true;

    void PlayerDataRespond(const Reply& reply);
    void PKRespond(const Reply& reply);
    void RevengeRespond(const Reply& reply);
    void PKRecordRespond(const Reply& reply);
    void AddChallengeNumRespond(const Reply& reply);
    void GetChallengeNumRespond(const Reply& reply);

    void SetPlayerData();
    void GetPKPlayerData();
    void SetRecordData();

private:
    // The duel's outcome as both challenge and revenge show it.
    void TakeDuel(const PKData& data);
};

class CharmCityRankController : public Framework::BaseController<CharmCityRankController> {
public:
    void Init();

    std::unique_ptr<CharmCityRankModel> rankModel;
    engine::Handle<UICharmCityRank> uiCharmCityRank;
    BannerAdIns bannerAd;

    void PlayerDataRequest();
    void PKRequest(CharmCityPlayerData target);
    void RevengeRequest(int id);
    void PKRecordRequest();
    void AddChallengeNumRequest();
    void GetChallengeNumRequest();

    void SetPKChallengePlayerData(std::uint64_t gdp, int avatar);
    void SetRevengeData(std::uint64_t gdp, int avatar);
    // A revenge waits for its reply or its versus plays: a second one would take over its
    // opponent and its result panel, so it waits until the first's result is out.
    bool DuelUnderWay() const;
    void PKEnd();
    void GetSuccessRewards();
    void GetFailureRewards();

private:
    void ShowResult(bool victory);
    Framework::ListenerScope listeners_;
};

}  // namespace Game
