#pragma once
// The ids and keys of the outside SDKs, read from the content setting "Settings/sdk.json":
//   {"rewardedVideo": {"appId": "...", "appKey": "...", "placementId": "..."},
//    "analytics": {"appKey": "...", "channelId": "..."}, "crashReport": {"appId": "..."}}
// Missing members stay empty (the SDK stand-ins then refuse to start and log why).
#include <string>

namespace Game {

struct SdkSettings {
    static constexpr const char* kPath = "Settings/sdk.json";

    std::string adsAppId;
    std::string adsAppKey;
    std::string rewardPlacementId;
    std::string analyticsAppKey;
    std::string analyticsChannelId;
    std::string crashReportAppId;

    // Read once from the content root, then kept (dropped by the engine reset).
    static const SdkSettings& Get();
};

}  // namespace Game
