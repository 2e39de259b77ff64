/*
 * Derives the verdict and the JSON document from the raw lists gathered during play. The lookups
 * scan the milestones in stored order, and the never-opened, never-used and never-stored lists
 * compare what was recorded with the names that were expected. Failures joins these with the other
 * lists into messages, and ToJson takes its verdict from Failures. Nothing here changes the
 * report, so the answers are final only once its lists are complete.
 */
#include "app/autoplay/report.h"

#include <cstdio>
#include <nlohmann/json.hpp>

namespace Autoplay {

using nlohmann::json;

namespace {

// One decimal is enough for a message: 83.456 becomes "83.5", where std::to_string would print six
// decimals.
std::string Seconds(double t) {
    char text[32];
    std::snprintf(text, sizeof(text), "%.1f", t);
    return text;
}

// Starting from an explicit array makes a claim without cells come out as [] rather than null.
json Cells(const std::vector<RewardCell>& cells) {
    json out = json::array();
    for (const auto& c : cells) out.push_back({{"item", c.item}, {"text", c.text}});
    return out;
}

}  // namespace

// Buildings become a list of objects, since JSON object keys cannot be numbers: type 5 mapped to
// (12, 3) gives type 5, id 12, level 3.
json VillageState::ToJson() const {
    json b = json::array();
    for (const auto& [type, stage] : buildings)
        b.push_back({{"type", type}, {"id", stage.first}, {"level", stage.second}});
    return {{"committeeRank", committeeRank}, {"buildings", b}, {"diamonds", diamonds}, {"gold", gold}};
}

// Returns the first match in stored order, so milestones must be appended as they happen. An empty
// `what` matches any text of that kind, which also means that a search for an empty text is not
// possible.
PlayTime PlayReport::FirstAt(std::string_view kind, std::string_view what) const {
    for (const auto& m : milestones)
        if (m.kind == kind && (what.empty() || m.what == what)) return m.t;
    return -1;
}

// Counts founding milestones rather than looking at the village: with a count of 3, the time of
// the third one is returned. The count is expected to be at least 1.
PlayTime PlayReport::ProductBuildingsAt(int count) const {
    int founded = 0;
    for (const auto& m : milestones)
        if (m.kind == "buildingFounded" && ++founded >= count) return m.t;
    return -1;
}

// Accepts a higher rank too, so a jump from 2 to 4 gives rank 3 the moment at which 4 was
// recorded.
PlayTime PlayReport::CommitteeRankAt(int rank) const {
    for (const auto& m : milestones)
        if (m.kind == "committeeRank" && m.value >= rank) return m.t;
    return -1;
}

// These strings are compared exactly with the text of "featureUsed" milestones. Renaming one here
// without renaming it where it is recorded makes the feature count as never used, which fails a
// run that asks for every feature.
const std::vector<std::string>& PlayerFeatures() {
    static const std::vector<std::string> features = {
        "building/found",
        "building/collect",
        "building/upgrade",
        "committee/rise",
        "building/seat",
        "tasks/claimRow",
        "tasks/openChest",
        "hiddenTask/found",
        "hiddenTask/claimStage",
        "charms/claim",
        "UISignInView/clickBtn",
        "UILuckDraw/startBtn",
        "policy/bought",
        "secretShop/bought",
        "supervisor/seat",
        "supervisor/pieceAd",
        "supervisor/detail",
        "supervisor/levelUp",
        "supervisor/buyPieces",
        "supervisor/wearSkin",
        "tower/build",
        "tower/help",
        "friends/accept",
        "beauty/join",
        "beauty/present",
        "beauty/collect",
        "pve/challenge",
        "pve/won",
        "UIPlotInfoView/pkButton",
        "ecom/bought",
        "live/started",
        "live/received",
        "live/video",
        "live/recoveryVideo",
        "merchants/invest",
        "merchants/won",
        "merchants/settled",
        "charmCity/seasonReward",
        "UICharmCity/rankBtn",
        "UICharmCity/btnChallage",
        "charmCity/duel",
        "UIMenu/IslandBtn",
        "island/build",
        "island/raise",
        "egg/grown",
        "pig/paid",
        "giftPacks/open",
        "giftPacks/taken",
    };
    return features;
}

// Kind and number together form the lookup key, so {"ads", 1019} is searched for as "ads 1019" in
// the server's store; the last text only explains the entry in messages.
const std::vector<PostedStatistic>& PlayerStatistics() {
    static const std::vector<PostedStatistic> statistics = {
        {"ads", 1019, "a piece video begun"},      {"ads", 1020, "a piece video watched"},
        {"module", 8, "the supervisors' pieces"},  {"module", 1, "a live started"},
        {"ads", 1043, "the live's video begun"},   {"ads", 1044, "the live's video watched"},
        {"ads", 1013, "the recovery video begun"}, {"ads", 1014, "the recovery video watched"},
    };
    return statistics;
}

// Windows closed by the data are still listed here; Failures is what excuses them. The names come
// out sorted because the registered windows are a set.
std::vector<std::string> PlayReport::WindowsNeverOpened() const {
    std::set<std::string> opened;
    for (const auto& m : milestones)
        if (m.kind == "windowOpened") opened.insert(m.what);
    std::vector<std::string> out;
    for (const auto& w : registeredWindows)
        if (!opened.count(w)) out.push_back(w);
    return out;
}

std::vector<std::string> PlayReport::FeaturesNeverUsed() const {
    std::set<std::string> used;
    for (const auto& m : milestones)
        if (m.kind == "featureUsed") used.insert(m.what);
    std::vector<std::string> out;
    for (const auto& f : PlayerFeatures())
        if (!used.count(f)) out.push_back(f);
    return out;
}

std::vector<std::string> PlayReport::StatisticsNeverStored() const {
    std::vector<std::string> out;
    // An unread store says nothing about what arrived, so it must not turn into a list of
    // failures.
    if (!statistics) return out;
    // A key that is absent and a key whose count is 0 are treated alike. The test for the end of
    // the map comes first, as the iterator may not be read there.
    for (const auto& s : PlayerStatistics())
        if (auto it = statistics->find(s.Key()); it == statistics->end() || it->second <= 0)
            out.push_back(s.Key() + " (" + s.what + ")");
    return out;
}

// An empty result means that the run passed, so adding a message here adds a reason to fail.
// Set-up problems come first, then what went wrong in play, then the checks made only when every
// feature is required.
std::vector<std::string> PlayReport::Failures() const {
    std::vector<std::string> out = problems;
    for (const auto& m : milestones)
        if (m.kind == "hiddenTask" && m.what == "failed")
            out.push_back("hidden task " + std::to_string(m.value) + " failed at " + Seconds(m.t) +
                          " s: the committee outgrew it");
    for (const auto& g : guideStuck)
        out.push_back("guide stuck at step " + std::to_string(g.step) + " (" + Seconds(g.t) + " s)");
    for (const auto& e : errors) out.push_back("error line at " + Seconds(e.t) + " s: " + e.line);
    for (const auto& r : rewards)
        if (!r.match)
            out.push_back("reward shown in " + r.window + " at " + Seconds(r.t) + " s differs from what was granted");
    // Equality covers the rank, the buildings with their stage and level, the diamonds and the
    // gold text; a difference in one of them is enough.
    for (const auto& c : restartChecks)
        if (!(c.left == c.found)) out.push_back("the village differs after restart " + std::to_string(c.session));
    // The limit itself still passes: 600 seconds of idling is accepted, 600.1 is not. Shorter
    // listed stretches appear in the JSON without failing the run.
    for (const auto& p : idle)
        if (p.to - p.from > kIdleFatal)
            out.push_back("nothing to do from " + Seconds(p.from) + " s to " + Seconds(p.to) + " s");
    if (everyFeature) {
        for (const auto& f : FeaturesNeverUsed()) out.push_back("feature never used: " + f);
        for (const auto& w : WindowsNeverOpened())
            if (!closedByData.count(w)) out.push_back("window never opened: " + w);
        for (const auto& s : StatisticsNeverStored()) out.push_back("statistic never stored: " + s);
    }
    return out;
}

json PlayReport::ToJson() const {
    json milestoneList = json::array();
    for (const auto& m : milestones)
        milestoneList.push_back(
            {{"t", m.t}, {"session", m.session}, {"kind", m.kind}, {"what", m.what}, {"value", m.value}});
    json minuteList = json::array();
    for (const auto& m : minutes)
        minuteList.push_back({{"t", m.t}, {"gold", m.gold}, {"gdp", m.gdp}, {"diamonds", m.diamonds}});
    json rewardList = json::array();
    for (const auto& r : rewards)
        rewardList.push_back({{"t", r.t},
                              {"window", r.window},
                              {"button", r.button},
                              {"shown", Cells(r.shown)},
                              {"granted", Cells(r.granted)},
                              {"doubled", r.doubled},
                              {"match", r.match}});
    json errorList = json::array();
    for (const auto& e : errors) errorList.push_back({{"t", e.t}, {"line", e.line}});
    json idleList = json::array();
    for (const auto& p : idle) idleList.push_back({{"from", p.from}, {"to", p.to}, {"seconds", p.to - p.from}});
    json restartList = json::array();
    for (const auto& c : restartChecks)
        restartList.push_back({{"session", c.session},
                               {"same", c.left == c.found},
                               {"left", c.left.ToJson()},
                               {"found", c.found.ToJson()}});
    // The lookups' -1 becomes null, so a reader cannot take "never" for a time; 0 stays a valid
    // moment.
    auto at = [](double t) { return t < 0 ? json(nullptr) : json(t); };
    json summary = {{"tutorialChainCompleted", at(FirstAt("tutorialChain"))},
                    {"productBuildings3", at(ProductBuildingsAt(3))},
                    {"committeeRank2", at(CommitteeRankAt(2))},
                    {"committeeRank3", at(CommitteeRankAt(3))},
                    {"committeeRank4", at(CommitteeRankAt(4))},
                    {"committeeRank5", at(CommitteeRankAt(5))},
                    {"committeeRank6", at(CommitteeRankAt(6))},
                    {"committeeRank7", at(CommitteeRankAt(7))},
                    {"committeeRank8", at(CommitteeRankAt(8))},
                    {"hiddenTasks", at(FirstAt("hiddenTask", "finished"))},
                    {"hiddenTasksFailed", at(FirstAt("hiddenTask", "failed"))},
                    {"taps", taps}};
    json failureList = json::array();
    // The messages are gathered once, and "passed" below tests this same list, so the verdict and
    // its reasons cannot disagree.
    for (const auto& f : Failures()) failureList.push_back(f);
    return {{"seed", seed},
            {"gameMinutes", gameMinutes},
            {"restarts", restarts},
            {"awayMinutes", awayMinutes},
            {"server", server},
            {"summary", summary},
            {"milestones", milestoneList},
            {"minutes", minuteList},
            {"rewards", rewardList},
            {"ledger", ledger},
            {"errors", errorList},
            {"idle", idleList},
            {"restartChecks", restartList},
            {"windowsNeverOpened", WindowsNeverOpened()},
            {"windowsClosedByData", closedByData},
            {"featuresNeverUsed", FeaturesNeverUsed()},
            {"statistics", statistics ? json(*statistics) : json(nullptr)},
            {"statisticsNeverStored", StatisticsNeverStored()},
            {"failures", failureList},
            {"passed", failureList.empty()}};
}

// An indent of -1 puts the text on one line. The false keeps non-ASCII characters as they are
// instead of escaping them, and the replace handler is needed because the library's default throws
// on invalid UTF-8.
std::string ReportText(const nlohmann::json& json, int indent) {
    return json.dump(indent, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace Autoplay
