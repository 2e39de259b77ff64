/*
 * Runs rewarded videos from request to reward and fetches the ad-switch file. ShowAds fills a
 * single slot with a placement and an action, then ShowRewardAd plays a ready video or loads one
 * first. The SDK answers through the Listener, whose notices carry the request on or end it: a
 * rewarded close runs the action, and failures go through FailPending. _playNow marks a load
 * somebody is waiting for, as opposed to a preload. The switch file takes a separate path, from
 * GetSwitchesState to CheckSwitchState.
 */
#include "player/ads/ads_system.h"

#include "config/config_helper.h"
#include "engine/core/reset.h"
#include "engine/json/json.h"
#include "engine/net/reachability.h"
#include "framework/event_center.h"
#include "framework/game_enter_controller.h"
#include "framework/localization.h"
#include "framework/media/audio_manager.h"
#include "framework/message.h"
#include "framework/my_log.h"
#include "player/ads/sdk_settings.h"
#include "player/net/get_device_info.h"
#include "player/net/http_system.h"
#include "player/net/net_data.h"
#include "player/net/read_reply.h"

namespace Game {

// The SDK's one listener, bound to the first instance that loads a video.
class AdsSystem::Listener : public engine::sdk::RewardedVideoListener {
public:
    explicit Listener(AdsSystem& owner) : owner_(owner) {}
    void OnRewardedVideoLoadSuccess(const std::string&) override { owner_.OnLoaded(); }
    void OnRewardedVideoLoadFail(const std::string&, const std::string&) override { owner_.OnLoadFailed(); }
    void OnRewardedVideoPlayFail(const std::string&, const std::string&) override { owner_.OnPlayFailed(); }
    void OnRewardedVideoClosed(const std::string&, bool isReward) override { owner_.OnClosed(isReward); }
    AdsSystem& owner_;
};

namespace {

// The instance the SDK's one listener is bound to.
AdsSystem* g_listenerOwner = nullptr;

bool Reachable() { return engine::net::Reachability::Current() != engine::net::NetworkReach::NotReachable; }

}  // namespace

AdsSystem::AdsSystem() = default;

// A switch request may outlive this object; its callback holds the same flag and checks it first.
// The SDK must also drop its pointer before listener_ is freed.
AdsSystem::~AdsSystem() {
    *alive_ = false;
    if (g_listenerOwner == this) {
        engine::sdk::RewardedVideo::SetRewardedVideoListener(nullptr);
        g_listenerOwner = nullptr;
    }
}

AdsSystem& AdsSystem::Entry() {
    // Lives until the engine reset; at process exit it is left alone, as the SDK it talks to is.
    static AdsSystem* entry = nullptr;
    if (!entry) {
        entry = new AdsSystem();
        engine::Resets::Register(&entry, [] {
            delete entry;
            entry = nullptr;
        });
        entry->InitSDK();
        entry->LoadRewardAd(false);
    }
    return *entry;
}

const std::string& AdsSystem::PlacementId() { return SdkSettings::Get().rewardPlacementId; }

void AdsSystem::InitSDK() {
    using engine::sdk::RewardedVideo;
    _uuid = GetDeviceInfo::UUID();
    RewardedVideo::SetDebugLog(false);
    // Read before the location request, so the answer is judged by the consent level at start-up.
    const auto consent = RewardedVideo::GetConsentLevel();
    (void)RewardedVideo::IsEUTraffic();
    RewardedVideo::RequestUserLocation([consent](bool inEU) {
        if (inEU && consent == engine::sdk::ConsentLevel::Unknown) RewardedVideo::ShowConsentDialog();
    });
    const auto& settings = SdkSettings::Get();
    RewardedVideo::Init(settings.adsAppId, settings.adsAppKey);
}

void AdsSystem::LoadRewardAd(bool playNow) {
    using engine::sdk::RewardedVideo;
    _playNow = playNow;
    // Only the first instance to load binds; later loads from another instance report to that
    // owner until it is destroyed.
    if (!g_listenerOwner) {
        listener_ = std::make_unique<Listener>(*this);
        g_listenerOwner = this;
        RewardedVideo::SetRewardedVideoListener(listener_.get());
    }
    RewardedVideo::SetCustomData(PlacementId(), {{"placement_custom_key", "placement_custom"}});
    RewardedVideo::LoadRewardedVideo(PlacementId(), {{"UserId", _uuid}});
}

void AdsSystem::ShowAds(AdsType callBackAdsType, std::function<void()> callback) {
    // A newer ad takes the single slot over; the older action can never run.
    _adsType = callBackAdsType;
    rewardCallBack = std::move(callback);
    // Set before ShowRewardAd, since FailPending stays silent without it.
    _pending = true;
    ShowRewardAd();
}

void AdsSystem::ShowRewardAd() {
    if (IsReady()) {
        Mute(true);
        ShowVideo();
    } else if (Reachable()) {
        // OnLoaded sees the flag and comes back to ShowRewardAd.
        LoadRewardAd(true);
    } else {
        Framework::Message::Push(Framework::Localization::Get(kPleaseConnectInternet));
        FailPending();
    }
}

bool AdsSystem::IsReady() const { return engine::sdk::RewardedVideo::IsReady(PlacementId()); }

void AdsSystem::ShowVideo() { engine::sdk::RewardedVideo::Show(PlacementId()); }

const TolvaneConfig::AdvertiseDefine* AdsSystem::GetAdsConfigByAdsInfoType(TolvaneConfig::AdsInfoType infoType) const {
    const auto* tables = TolvaneConfig::ConfigHelper::tableConfig();
    return tables ? tables->GetAdvertiseByid(infoType) : nullptr;
}

// The slot is emptied before the broadcast, so a handler that asks for a new ad does not have it
// wiped here. The first test keeps a second failure notice for the same ad from being broadcast.
void AdsSystem::FailPending() {
    if (!_pending) return;
    _pending = false;
    _playNow = false;
    rewardCallBack = nullptr;
    Framework::EventCenter::Broadcast(Framework::EventMsgType::AdsPlayFailed, _adsType);
}

void AdsSystem::OnLoaded() {
    if (!_playNow) return;
    // Cleared first, because ShowRewardAd sets it again if the video is still not ready and must
    // be loaded once more.
    _playNow = false;
    ShowRewardAd();
}

void AdsSystem::OnLoadFailed() {
    if (!_pending) return;  // a background preload: nobody is waiting for it
    FailPending();
    auto* entry = Framework::GameEnterController::Existing();
    if (entry && entry->IsCanMessagePush) Framework::Message::Push(Framework::Localization::Get(kAdLoadError));
}

void AdsSystem::OnPlayFailed() { FailPending(); }

void AdsSystem::OnClosed(bool isReward) {
    if (isReward && rewardCallBack) {
        // Moved out and the slot cleared before the call; clearing afterwards would wipe an ad the
        // action itself asked for.
        auto reward = std::move(rewardCallBack);
        rewardCallBack = nullptr;
        _pending = false;
        reward();
    } else {
        // Reached on an early close, and also when a rewarded close finds no action stored.
        FailPending();
    }
    if (Reachable()) LoadRewardAd(false);
    // Undoes the mute ShowRewardAd set before the video.
    Mute(false);
}

void AdsSystem::Mute(bool mute) {
    if (auto* audio = Framework::AudioManager::Instance()) audio->MuteSound(mute);
}

std::string AdsSystem::SwitchesUrl() {
    std::string url = HttpSystem::Instance().HostAddress();
    // A host address of "host/api/" becomes "host/" and gives "host/adConfig.json"; no slash is
    // added, so the address has to end in one.
    for (auto at = url.find("/api"); at != std::string::npos; at = url.find("/api")) url.erase(at, 4);
    return url + "adConfig.json";
}

void AdsSystem::GetSwitchesState() {
    if (_fetching) return;  // the reply of the request in flight serves every read
    _fetching = true;
    engine::Jobs::Start(HttpSystem::Instance().AsyncGetByURL(
        SwitchesUrl(), [this, alive = alive_](const std::optional<std::string>& reply) {
            if (!*alive) return;
            // Cleared even when no reply came, so a later read can try again.
            _fetching = false;
            CheckSwitchState(reply);
        }));
}

void AdsSystem::CheckSwitchState(const std::optional<std::string>& requestData) {
    // A failed request leaves the switches from an earlier reply in place.
    if (!requestData) return;
    auto parsed = ReadReply<SwitchData>(*requestData);
    if (!parsed) return;  // "广告开关解析失败"
    _switchData = std::move(*parsed);
}

}  // namespace Game
