#pragma once
// The autoplayer's options:
//   --game-minutes N   game minutes to play in all (default 30), shared among the sessions
//   --seed S           the seed of the game's shared generator and of the player's choices (1)
//   --data-dir D       the game's data folder (default: a fresh temporary folder, removed after)
//   --restarts K       quit and start again K times (default 0)
//   --away-minutes M   how far the wall clock moves on between two sessions (default 60)
//   --report FILE      write the JSON report there
//   --server URL       play against this game server (http://HOST:PORT) instead of starting one
//                      (its own clock runs on: the away time then moves only the game's clock)
//   --every-feature    the run fails unless it used every feature a player has and opened every
//                      window but those the tables keep from players (for runs over days)
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Autoplay {

struct Options {
    double gameMinutes = 30;
    std::uint32_t seed = 1;
    std::optional<std::string> dataDir;
    int restarts = 0;
    double awayMinutes = 60;
    std::optional<std::string> report;
    std::optional<std::string> server;
    bool everyFeature = false;
};

struct OptionsParse {
    Options options;
    std::string error;  // empty when the options are good
};

OptionsParse ParseOptions(const std::vector<std::string>& args);
std::string Usage();

}  // namespace Autoplay
