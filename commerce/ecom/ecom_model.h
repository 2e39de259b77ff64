#pragma once
#include <functional>
// The rules of the e-commerce building: up to six offers drawn from the specialties of the owned
// product buildings (some marked up or down once the building is high enough), the random market
// that moves the selling prices of the stock and writes the market text, the warehouse with its
// capacity and the timed capacity bonus of a video, and the lives left, which the game server
// keeps, with the countdown to the next one and the cooldown after a refill by video.
//
// The warehouse is the player's stock itself: bought and granted units are one entry per
// specialty, counted against the capacity and priced by the market alike.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "config/records_shared.h"
#include "config/records_supervisors.h"
#include "engine/core/task.h"
#include "framework/base_model.h"
#include "framework/event_center.h"
#include "framework/timer.h"
#include "player/specialty.h"

namespace Game {

class EcomModel : public Framework::BaseModel {
public:
    static constexpr int LiveRandomSpecNum = 6;

    EcomModel();
    ~EcomModel() override;
    EcomModel(const EcomModel&) = delete;
    EcomModel& operator=(const EcomModel&) = delete;
    void SetModelToControl() override {}

    const TolvaneConfig::GeneralDefine* EcomGeneralDefine() const { return general_; }
    std::vector<const TolvaneConfig::MarketQuotationDefine*> specMqDefines;    // discount rows
    std::vector<const TolvaneConfig::MarketQuotationDefine*> marketMqDedines;  // market rows
    std::string specColor_Name;
    int specRefreshTime = 0;
    int adsRestoreRefreshTime = 0;
    float marketProbability = 0;
    TolvaneConfig::RangeIntValue marketSpecNum;
    double liftFactor = 1;

    // The current quotation in draw order: specialty item id -> market row.
    std::vector<std::pair<int, const TolvaneConfig::MarketQuotationDefine*>> MarketSpecDic;
    std::vector<int> RandomSpecialtyList;  // the offer pool
    std::vector<Specialty> specialties;    // the offers on show, at most six
    std::string marketText;

    float adsLiftFactor_Live = 0;  // capacity added by the video
    int adsLiftTime = 0;           // seconds the bonus lasts
    float adsLive = 0;             // success-rate bonus of the in-live video
    int LiveTimes = 0;
    bool isAdsTimerDone = true;
    int _liveNumLeftTime = 0;
    int liveReplies = 0;    // count replies heard, good or not
    std::string _fullPath;  // red dot of the lives left
    std::shared_ptr<Framework::Timer> refreshTimer, refreshAdsTimer, liftTimer, ResumeLiveNumTimer;
    Framework::TimerScope timers_;  // ends the timers above with this object: their callbacks reach into it
    std::string EComLiveRemainingTimesHttpAddress();

    // Warehouse.
    std::map<int, Specialty>& SpecilatyDic();
    int whCapacity();  // used units
    int GetCurWhTotalCapacity();
    int GetCurWhBalance();
    int GetAddWhCapacity() const;
    int GetCurLiftTime() const;
    // Buys `count` units of an offer: checks free room and gold first, then spends and stores in
    // one step; a refusal is toasted and changes nothing.
    bool Purchase(const Specialty& offer, int count);
    void ResetWhSpec();
    TokenNum CaculatePrice(const Specialty& spec) const;
    const TolvaneConfig::MarketQuotationDefine* GetMqDefine(TolvaneConfig::DiscountType type) const;
    const TolvaneConfig::MarketQuotationDefine* GetMqDefine(TolvaneConfig::MarketType type) const;

    // Offers and market.
    void ResetRandomSpecList();
    void StartSpecRefreshTimer();
    void ResetSpecRefreshTimer();
    // One market cycle of `seconds`; its end redraws the offers and starts the next full one.
    void StartRefreshCycle(float seconds);
    void RandomSpec(bool isOpen, bool isAd);
    void RandomMarketQuotation(bool isAd);
    bool GetCurMarketResult() const { return !MarketSpecDic.empty(); }
    const TolvaneConfig::MarketQuotationDefine* QuotationOf(int specialtyId) const;

    // Capacity bonus and refill cooldown, kept in the clock's ad-buff store.
    void StartLiftTimer(int time);
    void RefreshWhTime();
    void ResumeAdsRestoreTime(int time);
    void RefreshAdsRestoreTime();

    // Lives left, as the server says.
    void GetLiveTimes();
    void UpdateLiveTimes(const std::optional<std::string>& text);
    // false: a live starts (one is spent); true: the refill video was watched.
    void RefreshLiveTimes(bool isAdd);
    // Spends one live on the server; `done` hears whether it was granted (code 1).
    void SpendLive(std::function<void(bool)> done);
    void LiveTimesAdsCallBack(const std::optional<std::string>& text);
    void UpdateLiveTimesAds(const std::optional<std::string>& text);

private:
    void LoadConfig();
    void RefreshWhSpecTag();
    void SplicingMarketDisplay();
    void OnCompleteLift();
    void OnAdsRestoreComplete();
    void CheckDot();
    // Steps 1 to 4 of a count reply; true when it was a good reply (code 1 with data).
    bool ApplyLiveTimes(const std::optional<std::string>& text);
    engine::Task StartLiveNumTimer();
    static int Ceil(float seconds);

    const TolvaneConfig::GeneralDefine* general_ = nullptr;
    std::string liveAddress_;
    Framework::ListenerScope listeners_;
    engine::TaskRef liveNumJob_;
};

}  // namespace Game
