#pragma once
// One enterprise of the merchants: won at auction, it produces gold every second for its
// production time (faster with a supervisor), can be sped up by a video, and is then settled:
// the gold it produced minus the price paid.
#include <memory>
#include <string>

#include "config/records_supervisors.h"
#include "engine/json/json_members.h"
#include "engine/render/sprite.h"
#include "framework/event_center.h"
#include "framework/timer.h"
#include "player/token_num.h"

namespace Game {

// The saved members of an enterprise ("MerchantsModel" keeps a list of them).
struct EnterpriseSave {
    int entId = 0;
    int time = 0;
    int supId = -1;
    TokenNum cost;
    TokenNum createGoldToken;
    JSON_MEMBERS(EnterpriseSave, entId, time, supId, cost, createGoldToken)
};

class Enterprise {
public:
    int entId = 0;
    int time = 0;    // production seconds left
    int supId = -1;  // 0 or less: no supervisor
    TokenNum cost;
    TokenNum createGoldToken;
    TokenNum settlementToken;
    std::string entName;
    const engine::Sprite* entSprite = nullptr;
    const engine::Sprite* lvSprite = nullptr;
    std::string outPutDes;
    std::string createTime;  // whole hours of production, as text
    const TolvaneConfig::MerchantEnterpriseDefine* enterpriseDefine = nullptr;
    std::shared_ptr<Framework::Timer> timer;
    Framework::TimerScope timers_;  // ends the timers above with this object: their callbacks reach into it
    TokenNum goldBaseOutToken;
    TokenNum goldCoinCache;
    float goldOutImpactFactor = 1;
    bool IsSettle = false;
    TokenNum totalRevenue;
    TokenNum cacheAcceleratedGold;

    Enterprise(const Enterprise&) = delete;
    Enterprise& operator=(const Enterprise&) = delete;
    ~Enterprise();

    // For display only (pop-up, list cells, the auction windows): row, name and pictures.
    static std::unique_ptr<Enterprise> Display(int entId);
    // A newly won enterprise: production starts now.
    static std::unique_ptr<Enterprise> Owned(int entId, const TokenNum& cost);
    // A saved one: call LoadDataInit once the village and the supervisors are loaded.
    static std::unique_ptr<Enterprise> Loaded(const EnterpriseSave& saved);
    EnterpriseSave ToSave() const { return {entId, time, supId, cost, createGoldToken}; }

    // Row, pictures, base output, factor and total revenue, then the production timer.
    void LoadDataInit();
    void InitInfo();
    void LoadSprite();
    void RegisterTimer();
    void CalculateTotalRevenue();
    TokenNum GetCurrentOutGold() const { return goldBaseOutToken * goldOutImpactFactor; }
    // The gold of `seconds` at the current output.
    TokenNum OutputOf(int seconds) const { return GetCurrentOutGold() * seconds; }
    void ChangeImpactFactor();
    void CalculateRelatedBenefits() { settlementToken = createGoldToken - cost; }
    void CalcAdsEarnings() { settlementToken = TokenNum("0"); }
    // Skips up to `seconds` of production: their gold is added at once.
    void AccelerateTime(int seconds);
    void SetSupervisor(int spvsrId);
    void RemoveSupervisor();
    // Hourly gold of the row: total revenue over the whole hours of production (0 hours: 0).
    TokenNum HourlyOutput();
    // Seconds left of the production timer, rounded up.
    int RemainingSeconds() const;

private:
    Enterprise() = default;
    void AddListeners();
    void OnTick();
    void OnComplete();
    void OnSupervisorChanged(int spvsrId);
    void OnIncomeChange() { ChangeImpactFactor(); }
    Framework::ListenerScope listeners_;
};

}  // namespace Game
