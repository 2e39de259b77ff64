#include "server/server_settings.h"

#include <nlohmann/json.hpp>

#include "engine/io/file.h"

namespace GameServer {

namespace {

nlohmann::json ToJson(const ServerSettings& s) {
    nlohmann::json allowances = nlohmann::json::object();
    for (auto [index, uses] : s.dailyAllowances) allowances[std::to_string(index)] = uses;
    nlohmann::json j = {{"host", s.host},
                        {"port", s.port},
                        {"adSwitches", s.adSwitches},
                        {"utcOffsetMinutes", nullptr},
                        {"dailyAllowances", allowances},
                        {"pieceAdsPerDay", s.pieceAdsPerDay},
                        {"livesPerDay", s.livesPerDay},
                        {"liveRefillsPerDay", s.liveRefillsPerDay},
                        {"sensitiveWords", s.sensitiveWords},
                        {"sensitiveWordMessage", s.sensitiveWordMessage},
                        {"cipherKeyFile", s.cipherKeyFile}};
    if (s.utcOffsetMinutes) j["utcOffsetMinutes"] = *s.utcOffsetMinutes;
    j["charmCity"] = ToJson(s.charmCity);
    return j;
}

ServerSettings FromJson(const nlohmann::json& j) {
    ServerSettings s;
    if (j.contains("host")) s.host = j.at("host").get<std::string>();
    if (j.contains("port")) s.port = j.at("port").get<int>();
    if (j.contains("adSwitches")) s.adSwitches = j.at("adSwitches").get<std::map<std::string, double>>();
    if (j.contains("utcOffsetMinutes") && !j.at("utcOffsetMinutes").is_null())
        s.utcOffsetMinutes = j.at("utcOffsetMinutes").get<int>();
    if (j.contains("dailyAllowances")) {
        s.dailyAllowances.clear();
        for (auto& [key, uses] : j.at("dailyAllowances").items()) s.dailyAllowances[std::stoi(key)] = uses.get<int>();
    }
    if (j.contains("pieceAdsPerDay")) s.pieceAdsPerDay = j.at("pieceAdsPerDay").get<int>();
    if (j.contains("livesPerDay")) s.livesPerDay = j.at("livesPerDay").get<int>();
    if (j.contains("liveRefillsPerDay")) s.liveRefillsPerDay = j.at("liveRefillsPerDay").get<int>();
    if (j.contains("sensitiveWords")) s.sensitiveWords = j.at("sensitiveWords").get<std::vector<std::string>>();
    if (j.contains("sensitiveWordMessage")) s.sensitiveWordMessage = j.at("sensitiveWordMessage").get<std::string>();
    if (j.contains("cipherKeyFile")) s.cipherKeyFile = j.at("cipherKeyFile").get<std::string>();
    if (j.contains("charmCity")) s.charmCity = CharmCityFromJson(j.at("charmCity"));
    return s;
}

}  // namespace

std::optional<ServerSettings> LoadOrCreateSettings(const std::filesystem::path& dataDir, std::string* error) {
    auto path = dataDir / kSettingsFileName;
    auto text = engine::file::ReadAll(path);
    if (!text) {
        ServerSettings defaults;
        if (!engine::file::WriteAll(path, ToJson(defaults).dump(2) + "\n")) {
            if (error) *error = "cannot write " + path.string();
            return std::nullopt;
        }
        return defaults;
    }
    try {
        auto j = nlohmann::json::parse(*text);
        if (!j.is_object()) throw std::runtime_error("not a JSON object");
        return FromJson(j);
    } catch (const std::exception& e) {
        if (error) *error = path.string() + ": " + e.what();
        return std::nullopt;
    }
}

}  // namespace GameServer
