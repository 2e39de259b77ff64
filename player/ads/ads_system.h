#pragma once
// The single gate to the rewarded-video SDK. A feature hands ShowAds a placement and a reward
// action; the action runs once when the player has watched the video to the end. Any failure of
// the pending ad (not ready and no network, load failed, play failed, closed early) reaches the
// feature only as the AdsPlayFailed event with its placement, and drops the pending ad. Failures
// of background preloads, with no ad pending, are not broadcast.
//
// Two instances exist: the game-entry one (Entry()), through which features show ads and which
// initialises the SDK and keeps one video preloaded; and the system registry's one, created by
// class name, which serves the ad-switch reads (AdsSwitchConfig).
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "config/records_services.h"
#include "engine/sdk/rewarded_video.h"
#include "player/ads/ads_switch_config.h"
#include "player/ads/ads_type.h"

namespace Game {

class AdsSystem {
public:
    AdsSystem();
    ~AdsSystem();
    AdsSystem(const AdsSystem&) = delete;
    AdsSystem& operator=(const AdsSystem&) = delete;

    // The game-entry object's ad component: made on first use, which initialises the SDK and
    // preloads one video (as the game-entry object does when it is created).
    static AdsSystem& Entry();

    void InitSDK();
    void LoadRewardAd(bool playNow);
    void ShowAds(AdsType callBackAdsType, std::function<void()> callback);
    void ShowRewardAd();
    bool IsReady() const;
    void ShowVideo();

    const TolvaneConfig::AdvertiseDefine* GetAdsConfigByAdsInfoType(TolvaneConfig::AdsInfoType infoType) const;

    // Fetches the ad-switch file (one request at a time); CheckSwitchState is its reply.
    void GetSwitchesState();
    void CheckSwitchState(const std::optional<std::string>& requestData);
    // The switch-file address: the host address with every "/api" removed, + "adConfig.json".
    static std::string SwitchesUrl();

    const std::optional<SwitchData>& switchData() const { return _switchData; }
    AdsType adsType() const { return _adsType; }
    bool HasPendingAd() const { return _pending; }
    bool PlayNow() const { return _playNow; }
    const std::string& uuid() const { return _uuid; }

    // Listener notices, on the main thread.
    void OnLoaded();
    void OnLoadFailed();
    void OnPlayFailed();
    void OnClosed(bool isReward);

    static constexpr const char* kPleaseConnectInternet = "PleaseConnectInternet";
    static constexpr const char* kAdLoadError = "AdLoadError";

private:
    // The pending ad failed: the feature hears it once, and nothing of that ad can run later.
    void FailPending();
    static void Mute(bool mute);
    static const std::string& PlacementId();

    class Listener;
    std::unique_ptr<Listener> listener_;
    std::string _uuid;
    std::function<void()> rewardCallBack;
    AdsType _adsType = static_cast<AdsType>(0);
    bool _playNow = false;
    bool _pending = false;
    bool _fetching = false;
    std::optional<SwitchData> _switchData;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace Game
