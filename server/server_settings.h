#pragma once
// The server's own settings, kept as "server_settings.json" in its data folder. A missing file is
// written with the defaults so the owner can edit it; missing members keep their defaults.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "server/charm_city/season_settings.h"

namespace GameServer {

inline constexpr int kDefaultPort = 18620;
inline constexpr const char* kSettingsFileName = "server_settings.json";

struct ServerSettings {
    std::string host = "127.0.0.1";
    int port = kDefaultPort;
    // The ad switches served in "adConfig.json".
    std::map<std::string, double> adSwitches = {
        {"SwitchForce", 0.3}, {"ForceLuckDrawAD", 3}, {"UFOAD", 1}, {"SwitchBanner", 0}};
    // The server day turns at midnight of this offset from UTC; absent: the machine's local time.
    std::optional<int> utcOffsetMinutes;
    // Uses per server day of each once-per-day counter, by counter index.
    std::map<int, int> dailyAllowances = {{1, 1}, {2, 3}, {3, 1}, {4, 1},  {5, 1},  {6, 3},
                                          {7, 1}, {8, 1}, {9, 1}, {10, 1}, {11, 5}, {12, 5}};
    // Piece ads each supervisor allows per server day.
    int pieceAdsPerDay = 10;
    // Live streams per server day, and the lives a rewarded video may give back on one day.
    int livesPerDay = 3;
    int liveRefillsPerDay = 5;
    // Nicknames containing one of these are refused with sensitiveWordMessage before "->"
    // (the game compares that text with its localised "SensitiveWord").
    std::vector<std::string> sensitiveWords;
    std::string sensitiveWordMessage = "名字中含有敏感词";
    // The security settings file whose "cipherKey" the game uses too; relative to the data folder
    // when relative. Empty: the build's content "Settings/security.json" next to the executable.
    std::string cipherKeyFile;
    // The charm-city seasons and their arena.
    CharmCitySettings charmCity;
};

// Reads the settings file of `dataDir`, writing the defaults when there is none. Nothing when the
// file exists but is not a valid settings object (the server then refuses to start).
std::optional<ServerSettings> LoadOrCreateSettings(const std::filesystem::path& dataDir, std::string* error);

}  // namespace GameServer
