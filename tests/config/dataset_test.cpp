// The default dataset as the build compiled it: it loads, every key index answers its getter
// with the row itself, and the consistency check passes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "config/config_helper.h"
#include "config/config_tool.h"
#include "engine/core/paths.h"
#include "tools/table_check.h"

using namespace TolvaneConfig;

namespace {

// Both singletons are cleared before and after each test, so that neither a changed table nor
// anything ConfigTool holds reaches the next one. The content root has to be set before Init,
// which without arguments finds the table file through the paths.
class DefaultDataset : public ::testing::Test {
protected:
    void SetUp() override {
        ConfigHelper::Reset();
        ConfigTool::Reset();
        engine::Paths::SetContentRoot(VILLAGE_CONTENT_DIR);
        ASSERT_TRUE(ConfigHelper::Init()) << ConfigHelper::error();
    }
    void TearDown() override {
        ConfigHelper::Reset();
        ConfigTool::Reset();
    }
    // The holder is asked on every call instead of keeping a reference, because a test may call
    // Init again and needs the tables that are current then.
    const TableConfig& tables() { return *ConfigHelper::tableConfig(); }
};

// ForEachTable hands the lambda a descriptor for each table with its name, rows, key member and
// getter. Looking up each row by its own key must give back the address of that very row, so
// neither an equal copy nor another row with the same key would pass.
TEST_F(DefaultDataset, LoadsAndEveryIndexAnswersItsGetter) {
    int keyed = 0, tablesWithRows = 0;
    tables().ForEachTable([&](auto table) {
        SCOPED_TRACE(std::string(table.name));
        tablesWithRows += !table.rows.empty();
        // The test has to be `if constexpr`: for a table without a key, `row.*table.key` would not
        // compile, and the discarded branch is never instantiated.
        if constexpr (table.key != nullptr) {
            ++keyed;
            for (const auto& row : table.rows) EXPECT_EQ((tables().*table.getter)(row.*table.key, nullptr), &row);
        }
    });
    // Fixed counts catch a table that loses its key or its rows, which the loop alone would pass
    // over in silence. With 64 tables filled and 49 keyed, 15 have rows but no key.
    EXPECT_EQ(keyed, 49);
    EXPECT_EQ(tablesWithRows, 64);
}

TEST_F(DefaultDataset, PassesTheConsistencyCheck) {
    const auto problems = TableTools::CheckTables(tables());
    for (const auto& p : problems) ADD_FAILURE() << p;
}

// Finds a committee rank by id, so a case doesn't depend on where the row stands in the table. It
// returns a reference to be changed in place and throws when there is none, since a reference
// can't be empty.
BuildingDefine& Rank(TableConfig& t, int id) {
    for (auto& b : t.Building)
        if (b.id == id) return b;
    throw std::runtime_error("no rank " + std::to_string(id));
}

GeneralDefine& General(TableConfig& t, GeneralType type) {
    for (auto& g : t.General)
        if (g.General_Type == type) return g;
    throw std::runtime_error("no General row");
}

// Each case spoils one value in freshly loaded tables and expects the check to report it. A new
// rule in CheckTables is covered by adding a case with a part of its message and the change that
// triggers it.
TEST_F(DefaultDataset, TheCheckFindsBrokenData) {
    struct Case {
        const char* problem;
        std::function<void(TableConfig&)> breakIt;
    };
    // Row numbers in the messages start at 1 while the lambdas index from 0, so "ProductBuilding
    // row 2" is ProductBuilding[1] and "level 12 of type 11000" is ProductBuildingLevel[11]. These
    // cases rely on the order of the default rows: reordering a source table can make a case break
    // a different row from the one its message names.
    const Case cases[] = {
        {"Building row 1.rewardList[0]: no Item 99999",
         [](TableConfig& t) { t.Building[0].rewardList[0].ItemID = 99999; }},
        {"ProductBuilding row 2.createGoldTime: must be above 0",
         [](TableConfig& t) { t.ProductBuilding[1].createGoldTime = 0; }},
        {"Committee 20003.PbPos: needs one position per build slot",
         [](TableConfig& t) { t.Committee[2].PbPos.pop_back(); }},
        {"Counter row 2.typeID: counter kind given twice",
         [](TableConfig& t) { t.Counter[1].typeID = t.Counter[0].typeID; }},
        {"leaves the content", [](TableConfig& t) { t.Item[0].icon.AtlasPath = "Assets/../../etc/passwd"; }},
        {"SceneUnlockTalk row 1: topic_front, names_front and names_front_ID differ in length",
         [](TableConfig& t) { t.SceneUnlockTalk[0].names_front.pop_back(); }},
        {"ProductBuildingLevel row 3.currentLevel: expected level 3",
         [](TableConfig& t) { t.ProductBuildingLevel[2].currentLevel = 4; }},
        {"Policy row 2.rewardList: the first reward must be an item of type Ratio or Income",
         [](TableConfig& t) { t.Policy[1].rewardList[0].ItemID = 1001; }},
        {"Policy row 1.cost: must be above 0", [](TableConfig& t) { t.Policy[0].cost = 0; }},
        {"LuckDraw: chances add up to", [](TableConfig& t) { t.LuckDraw[0].probability += 1; }},
        {"HttpRequestCfg: no address for Offline", [](TableConfig& t) { t.HttpRequestCfg[1].address.clear(); }},
        {"malformed amount text \"12 W\"", [](TableConfig& t) { t.ProductBuildingLevel[0].cost = "12 W"; }},
        // The committee ranks: each gate within what the ranks before it let the village reach.
        {"Building 20003.gdpLimit: asks 1Z GDP, more than rank 20002 lets the player reach",
         [](TableConfig& t) { Rank(t, 20003).gdpLimit = "1Z"; }},
        {"Building 20002.transformationLimit: asks more product buildings than rank 20001 lets the player found (4)",
         [](TableConfig& t) { Rank(t, 20002).transformationLimit = 5; }},
        {"level 12 of type 11000 is never reached (unlocklimt 9",
         [](TableConfig& t) { t.ProductBuildingLevel[11].unlocklimt = 9; }},
        {"level 1 of type 12000 is never reached (unlocklimt 1, GDPLimit 1ZZ)",
         [](TableConfig& t) { t.ProductBuildingLevel[25].GDPLimit = "1ZZ"; }},
        {"SceneUnlockTalk row 12.limitGDP: asks 1ZZ GDP, more than the village ever reaches",
         [](TableConfig& t) { t.SceneUnlockTalk[11].limitGDP = "1ZZ"; }},
        // Building talks: only the story's building range, and a row that exists; speakers exist.
        {"triggerPlotID: building talks are 1001 to 49999, not 50000",
         [](TableConfig& t) { t.Building[1].triggerPlotID = 50000; }},
        {"triggerPlotID: no Plot 4999", [](TableConfig& t) { t.Building[1].triggerPlotID = 4999; }},
        {"namesID: no PlotPeople 77", [](TableConfig& t) { t.Plot[0].namesID[0] = 77; }},
        // Daily and hidden tasks.
        {"TaskConfig row 2.typeID: a second row of this kind on day 1",
         [](TableConfig& t) { t.TaskConfig[1].typeID = t.TaskConfig[0].typeID; }},
        {"TaskConfig row 1.rewardList: needs the task's reward",
         [](TableConfig& t) { t.TaskConfig[0].rewardList.clear(); }},
        {"HideTask.2.taskPos: needs a position", [](TableConfig& t) { t.HideTask[1].taskPos.clear(); }},
        {"HideTask.2: fails at rank 20004, which asks no more GDP than rank 20003",
         [](TableConfig& t) { Rank(t, 20004).gdpLimit = Rank(t, 20003).gdpLimit; }},
        // The features of the first days open before the committee's seventh rank.
        {"General IslandUnlock.String_Arg0: asks 20Y GDP, more than the first days reach",
         [](TableConfig& t) { General(t, GeneralType::IslandUnlock).String_Arg0 = "20Y"; }},
        {"General IslandUnlock.intList_Arg0[0]: asks a committee rank after the first days",
         [](TableConfig& t) { General(t, GeneralType::IslandUnlock).intList_Arg0[0] = 20007; }},
        {"General IslandUnlock.intList_Arg0[1]: no PVE point 999",
         [](TableConfig& t) { General(t, GeneralType::IslandUnlock).intList_Arg0[1] = 999; }},
        {"General CharmCity.Int_Arg1: asks 2000000000 GDP",
         [](TableConfig& t) { General(t, GeneralType::CharmCity).Int_Arg1 = 2000000000; }},
        {"Egg row 1.limitGDP: asks 1ZZ GDP", [](TableConfig& t) { t.Egg[0].limitGDP = "1ZZ"; }},
        // The live stream's lines and strategies.
        {"Lines: needs a LiveSpecialty caption for each of the",
         [](TableConfig& t) {
             // Only the first caption of this type is erased, and one missing is enough for the
             // problem. The type must occur in the data, because erasing the end iterator is
             // undefined.
             t.Lines.erase(std::find_if(t.Lines.begin(), t.Lines.end(),
                                        [](const LinesDefine& l) { return l.LineType == LinesType::LiveSpecialty; }));
         }},
        {"a viewer name must be shorter than a comment line",
         [](TableConfig& t) {
             // Eleven characters are put in place of the first viewer name. The result of find_if
             // is used unchecked, so the default data must keep at least one UsrName line.
             std::find_if(t.Lines.begin(), t.Lines.end(), [](const LinesDefine& l) {
                 return l.LineType == LinesType::UsrName;
             })->LineEntry = "一二三四五六七八九十一";
         }},
        {"General Live.intList_Arg0: no Risk 9",
         [](TableConfig& t) {
             std::find_if(t.General.begin(), t.General.end(), [](const GeneralDefine& g) {
                 return g.General_Type == GeneralType::Live;
             })->intList_Arg0[0] = 9;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.problem);
        // Loading again undoes the damage of the case before, so every case starts from the intact
        // dataset and the order of the cases doesn't matter.
        ASSERT_TRUE(ConfigHelper::Init());
        c.breakIt(*ConfigHelper::tableConfig());
        const auto problems = TableTools::CheckTables(tables());
        // One broken value may upset several rules, so any problem containing the expected text
        // counts and further ones are tolerated.
        const bool found = std::any_of(problems.begin(), problems.end(),
                                       [&](const std::string& p) { return p.find(c.problem) != std::string::npos; });
        // On failure the first problem reported is printed, which helps tell a reworded message
        // from a rule that didn't fire.
        EXPECT_TRUE(found) << (problems.empty() ? std::string("no problem found") : problems.front());
    }
}

TEST_F(DefaultDataset, ServerAddressesAndCurrencies) {
    const auto* time = tables().GetHttpRequestCfgByrequestType(RequestType::ServerTime);
    ASSERT_NE(time, nullptr);
    EXPECT_EQ(time->address, "serverTime");
    EXPECT_EQ(time->apiVersion, "v1/");
    EXPECT_EQ(tables().GetHttpRequestCfgByrequestType(RequestType::AdsStatistics)->address, "statistics/ads/");
    EXPECT_EQ(tables().GetHttpRequestCfgByrequestType(RequestType::LuckyNum)->address, "luckyNum");
    EXPECT_EQ(tables().HttpRequestCfg.size(), 40u);
    EXPECT_EQ(tables().General.size(), 31u);
    for (int id : {1001, 1002, 1003})
        EXPECT_EQ(ConfigTool::Instance().ItemTools.GetItemTypeByItemID(id), ItemType::Property);
    EXPECT_EQ(ConfigTool::Instance().ItemTools.GetItemDefineByItemID(1001)->description, "金币");
}

// Two calls must list the same rows in the same order, and changing one caller's list must leave
// the next call's result at three entries.
TEST_F(DefaultDataset, FiltersReturnFreshListsInTableOrder) {
    auto& tool = ConfigTool::Instance();
    auto first = tool.GetLinesByType(LinesType::AuctionReciprocal);
    auto second = tool.GetLinesByType(LinesType::AuctionReciprocal);
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(first, second);
    EXPECT_LT(first[0]->typeID, first[1]->typeID);
    first.clear();
    EXPECT_EQ(tool.GetLinesByType(LinesType::AuctionReciprocal).size(), 3u);

    // Each Supervisor item stands for a row of the Supervisor table through its mapID, so the two
    // counts agree and every mapID has to resolve.
    const auto pieces = tool.GetItemDefinesByType(ItemType::Supervisor);
    EXPECT_EQ(pieces.size(), tables().Supervisor.size());
    for (const ItemDefine* piece : pieces) EXPECT_NE(tables().GetSupervisorByid(piece->mapID), nullptr);
}

// The guide names a building as its sign on the map does: every "建造X" and "再建一座X" of a
// guide step names a building of the village ("建造第一座产业" names none on purpose, "建造一层"
// a floor of the tower).
TEST_F(DefaultDataset, TheGuideNamesBuildingsAsTheirSignsDo) {
    // Names are gathered in a set first, so each guide text needs just one exact lookup.
    std::set<std::string> names;
    for (const auto& b : tables().Building) names.insert(b.buildName);
    std::vector<std::string> unknown;
    int named = 0;
    for (const auto& step : tables().TutorialConfig)
        for (const std::string lead : {"建造", "再建一座"}) {
            // Only the first occurrence of each lead in a step is looked at. Positions are in
            // bytes, which is why the name starts lead.size() further on.
            const std::size_t at = step.talkInfo.find(lead);
            if (at == std::string::npos) continue;
            std::string name = step.talkInfo.substr(at + lead.size());
            // Every pass cuts what the previous one left, so the name ends at the earliest of the
            // four marks: "X吧！" becomes "X". When a mark is absent, find gives npos and substr
            // keeps the whole name.
            for (const std::string end : {"吧", "！", "，", "。"}) name = name.substr(0, name.find(end));
            // The character takes three bytes in UTF-8, and the size test keeps the subtraction
            // from wrapping around on a shorter name.
            const bool floor = name.size() >= 3 && name.compare(name.size() - 3, 3, "层") == 0;  // the tower's
            // An empty name means that the lead is followed directly by a mark or by the end of
            // the text; rfind with position 0 tests for a prefix.
            if (name.empty() || floor || name.rfind("第", 0) == 0) continue;
            ++named;
            if (!names.count(name)) unknown.push_back(std::to_string(step.ID) + " " + name);
        }
    EXPECT_EQ(unknown, std::vector<std::string>{});
    // Without a lower bound the test would also pass if the guide's wording changed and no lead
    // matched any more.
    EXPECT_GE(named, 3);
}

}  // namespace
