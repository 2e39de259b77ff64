/*
 * Turns game events into posts to the server: a hook finds the number that stands for its event,
 * takes a base address from the config tables and posts the address with the number appended. An
 * event without a config row or address sends nothing. The addresses found and the last ad id
 * share one cache, which the engine reset drops. Two further functions start analytics and crash
 * reporting from SdkSettings.
 */
#include "player/ads/sdk_tool.h"

#include <memory>

#include "config/config_helper.h"
#include "engine/core/reset.h"
#include "engine/sdk/analytics.h"
#include "engine/sdk/crash_report.h"
#include "framework/my_log.h"
#include "player/ads/sdk_settings.h"
#include "player/net/get_device_info.h"
#include "player/net/http_system.h"
#include "player/service_hooks.h"
#include "player/tutorial/tutorial_reports.h"

namespace Game {
namespace {

using TolvaneConfig::RequestType;

// The three relative addresses, looked up on first use and kept for the run.
struct Cache {
    std::string guideURL, adsURL, moduleURL;
    int eventTargetId = 0;
};
Cache& C() {
    static std::unique_ptr<Cache> cache;
    if (!cache) {
        cache = std::make_unique<Cache>();
        engine::Resets::Register(&cache, [] { cache.reset(); });
    }
    return *cache;
}

// An empty slot means "not found yet", so a lookup made without tables or without a row is tried
// again on the next call. The slot is a field of the cache, passed by reference, so a found
// address stays there.
const std::string& Address(std::string& slot, RequestType type) {
    if (slot.empty()) {
        const auto* tables = TolvaneConfig::ConfigHelper::tableConfig();
        if (const auto* row = tables ? tables->GetHttpRequestCfgByrequestType(type) : nullptr) slot = row->address;
    }
    return slot;
}

// The id is appended with no separator, so the configured address must end right where the number
// belongs: one ending in "id=" with id 5 ends in "id=5".
void PostTo(const std::string& base, int id) {
    if (base.empty()) return;
    HttpSystem::Instance().Post(base + std::to_string(id));
}

}  // namespace

int SDKTool::eventTargetId() { return C().eventTargetId; }

// Begin or End doesn't change the post; only the target id selects the row. The stored
// eventTargetId is overwritten on each call, with 0 when there is no row.
void SDKTool::OnAdsClickedEvent(SDKAdsEvent, int targetID) {
    const auto* tables = TolvaneConfig::ConfigHelper::tableConfig();
    const auto* row = tables ? tables->GetSDKAdsFunctionEventByeventTargetID(targetID) : nullptr;
    auto& c = C();
    c.eventTargetId = row ? row->adsID : 0;
    if (c.eventTargetId == 0) return;
    PostTo(Address(c.adsURL, RequestType::AdsStatistics), c.eventTargetId);
}

void SDKTool::OnAdsModuleActived(TolvaneConfig::FucntionModuleType moduleType) {
    auto& c = C();
    PostTo(Address(c.moduleURL, RequestType::ModuleStatistics), static_cast<int>(moduleType));
}

void SDKTool::OnNewUserGuideEvent(int eventTargetId, const std::string&) {
    int moduleID = eventTargetId;
    // Ids below 4 have no row lookup and serve as module ids themselves; from 4 up the tutorial
    // row supplies the module. Modules 0 and -1 post nothing.
    if (eventTargetId >= 4) {
        const auto* tables = TolvaneConfig::ConfigHelper::tableConfig();
        const auto* row = tables ? tables->GetTutorialConfigByID(eventTargetId) : nullptr;
        if (!row) return;
        moduleID = row->moduleID;
    }
    if (moduleID == -1 || moduleID == 0) return;
    auto& c = C();
    const std::string& url = Address(c.guideURL, RequestType::GuideStatistics);
    // Leaves before the step record is read or written, which is why module 1 posts each time.
    if (moduleID == 1) {
        PostTo(url, 1);
        return;
    }
    // The record is asked by step id, not by module, so two different steps of one module both
    // post.
    if (TutorialReports::StepRecorded(eventTargetId)) return;
    PostTo(url, moduleID);
    TutorialReports::RecordStep(eventTargetId, moduleID);
}

void AnalyticsInit() {
    const auto& s = SdkSettings::Get();
    engine::sdk::Analytics::Start(s.analyticsAppKey, s.analyticsChannelId);
#ifdef NDEBUG
    engine::sdk::Analytics::SetLogEnabled(false);
#else
    engine::sdk::Analytics::SetLogEnabled(true);
#endif
    engine::sdk::Analytics::ProfileSignIn(GetDeviceInfo::UUID());
}

void CrashReportInit(const std::string& logFilePath) {
    engine::sdk::CrashReport::Init(SdkSettings::Get().crashReportAppId);
    engine::sdk::CrashReport::SetLogFile(logFilePath);
    engine::sdk::CrashReport::EnableUnhandledExceptionHandler();
}

}  // namespace Game
