// The default dataset as the build compiled it: it loads, every key index answers its getter
// with the row itself, and the consistency check passes.
#include <gtest/gtest.h>

#include <filesystem>

#include "config/config_helper.h"
#include "config/config_tool.h"
#include "engine/core/paths.h"
#include "tools/table_check.h"

using namespace TolvaneConfig;

namespace {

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
    const TableConfig& tables() { return *ConfigHelper::tableConfig(); }
};

TEST_F(DefaultDataset, LoadsAndEveryIndexAnswersItsGetter) {
    int keyed = 0, tablesWithRows = 0;
    tables().ForEachTable([&](auto table) {
        SCOPED_TRACE(std::string(table.name));
        tablesWithRows += !table.rows.empty();
        if constexpr (table.key != nullptr) {
            ++keyed;
            for (const auto& row : table.rows) EXPECT_EQ((tables().*table.getter)(row.*table.key, nullptr), &row);
        }
    });
    EXPECT_EQ(keyed, 49);
    EXPECT_EQ(tablesWithRows, 64);
}

TEST_F(DefaultDataset, PassesTheConsistencyCheck) {
    const auto problems = TableTools::CheckTables(tables());
    for (const auto& p : problems) ADD_FAILURE() << p;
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
    for (int id : {1001, 1002, 1003}) EXPECT_EQ(ConfigTool::Instance().ItemTools.GetItemTypeByItemID(id), ItemType::Property);
    EXPECT_EQ(ConfigTool::Instance().ItemTools.GetItemDefineByItemID(1001)->description, "金币");
}

TEST_F(DefaultDataset, FiltersReturnFreshListsInTableOrder) {
    auto& tool = ConfigTool::Instance();
    auto first = tool.GetLinesByType(LinesType::AuctionReciprocal);
    auto second = tool.GetLinesByType(LinesType::AuctionReciprocal);
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(first, second);
    EXPECT_LT(first[0]->typeID, first[1]->typeID);
    first.clear();
    EXPECT_EQ(tool.GetLinesByType(LinesType::AuctionReciprocal).size(), 3u);

    const auto pieces = tool.GetItemDefinesByType(ItemType::Supervisor);
    EXPECT_EQ(pieces.size(), tables().Supervisor.size());
    for (const ItemDefine* piece : pieces) EXPECT_NE(tables().GetSupervisorByid(piece->mapID), nullptr);
}

}  // namespace
