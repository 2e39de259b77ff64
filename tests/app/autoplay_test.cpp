#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "app/autoplay/options.h"
#include "app/autoplay/report.h"
#include "app/autoplay/rounds/round.h"
#include "app/autoplay/screen.h"
#include "engine/core/node.h"
#include "engine/core/paths.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/screen.h"
#include "engine/ui/selectable.h"
#include "engine/ui/toggle.h"
#include "framework/data_store.h"
#include "framework/encrypt_tool.h"
#include "framework/localization.h"
#include "framework/ui/my_button.h"
#include "server/database.h"
#include "server/statistics/statistics_store.h"
#include "tests/support/headless_fixture.h"

namespace Autoplay {
namespace {

using engine::Node;

class AutoplayScreenTest : public test_support::HeadlessTest {
protected:
    // A box placed by its bottom-left corner in canvas units, with an image.
    static Node* Box(const char* name, Node* parent, float x, float y, float w = 100, float h = 60) {
        Node* n = Node::Create(name, parent);
        auto& rt = n->rect();
        rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
        rt.anchoredPosition = {x, y};
        rt.sizeDelta = {w, h};
        n->AddComponent<engine::Image>();
        return n;
    }
};

// Only what a touch at its centre would reach is on screen; its point, on a window of another
// size, is the window pixel that presses it.
TEST_F(AutoplayScreenTest, ListsOnlyTheButtonsATouchWouldReach) {
    engine::Screen::SetSize(engine::SizeF{360, 640});
    Node* canvas = Node::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    int clicks = 0;
    auto button = [&](const char* name, float x, float y) {
        auto* b = Box(name, canvas, x, y)->AddComponent<engine::Button>();
        b->onClick.AddListener([&clicks] { ++clicks; });
        return b;
    };
    button("open", 100, 100);
    button("covered", 300, 100);
    Box("cover", canvas, 280, 80, 200, 120);  // drawn later: on top
    button("disabled", 100, 300)->SetInteractable(false);
    button("outside", 800, 300);
    button("hidden", 300, 300)->node()->SetActive(false);
    Node* group = Box("group", canvas, 0, 500, 720, 200);
    group->AddComponent<engine::CanvasGroup>()->interactable = false;
    button("inLockedGroup", 100, 550)->node()->SetParent(group);

    const ScreenSnapshot screen = ScreenSnapshot::Take();
    ASSERT_EQ(screen.Buttons().size(), 1u);
    const ScreenButton* open = screen.Find("open");
    ASSERT_NE(open, nullptr);
    EXPECT_FLOAT_EQ(open->at.x, 75);   // (100 + 50) / 2
    EXPECT_FLOAT_EQ(open->at.y, 575);  // 640 - (100 + 30) / 2
    engine::EventSystem::Tap(open->at.x, open->at.y);
    EXPECT_EQ(clicks, 1);
}

// A toggle is reached like a button. A game button paused by colour takes the touch, but what it
// stands for is not counted as used until the button is allowed again.
TEST_F(AutoplayScreenTest, ALockedControlIsTouchedButNeverCountedAsUsed) {
    engine::Screen::SetSize(engine::SizeF{360, 640});
    Node* canvas = Node::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    Box("cell0", canvas, 100, 300)->AddComponent<engine::Toggle>();
    auto* tab = Box("tab", canvas, 100, 100)->AddComponent<Framework::MyButton>();
    tab->btnStateSpec = true;
    tab->PauseClick();

    const ScreenSnapshot screen = ScreenSnapshot::Take();
    EXPECT_NE(screen.Find("cell0"), nullptr);
    const ScreenButton* locked = screen.Find("tab");
    ASSERT_NE(locked, nullptr);
    PlayReport report;
    Observer observer(report, 0, 0);
    Hands hands(observer, 1);
    hands.Tap(*locked, "menu/tab");
    EXPECT_EQ(report.FirstAt("featureUsed", "menu/tab"), -1);
    tab->AllowClick();
    hands.Tap(*locked, "menu/tab");
    EXPECT_GE(report.FirstAt("featureUsed", "menu/tab"), 0);
}

// The unit words come from the game's localisation, as on screen.
TEST_F(AutoplayScreenTest, ReadsAmountsAsTheScreenWritesThem) {
    engine::Paths::SetContentRoot(VILLAGE_CONTENT_DIR);
    Framework::Localization localization;
    struct Case {
        std::string text;
        std::optional<double> amount;
    };
    const Case cases[] = {
        {"20", 20},         {"x20", 20},          {"+16", 16},
        {"1.79万", 17900},  {"2/秒", 2},          {"3.5亿", 3.5e8},
        {"", std::nullopt}, {"5%", std::nullopt}, {"<size=25>全体收益加成5%</size>", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto amount = ReadAmount(c.text);
        ASSERT_EQ(amount.has_value(), c.amount.has_value()) << c.text;
        if (amount) {
            EXPECT_NEAR(*amount, *c.amount, 1e-3 * *c.amount) << c.text;
        }
    }
}

TEST(AutoplayReport, EachFaultFailsTheRunAndShortPausesDoNot) {
    VillageState left;
    left.committeeRank = 2;
    left.buildings[11000] = {11002, 12};
    VillageState lost = left;
    lost.buildings.clear();
    struct Case {
        const char* what;
        std::function<void(PlayReport&)> make;
        bool fails;
    };
    const Case cases[] = {
        {"clean", [](PlayReport&) {}, false},
        {"error line",
         [](PlayReport& r) {
             r.errors.push_back({12, "Asset not found"});
         },
         true},
        {"reward",
         [](PlayReport& r) {
             r.rewards.push_back({5, "UIShowRewardsView", "sureBtn", {}, {}, false, false});
         },
         true},
        {"same village",
         [&](PlayReport& r) {
             r.restartChecks.push_back({1, left, left});
         },
         false},
        {"lost village",
         [&](PlayReport& r) {
             r.restartChecks.push_back({1, left, lost});
         },
         true},
        {"listed pause",
         [](PlayReport& r) {
             r.idle.push_back({100, 100 + 300});
         },
         false},
        {"stuck",
         [](PlayReport& r) {
             r.idle.push_back({100, 100 + 601});
         },
         true},
        {"guide stuck",
         [](PlayReport& r) {
             r.guideStuck.push_back({300, 6003});
         },
         true},
        {"hidden task claimed",
         [](PlayReport& r) {
             r.milestones.push_back({40, 0, "hiddenTask", "stageClaimed", 1});
         },
         false},
        {"hidden task failed",
         [](PlayReport& r) {
             r.milestones.push_back({900, 0, "hiddenTask", "failed", 2});
         },
         true},
    };
    for (const auto& c : cases) {
        PlayReport report;
        c.make(report);
        EXPECT_EQ(!report.Failures().empty(), c.fails) << c.what;
        EXPECT_EQ(report.ToJson()["passed"].get<bool>(), !c.fails) << c.what;
    }
}

TEST(AutoplayReport, ListsTheWindowsNeverOpenedAndTheFeaturesNeverUsed) {
    PlayReport report;
    report.registeredWindows = {"UIGift", "UITaskView", "UIIslandDevelopmentView"};
    report.milestones.push_back({10, 0, "windowOpened", "UITaskView"});
    report.milestones.push_back({20, 1, "windowOpened", "UIIslandDevelopmentView"});
    report.milestones.push_back({30, 1, "featureUsed", "tasks/claimRow"});
    EXPECT_EQ(report.WindowsNeverOpened(), std::vector<std::string>{"UIGift"});
    const auto unused = report.FeaturesNeverUsed();
    EXPECT_EQ(std::count(unused.begin(), unused.end(), "tasks/claimRow"), 0);
    EXPECT_EQ(std::count(unused.begin(), unused.end(), "tasks/openChest"), 1);
    EXPECT_EQ(unused.size() + 1, PlayerFeatures().size());
    const auto json = report.ToJson();
    EXPECT_EQ(json["windowsNeverOpened"], nlohmann::json::array({"UIGift"}));
    EXPECT_EQ(report.Failures(), std::vector<std::string>{}) << "what was never reached is listed, not failed";
    report.guideStuck.push_back({300, 6003});
    EXPECT_EQ(report.Failures(), std::vector<std::string>{"guide stuck at step 6003 (300.0 s)"});
}

// A run over days must use every feature and open every window, but a window the tables keep
// from every player, which the report names with its reason.
TEST(AutoplayReport, ARunThatMustPlayEverythingFailsOnWhatItNeverReached) {
    PlayReport report;
    report.everyFeature = true;
    report.registeredWindows = {"UIGift", "UIToolTipView", "UITaskView"};
    report.closedByData["UIToolTipView"] = "every row is marked open";
    report.milestones.push_back({10, 0, "windowOpened", "UITaskView"});
    for (const auto& f : PlayerFeatures())
        if (f != "pig/paid") report.milestones.push_back({20, 0, "featureUsed", f});
    EXPECT_EQ(report.Failures(),
              (std::vector<std::string>{"feature never used: pig/paid", "window never opened: UIGift"}));
    EXPECT_EQ(report.ToJson()["windowsClosedByData"]["UIToolTipView"], "every row is marked open");
    report.milestones.push_back({30, 0, "featureUsed", "pig/paid"});
    report.milestones.push_back({40, 0, "windowOpened", "UIGift"});
    EXPECT_EQ(report.Failures(), std::vector<std::string>{});
    EXPECT_EQ(report.WindowsNeverOpened(), std::vector<std::string>{"UIToolTipView"}) << "named, not dropped";

    // The server's store, once read, must hold every statistic the features post.
    report.statistics.emplace();
    for (const auto& s : PlayerStatistics()) (*report.statistics)[s.Key()] = 3;
    EXPECT_EQ(report.Failures(), std::vector<std::string>{});
    (*report.statistics)["ads 1014"] = 0;
    report.statistics->erase("ads 1043");
    EXPECT_EQ(report.Failures(),
              (std::vector<std::string>{"statistic never stored: ads 1043 (the live's video begun)",
                                        "statistic never stored: ads 1014 (the recovery video watched)"}));
    EXPECT_EQ(report.ToJson()["statistics"]["ads 1019"], 3);
}

TEST(AutoplayReport, ALoggedLineThatIsNotUtf8IsWrittenWithReplacements) {
    PlayReport report;
    report.errors.push_back({3, std::string("解析失败: \xff\xfe{\"code\"") + "\xe4\xb8"});
    const auto text = ReportText(report.ToJson(), 2);
    auto back = nlohmann::json::parse(text, nullptr, false);
    ASSERT_FALSE(back.is_discarded()) << text;
    EXPECT_NE(text.find("解析失败: \ufffd\ufffd{"), std::string::npos) << text;
}

TEST(AutoplayOptions, Table) {
    EXPECT_EQ(ParseOptions({}).options.gameMinutes, 30);
    EXPECT_FALSE(ParseOptions({}).options.everyFeature);
    const auto all =
        ParseOptions({"--game-minutes", "5", "--every-feature", "--seed", "7", "--restarts", "2", "--away-minutes", "0",
                      "--report", "r.json", "--data-dir", "/tmp/d", "--server", "http://127.0.0.1:9000"});
    ASSERT_EQ(all.error, "");
    EXPECT_EQ(all.options.gameMinutes, 5);
    EXPECT_EQ(all.options.seed, 7u);
    EXPECT_EQ(all.options.restarts, 2);
    EXPECT_EQ(all.options.awayMinutes, 0);
    EXPECT_EQ(all.options.server.value_or(""), "http://127.0.0.1:9000");
    EXPECT_TRUE(all.options.everyFeature);
    for (const std::vector<std::string>& bad : std::vector<std::vector<std::string>>{{"--game-minutes", "0"},
                                                                                     {"--seed", "1.5"},
                                                                                     {"--restarts", "-1"},
                                                                                     {"--restarts"},
                                                                                     {"--report"},
                                                                                     {"--server", "ftp://x:1"},
                                                                                     {"--fast"}})
        EXPECT_NE(ParseOptions(bad).error, "") << bad[0];
}

// The game played as a whole: half an hour from a fresh data folder, quit and started again after
// an hour away. The executable's own verdict must pass, and the report must show the play.
class AutoplayRunTest : public test_support::HeadlessTest {
protected:
    nlohmann::json Play(int* code) {
        const auto report = DataDir() / "report.json";
        const std::string command =
            std::string(VILLAGE_BIN_DIR) + "/village-autoplay --game-minutes 30 --restarts 1 --data-dir '" +
            (DataDir() / "game").string() + "' --report '" + report.string() + "' >/dev/null 2>&1";
        const int status = std::system(command.c_str());
        *code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::ifstream in(report);
        return in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json();
    }
    static int Count(const nlohmann::json& report, const std::string& kind) {
        int n = 0;
        for (const auto& m : report["milestones"]) n += m["kind"] == kind;
        return n;
    }
};

TEST_F(AutoplayRunTest, HalfAnHourWithOneRestartPlaysCleanly) {
    int code = -1;
    const nlohmann::json report = Play(&code);
    ASSERT_TRUE(report.is_object());
    EXPECT_EQ(code, 0) << report["failures"].dump(1);
    EXPECT_TRUE(report["passed"].get<bool>());
    EXPECT_TRUE(report["errors"].empty()) << report["errors"].dump(1);
    ASSERT_EQ(report["restartChecks"].size(), 1u);
    EXPECT_TRUE(report["restartChecks"][0]["same"].get<bool>());
    EXPECT_GE(report["minutes"].size(), 29u);
    EXPECT_GE(Count(report, "buildingFounded"), 1);
    EXPECT_GE(Count(report, "buildingLevel"), 5);
    EXPECT_GE(Count(report, "featureUsed"), 5);
    // The recruit chain runs through the plot's introduction to the rename, and the PVE map is
    // played: a supervisor dispatched and a point won.
    std::set<std::string> used;
    std::set<int> steps;
    for (const auto& m : report["milestones"]) {
        if (m["kind"] == "featureUsed") used.insert(m["what"].get<std::string>());
        if (m["kind"] == "tutorialStep") steps.insert(m["value"].get<int>());
    }
    EXPECT_TRUE(steps.count(2005));
    for (const char* feature : {"pve/dispatch", "pve/challenge", "pve/won", "UIPlotInfoView/pkButton", "live/received",
                                "live/video", "supervisor/buyPieces"})
        EXPECT_TRUE(used.count(feature)) << feature;
    // The wait for the task window's reply stands on the screen for a frame: it was seen too.
    std::set<std::string> opened;
    for (const auto& m : report["milestones"])
        if (m["kind"] == "windowOpened") opened.insert(m["what"].get<std::string>());
    for (const char* window : {"UILoadingView", "UISpvsrBuyPieceView", "UITask_Rune"})
        EXPECT_TRUE(opened.count(window)) << window;
    // The tool tip is kept from every player by the tables (each of its rows is marked open): the
    // report names it with that reason.
    EXPECT_TRUE(report["windowsClosedByData"].contains("UIToolTipView")) << report["windowsClosedByData"].dump();
    // The merchants: an auction joined and bid on (a win needs the enterprise's price in gold,
    // more than half an hour earns).
    EXPECT_TRUE(used.count("merchants/auction") && used.count("merchants/bid"));
    // The hour away was paid as offline revenue, and it arrived as the window showed it.
    bool offlinePaid = false;
    for (const auto& r : report["rewards"]) {
        EXPECT_TRUE(r["match"].get<bool>()) << r.dump();
        offlinePaid = offlinePaid || (r["window"] == "UIOfflineRevenue" && !r["granted"].empty());
    }
    EXPECT_TRUE(offlinePaid);
    // The ledger holds every wallet change: claims under their window's button, the rest as play.
    bool claimed = false, played = false;
    for (const auto& e : report["ledger"]) {
        claimed = claimed || e["source"].get<std::string>().starts_with("UIShowRewardsView/");
        played = played || e["source"] == "play";
    }
    EXPECT_TRUE(claimed && played);
    // The statistics the play posted reached the server's store: the roster's piece ad (its begin
    // and end, and the pieces module), the live's start (the e-commerce module) and its video;
    // the report tells the same counts.
    auto db = GameServer::Database::Open(DataDir() / "game" / "autoplay-server" / "village-server.db", nullptr);
    ASSERT_TRUE(db);
    GameServer::StatisticsStore statistics(*db);
    for (auto [kind, item] : std::vector<std::pair<const char*, int>>{
             {"ads", 1019}, {"ads", 1020}, {"module", 8}, {"module", 1}, {"ads", 1043}, {"ads", 1044}}) {
        EXPECT_GE(statistics.Total(kind, item), 1) << kind << " " << item;
        const std::string key = std::string(kind) + " " + std::to_string(item);
        EXPECT_EQ(report["statistics"][key], statistics.Total(kind, item)) << key;
    }
}

// The milestones of a new player's first quarter hour.
TEST_F(AutoplayRunTest, TheFirstQuarterHourReachesTheFirstMilestones) {
    int code = -1;
    const nlohmann::json report = Play(&code);
    ASSERT_TRUE(report.is_object());
    const auto& summary = report["summary"];
    ASSERT_FALSE(summary["tutorialChainCompleted"].is_null());
    ASSERT_FALSE(summary["productBuildings3"].is_null());
    ASSERT_FALSE(summary["committeeRank2"].is_null());
    EXPECT_LE(summary["tutorialChainCompleted"].get<double>(), 15 * 60);
    EXPECT_LE(summary["productBuildings3"].get<double>(), 15 * 60);
    EXPECT_LE(summary["committeeRank2"].get<double>(), 15 * 60);
}

}  // namespace
}  // namespace Autoplay

namespace Autoplay {
namespace {

// The charm city opens at a GDP that half an hour of play does not reach: a village played for
// twenty minutes is given that GDP in its save, and the next session (a quarter of an hour) signs up, fights one duel
// in the arena and looks at the leaderboard, against the game's own local server.
TEST_F(AutoplayRunTest, AVillageWithTheCharmCitysGdpPlaysTheSeason) {
    const auto game = DataDir() / "game";
    auto run = [&](int minutes, const char* report) {
        const std::string command = std::string(VILLAGE_BIN_DIR) + "/village-autoplay --game-minutes " +
                                    std::to_string(minutes) + " --restarts 0 --data-dir '" + game.string() +
                                    "' --report '" + (DataDir() / report).string() + "' >/dev/null 2>&1";
        const int status = std::system(command.c_str());
        std::ifstream in(DataDir() / report);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << report;
        return in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json();
    };
    ASSERT_TRUE(run(20, "first.json").is_object());

    engine::Paths::SetContentRoot(VILLAGE_CONTENT_DIR);
    Framework::EncryptTool::InitEncoding();
    Framework::DS_File saves((game / "Saving").string());
    auto text = saves.Read("PlayerData");
    ASSERT_TRUE(text);
    auto player = nlohmann::json::parse(*text);
    player["gdpNum"] = {{"tokenUnit", 1}, {"tokenValue", 300}};  // 300万
    ASSERT_TRUE(saves.Write("PlayerData", player.dump()));

    const nlohmann::json report = run(15, "second.json");
    ASSERT_TRUE(report.is_object());
    EXPECT_TRUE(report["errors"].empty()) << report["errors"].dump(1);
    std::set<std::string> used;
    for (const auto& m : report["milestones"])
        if (m["kind"] == "featureUsed") used.insert(m["what"].get<std::string>());
    std::string all;
    for (const auto& u : used) all += u + " ";
    for (const char* what : {"UIMenu/PVPBtn", "UICharmCity/btnChallage", "charmCity/duel", "UICharmCity/rankBtn",
                             "UICharmCityIntegralRank/btnClose"})
        EXPECT_TRUE(used.count(what)) << what << " (used: " << all << ")";
}

}  // namespace
}  // namespace Autoplay
