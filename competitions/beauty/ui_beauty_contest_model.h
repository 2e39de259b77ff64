#pragma once
// The state of the beauty contest and the rules that change it: the configuration rows, the
// day's attempts, a copy of the player's beauty and the simulated rivals with their popularity,
// the bar values the match window draws, the rivals' weight tables, the final rank and the
// rewards. Built once by the contest controller; it writes nothing to the save store.
//
// The player's contest popularity is one value: the copied beauty's popularity times her skin
// factor, taken at the contest start. The bars, the additions, the cap, the rank and the result
// all use it.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "config/records_competitions.h"
#include "config/records_services.h"
#include "config/records_shared.h"
#include "framework/base_model.h"
#include "framework/event_center.h"
#include "player/token_num.h"
#include "supervisors/supervisor.h"

namespace Framework {
class Timer;
}

namespace Game {

class BeautyAI;

// Key to weight; a draw gives a key with probability weight / total.
using WeightTable = std::map<int, int>;

// The source of a popularity gain. A shot's takings count as a present.
enum class PopType { Call = 0, Ads = 1, Present = 2 };

class UIBeautyContestModel : public Framework::BaseModel {
public:
    // The first contest reward of a device, whatever the rank and stage.
    static constexpr int kFirstRewardItem = 2001;
    static constexpr int kFirstRewardNumber = 7;
    static constexpr const char* kFirstRewardFlag = "BCFirstTimeReward";

    UIBeautyContestModel();
    void SetModelToControl() override {}

    int leftTimeLimit = 0;
    int ContestTimeLeft = 0;
    int adsTimeLeft = 0;
    std::vector<std::shared_ptr<Supervisor>> AIBeautyList;
    Supervisor player;
    int adsAddition = 0;
    int cheerAddition = 0;
    TolvaneConfig::RangeIntValue popularity{};
    int slider = 0;
    std::vector<int> AISliders;
    int preSlider = 0;
    std::vector<int> AIPreSliders;
    int rank = 0;
    WeightTable actionWeights, typeWeights;
    std::vector<WeightTable> actionWeightList, typeWeightList;
    std::shared_ptr<Framework::Timer> nextDayTimer;
    bool isCoolDown = false;
    std::vector<TolvaneConfig::RewardItem> RewardList;
    const TolvaneConfig::PieceCollectionDefine* PieceCollectionCfg = nullptr;
    std::vector<const TolvaneConfig::LinesDefine*> linesResult, linesNormal, linesAds, linesGift, linesSupport;
    std::string _fullPath;
    TokenNum GDP;

    void Init();
    void LoadConfig();
    void GetBeautyContestDatas();

    int GetCheerAddition(int stage) const;
    TolvaneConfig::RangeIntValue GetPopularity(int stage) const;
    int GetContestTime(int stage) const;
    int GetAdsCount() const;
    float GetStrikeInterval() const;
    // -1 when the Present table is empty.
    int GetRandomPresentID() const;
    int GetPresentValue(int presentID) const;
    const std::vector<TolvaneConfig::PresentDefine>& PresentCfgList() const;
    // int(Max x 0.85): the rivals' popularity never goes beyond it.
    int GetAIPopularityMax() const { return static_cast<int>(static_cast<float>(popularity.Max) * 0.85f); }

    void GetAIActionWeights(int stage);
    void GetActionTypeWeights(int stage);
    // The table at that position; nullptr (logged) when the list is empty.
    const WeightTable* GetOneActionWeight(int index) const;
    const WeightTable* GetOneTypeWeight(int index) const;

    // Rivals: unlocked roster supervisors without a hidden mission, the player's beauty left out.
    std::vector<int> GetAvailableKeys(int gameBeautyID) const;
    // A rival of a level drawn up to `topLevel` (any level when 0).
    std::shared_ptr<Supervisor> GetAIBeautyByIndex(int id, int topLevel = 0) const;
    // As many distinct rivals as there are slots (fewer when the roster runs out); slot i gets
    // rival i, the slots after the last rival get none.
    void GetRandomBeauties(int gameBeautyID, const std::vector<BeautyAI*>& slots, int rivalTopLevel = 0);
    // False when the roster has no such beauty.
    bool GetPlayer(int gameBeautyID);

    void AddPlayerPop(PopType type, int value = 0);
    void AddAIPop(Supervisor* spvsr, PopType type, int value = 0);
    void SetAIPreSlider(const Supervisor* spvsr);
    // `power` is the signed change (negative for a hit); answers the amount taken.
    int MinusAIPopularity(Supervisor* spvsr, int power);
    int GetRank();

    void GetRewardListByRank(int stage);
    // A piece of the current collection whose supervisor can still take pieces; -1 when none.
    int GetPieceIndexForBeauty();
    std::vector<int> GetPieceListByStage(int stage) const;

    void CheckDot();

private:
    int Addition(PopType type, int value) const;
    const TolvaneConfig::ContestRewardDefine* RewardRow(int rank, int stage) const;
    Framework::ListenerScope listeners_;
};

// A uniformly drawn line of the list ("" when it is empty).
std::string RandomLine(const std::vector<const TolvaneConfig::LinesDefine*>& lines);
// A draw from the table by the shared (seeded) random source; 0 for an empty table.
int DrawWeight(const WeightTable& table);

}  // namespace Game
