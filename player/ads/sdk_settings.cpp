/*
 * Reads the SDK ids and keys from one JSON file under the content root and keeps them in a single
 * object shared by later calls. The first Get loads the file, and the engine reset drops the
 * object. A file that can't be read, or whose root is no object, logs an error and leaves the
 * fields empty; that empty result is kept as well.
 */
#include "player/ads/sdk_settings.h"

#include <memory>
#include <nlohmann/json.hpp>

#include "engine/core/paths.h"
#include "engine/core/reset.h"
#include "engine/io/file.h"
#include "engine/json/json.h"
#include "framework/my_log.h"

namespace Game {
namespace {

// Tests each level before reading it, so an absent group, a group that is no object or a value
// that is no string gives an empty string instead of a JSON exception.
std::string Member(const nlohmann::json& root, const char* group, const char* name) {
    auto g = root.find(group);
    if (g == root.end() || !g->is_object()) return {};
    auto m = g->find(name);
    return m != g->end() && m->is_string() ? m->get<std::string>() : std::string{};
}

SdkSettings Load() {
    SdkSettings s;
    const auto path = std::filesystem::path(engine::Paths::ContentRoot()) / SdkSettings::kPath;
    auto text = engine::file::ReadAll(path);
    auto root = text ? engine::json::ParsePlain(*text) : nlohmann::json();
    if (!root.is_object()) {
        Framework::MyLog::LogError(std::string("SDK设置读取失败 ") + SdkSettings::kPath);
        return s;
    }
    s.adsAppId = Member(root, "rewardedVideo", "appId");
    s.adsAppKey = Member(root, "rewardedVideo", "appKey");
    s.rewardPlacementId = Member(root, "rewardedVideo", "placementId");
    s.analyticsAppKey = Member(root, "analytics", "appKey");
    s.analyticsChannelId = Member(root, "analytics", "channelId");
    s.crashReportAppId = Member(root, "crashReport", "appId");
    return s;
}

}  // namespace

const SdkSettings& SdkSettings::Get() {
    static std::unique_ptr<SdkSettings> settings;
    if (!settings) {
        settings = std::make_unique<SdkSettings>(Load());
        // After a reset the next Get loads the file and registers again, so a reference from Get
        // must not be held across a reset.
        engine::Resets::Register(&settings, [] { settings.reset(); });
    }
    return *settings;
}

}  // namespace Game
