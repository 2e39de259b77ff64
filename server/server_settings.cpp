/*
 * Loads the server's settings from a JSON file in the data directory, or writes one with the
 * defaults when none can be read, so there is a complete file to edit. ToJson and FromJson mirror
 * each other: a new setting needs a line in both, under the same name. Problems in an existing
 * file end up as one error text and no settings, never as silent defaults.
 */
#include "server/server_settings.h"

#include <nlohmann/json.hpp>

#include "engine/io/file.h"
#include "engine/json/json.h"

namespace GameServer {

namespace {

nlohmann::json ToJson(const ServerSettings& s) {
    nlohmann::json allowances = nlohmann::json::object();
    // JSON object names are strings, so counter 3 is written as "3"; FromJson turns it back into a
    // number.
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
    // An unset offset stays in the file as null, which keeps the name visible and reads back as
    // unset.
    if (s.utcOffsetMinutes) j["utcOffsetMinutes"] = *s.utcOffsetMinutes;
    j["charmCity"] = ToJson(s.charmCity);
    return j;
}

// A whole number that fits an int; anything else (2^64-1 included) is a broken setting.
int IntSetting(const nlohmann::json& j, const char* name) {
    auto number = engine::json::IntegerIn<int>(j);
    if (!number) throw std::runtime_error(std::string(name) + " is not an integer in range");
    return *number;
}

// A name missing from the file keeps the default of ServerSettings, so a file with only some of
// the settings still loads. A value of the wrong type throws, and the caller turns that into its
// error text.
ServerSettings FromJson(const nlohmann::json& j) {
    ServerSettings s;
    if (j.contains("host")) s.host = j.at("host").get<std::string>();
    if (j.contains("port")) s.port = IntSetting(j.at("port"), "port");
    if (j.contains("adSwitches")) s.adSwitches = j.at("adSwitches").get<std::map<std::string, double>>();
    if (j.contains("utcOffsetMinutes") && !j.at("utcOffsetMinutes").is_null())
        s.utcOffsetMinutes = IntSetting(j.at("utcOffsetMinutes"), "utcOffsetMinutes");
    if (j.contains("dailyAllowances")) {
        // The listed allowances replace the defaults instead of adding to them: a file naming only
        // "3" leaves counter 3 as the sole entry. Without the name, the defaults stay.
        s.dailyAllowances.clear();
        for (auto& [key, uses] : j.at("dailyAllowances").items())
            s.dailyAllowances[std::stoi(key)] = IntSetting(uses, "dailyAllowances");
    }
    if (j.contains("pieceAdsPerDay")) s.pieceAdsPerDay = IntSetting(j.at("pieceAdsPerDay"), "pieceAdsPerDay");
    if (j.contains("livesPerDay")) s.livesPerDay = IntSetting(j.at("livesPerDay"), "livesPerDay");
    if (j.contains("liveRefillsPerDay"))
        s.liveRefillsPerDay = IntSetting(j.at("liveRefillsPerDay"), "liveRefillsPerDay");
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
    // Everything that can go wrong with the text meets in the one handler below: bad syntax, a
    // wrong type, a number out of range or a counter name that is not a number.
    try {
        std::string problem;
        auto j = engine::json::ParsePlain(*text, &problem);
        // The parser reports bad syntax through a discarded value and a message, so it is rethrown
        // here to gain the file's path like the rest.
        if (j.is_discarded()) throw std::runtime_error(problem);
        if (!j.is_object()) throw std::runtime_error("not a JSON object");
        return FromJson(j);
    } catch (const std::exception& e) {
        // A port of 2^64-1, for example, reads as the path followed by ": port is not an integer
        // in range".
        if (error) *error = path.string() + ": " + e.what();
        return std::nullopt;
    }
}

}  // namespace GameServer
