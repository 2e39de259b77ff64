#pragma once
// The statistics facade every feature calls around ads, module activations and new-player guide
// steps. Those three are posted to the game server (fire-and-forget); the other hooks are kept
// for the features to call and send nothing.
#include <string>
#include <vector>

#include "config/records_services.h"
#include "config/records_shared.h"

namespace Game {

enum class SDKAdsEvent { Begin = 0, End = 1 };

class SDKTool {
public:
    // Posts the ad id of the SDKAdsFunctionEvent row of `targetID`; nothing without a row or id.
    static void OnAdsClickedEvent(SDKAdsEvent adsEvent, int targetID);
    static void OnAdsModuleActived(TolvaneConfig::FucntionModuleType moduleType);
    // Ids 1 to 3 are the fixed start-up steps; module 1 posts every time, others once per
    // installation (the tutorial's step record).
    static void OnNewUserGuideEvent(int eventTargetId, const std::string& eventTargetName);

    // Hooks that emit nothing.
    static void OnRoleLevelUp(int, int, int, int, int, int) {}
    static void OnFunctionClicked(int, const std::string& = {}, const std::string& = {}) {}
    static void OnPropOutPutEvent(const std::string&, const std::vector<TolvaneConfig::RewardItem>&) {}
    static void OnPropConsumeEvent(int, const std::string&) {}
    static void OnCurrencyOutPutEvent(const std::string&, const std::string&,
                                      const std::vector<TolvaneConfig::RewardItem>&) {}
    static void OnCurrencyOutPutEvent(const std::string&, const std::string&, const std::string&, int) {}
    static void OnCurrencyConsumeEvent(const std::string&, const std::string&, const std::string&, const std::string&,
                                       int, const std::string&, const std::string&) {}

    static int eventTargetId();
};

// The two SDK start-ups of the game scene: analytics (app key, channel, log switch in debug
// builds, sign-in with the device id) and crash reports (app id, unhandled-exception handler
// writing into the run's log file).
void AnalyticsInit();
void CrashReportInit(const std::string& logFilePath);

}  // namespace Game
