#pragma once
// What an autoplayed game leaves behind: the game-time timeline of milestones, gold and GDP each
// minute, every reward shown next to what was granted, every error line of the game's log, the
// periods in which the player found nothing to do, and the village compared across restarts.
// It is written as JSON and decides the run's verdict: an error line, a reward granted otherwise
// than shown, a village changed by a restart, a long idle stretch, a guide step that holds the
// player, or a hidden task failed by the committee outgrowing it fails the run.
#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Autoplay {

// Game time across sessions: the seconds played before this moment, restarts included.
using PlayTime = double;

struct Milestone {
    PlayTime t = 0;
    int session = 0;
    std::string kind;  // "tutorialStep", "tutorialChain", "buildingFounded", "buildingLevel",
                       // "committeeRank", "featureUsed", "windowOpened", "hiddenTask"
    std::string what;
    int value = 0;  // a step id, a level, a rank
};

struct MinuteSample {
    PlayTime t = 0;
    std::string gold, gdp;
    int diamonds = 0;
};

struct RewardCell {
    int item = 0;
    std::string text;
};

struct RewardCheck {
    PlayTime t = 0;
    std::string window;
    std::string button;
    std::vector<RewardCell> shown;
    std::vector<RewardCell> granted;  // currencies that changed, as the cell would show them
    bool doubled = false;
    bool match = true;
};

struct ErrorLine {
    PlayTime t = 0;
    std::string line;
};

struct IdlePeriod {
    PlayTime from = 0, to = 0;
};

// The parts of the village a restart must bring back as they were left.
struct VillageState {
    int committeeRank = 0;
    std::map<int, std::pair<int, int>> buildings;  // type id -> (stage row id, level)
    int diamonds = 0;
    std::string gold;
    bool operator==(const VillageState&) const = default;
    nlohmann::json ToJson() const;
};

struct GuideStuck {
    PlayTime t = 0;  // when the step had shown for the limit
    int step = 0;
};

// The features a player has, each named by the touch that shows it was played (a claim, a
// purchase, a duel), as the autoplayer's rounds record them.
const std::vector<std::string>& PlayerFeatures();

// A statistic the player's features post to the game server: its kind ("ads", "module"), its
// number there, and what posts it.
struct PostedStatistic {
    const char* kind;
    int item;
    const char* what;
    std::string Key() const { return std::string(kind) + " " + std::to_string(item); }
};
const std::vector<PostedStatistic>& PlayerStatistics();

struct RestartCheck {
    int session = 0;
    VillageState left, found;
};

struct PlayReport {
    // Longest idle stretch worth listing, and the one that fails the run (game seconds).
    static constexpr double kIdleListed = 120;
    static constexpr double kIdleFatal = 600;
    // A guide step that stays this long while the player finds nothing useful holds the player.
    static constexpr double kGuideStuck = 120;

    std::uint32_t seed = 0;
    double gameMinutes = 0;
    int restarts = 0;
    double awayMinutes = 0;
    std::string server;
    // A run over days: every feature used and every window opened but those closed by the data,
    // or it fails.
    bool everyFeature = false;

    std::vector<Milestone> milestones;
    std::vector<MinuteSample> minutes;
    std::vector<RewardCheck> rewards;
    std::vector<ErrorLine> errors;
    std::vector<IdlePeriod> idle;
    std::vector<RestartCheck> restartChecks;
    std::vector<GuideStuck> guideStuck;
    std::set<std::string> registeredWindows;  // every window type the game can open
    // Windows the game's own data keeps from every player, with the reason (no run opens them, so
    // a report names them with it rather than leaving the list's reader to guess).
    std::map<std::string, std::string> closedByData;
    std::vector<std::string> problems;                // set-up failures (server, start-up)
    nlohmann::json ledger = nlohmann::json::array();  // every wallet change with its source (ledger.h)
    // The server's store at the end of the run, by PostedStatistic::Key: what arrived of the
    // player's statistics. Unread (nothing) when the run played against another server.
    std::optional<std::map<std::string, std::int64_t>> statistics;
    int taps = 0;

    // The first moment of a milestone of that kind (and text, when given); -1 when never.
    PlayTime FirstAt(std::string_view kind, std::string_view what = {}) const;
    // The moment the village had `count` product buildings; -1 when never.
    PlayTime ProductBuildingsAt(int count) const;
    // The moment the committee reached `rank`; -1 when never.
    PlayTime CommitteeRankAt(int rank) const;

    // The registered windows never seen, the player's features never used, and the player's
    // statistics the server's store never counted (none when the store was not read).
    std::vector<std::string> WindowsNeverOpened() const;
    std::vector<std::string> FeaturesNeverUsed() const;
    std::vector<std::string> StatisticsNeverStored() const;

    // Why the run fails (none: it passes).
    std::vector<std::string> Failures() const;
    nlohmann::json ToJson() const;
};

// JSON text of a report or a part of it. The logged lines copy what the game logged, which may
// hold a server's bytes that are not UTF-8: those are replaced rather than failing the report.
std::string ReportText(const nlohmann::json& json, int indent = -1);

}  // namespace Autoplay
