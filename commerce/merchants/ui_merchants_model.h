#pragma once
// The merchants' state: the enterprises owned (oldest first), the day's speed-up videos, the
// configuration row, the candidate enterprise offered in the pop-up with its redraw timer, the
// ids a building upgrade added (marked once in the pop-up) and the two red dots (settleable
// enterprises, room for another auction). Saved as "MerchantsModel": the enterprises and the
// day's speed-ups only.
#include <memory>
#include <string>
#include <vector>

#include "commerce/merchants/enterprise.h"
#include "config/records_services.h"
#include "config/records_shared.h"
#include "framework/event_center.h"
#include "framework/timer.h"

namespace Game {

// The charm whose progress is the auctions won and whose bonus multiplies a settlement.
inline constexpr int kEnterpriseRune = 4;

struct MerchantsSave {
    std::vector<EnterpriseSave> enterpriseList;
    int acceleratedAdsNum = 0;
    JSON_MEMBERS(MerchantsSave, enterpriseList, acceleratedAdsNum)
};

class UIMerchantsModel {
public:
    static constexpr const char* kSaveKey = "MerchantsModel";

    // Reads the configuration and starts empty with the full daily count.
    UIMerchantsModel();
    void FromSave(const MerchantsSave& saved);
    MerchantsSave ToSave() const;

    const TolvaneConfig::GeneralDefine* merchantDefine = nullptr;
    int refreshEntTime = 0;
    int endTime = 0;
    int adsRefreshEntCutDownTime = 0;
    float singleBidRatio = 0;
    float taxes = 0;
    TolvaneConfig::RangeFloatValue auctionInterval;
    int acceleratedAdsNumConfig = 0;
    int accelerateTime = 0;
    std::vector<std::unique_ptr<Enterprise>> enterpriseList;
    int acceleratedAdsNum = 0;
    std::vector<int> cacheEntIDList;
    std::vector<int> updateEntIDList;
    std::shared_ptr<Framework::Timer> refreshEntTimer;
    Framework::TimerScope timers_;  // ends the timers above with this object: their callbacks reach into it
    std::string _settlePath, _auctionPath;
    std::vector<int> randomEnterList;
    int randomEntId = -1;
    int _timeUpdate = 0;

    // Red dots.
    void CheckSettleDot();
    void CheckAuctionAvailableDot();
    void CheckDot();

    bool IsHaveEnterprise(int entId) const;
    Enterprise* GetEnterpriseByID(int entId) const;
    // The current building level's enterprise ids (table order).
    std::vector<int> BuildingEnterpriseIds() const;
    bool IsCanInvestment() const;
    void RandomEnterprise();
    void AdsRefreshEnterprise();
    int GetRandomEntID();
    // The looped candidate draw; `onDraw` runs after each draw, `onTick` with the seconds left.
    void StartTimer();
    void ResetRandomEntTimer();
    void AdsRefreshEntTimer();

    void AddEnterprise(int entId, const TokenNum& cost);
    // Pays the settlement (times the enterprise charm's bonus for a gain; a loss takes gold, never
    // below 0) and removes the enterprise, freeing its supervisor. False when not owned.
    bool RemoveEnterprise(int entId);
    void SetSuperVisor(int entId, int spvsrId);
    void RemoveSupervisor(int entId);

    // A speed-up video watched: one daily count less.
    void AccelerateNumberOfAdsConsumed();
    void RefreshNextDayAdsNum() { acceleratedAdsNum = acceleratedAdsNumConfig; }

    void InitCacheEntIdList();
    void UpdateEntIDList();
    void ResetUpdateEntIDList() { updateEntIDList.clear(); }

    // The start-up catch-up of the seconds spent offline.
    void LoadAllEnterpriseInfo(int offlineSeconds);

private:
    void OnRefreshEntComplete();
    Framework::ListenerScope listeners_;
};

}  // namespace Game
