// The server's route table against the game's request table (HttpRequestCfg in Table.bytes).
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "config/config_helper.h"
#include "config/config_tool.h"
#include "engine/core/paths.h"
#include "server/game_service.h"
#include "tests/server/server_support.h"

namespace GameServer {
namespace {

using TolvaneConfig::RequestType;

class RouteTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        auto db = Database::Open(dir_.Path() / "server.db", &error);
        ASSERT_TRUE(db) << error;
        service_ = std::make_unique<GameService>(std::move(*db), ServerSettings{}, testing::GameCipher());
    }

    testing::TempDir dir_;
    std::unique_ptr<GameService> service_;
};

TEST_F(RouteTableTest, NoVerbAndAddressIsServedTwice) {
    std::set<std::pair<std::string, std::string>> seen;
    for (const auto& route : service_->Routes())
        EXPECT_TRUE(seen.emplace(route.method, route.path).second) << route.method << " " << route.path;
}

TEST_F(RouteTableTest, EveryRequestTheGameSendsHasARoute) {
    TolvaneConfig::ConfigHelper::Reset();
    TolvaneConfig::ConfigTool::Reset();
    engine::Paths::SetContentRoot(VILLAGE_CONTENT_DIR);
    ASSERT_TRUE(TolvaneConfig::ConfigHelper::Init()) << TolvaneConfig::ConfigHelper::error();
    const auto& tables = *TolvaneConfig::ConfigHelper::tableConfig();

    // The request types the game sends today, with their verbs. The statistics rows are address
    // prefixes: the game appends the item's id.
    const std::multimap<RequestType, std::string> sent = {
        {RequestType::ServerTime, "GET"},
        {RequestType::Offline, "GET"},
        {RequestType::Offline, "POST"},
        {RequestType::Offline, "PUT"},
        {RequestType::user, "POST"},
        {RequestType::ChangeName, "POST"},
        {RequestType::TimeRecord, "GET"},
        {RequestType::TimeRecord, "POST"},
        {RequestType::HeartBeat, "POST"},
        {RequestType::AdsStatistics, "POST"},
        {RequestType::ModuleStatistics, "POST"},
        {RequestType::GuideStatistics, "POST"},
        {RequestType::SupervisorNum, "GET"},
        {RequestType::SupervisorNum, "POST"},
        {RequestType::TowerDataSelf, "GET"},
        {RequestType::TowerDataFriend, "GET"},
        {RequestType::BuildTower, "POST"},
        {RequestType::HelpFriend, "POST"},
        {RequestType::FriendFlag, "GET"},
        {RequestType::ApplyFriend, "GET"},
        {RequestType::ApplyFriend, "POST"},
        {RequestType::ApplyFriend, "PUT"},
        {RequestType::DeleteFriend, "POST"},
        {RequestType::CharmCityState, "GET"},
        {RequestType::Apply, "POST"},
        {RequestType::GetSelfData, "GET"},
        {RequestType::Rewards, "GET"},
        {RequestType::GetRewards, "POST"},
        {RequestType::OneTimeReceive, "POST"},
        {RequestType::GetCharmCityRank, "GET"},
        {RequestType::PlayerData, "GET"},
        {RequestType::CharmCityPK, "POST"},
        {RequestType::Revenge, "POST"},
        {RequestType::CharmCityPKRecord, "GET"},
        {RequestType::AddChallengeNum, "GET"},
        {RequestType::AddChallengeNum, "PUT"},
        {RequestType::EcomLiveRemainingTimes, "GET"},
        {RequestType::EcomLiveRemainingTimes, "POST"},
        {RequestType::EcomLiveRemainingTimes, "PUT"},
        {RequestType::UploadSupervisor, "PUT"},
    };
    for (const auto& [type, method] : sent) {
        const auto* row = tables.GetHttpRequestCfgByrequestType(type);
        ASSERT_NE(row, nullptr) << TolvaneConfig::EnumText(type);
        EXPECT_EQ(row->apiVersion, "v1/") << row->address;
        bool routed = false;
        for (const auto& route : service_->Routes())
            routed |=
                route.method == method && route.path == row->address && route.prefix == row->address.ends_with('/');
        EXPECT_TRUE(routed) << method << " " << row->address;
    }
    TolvaneConfig::ConfigHelper::Reset();
    TolvaneConfig::ConfigTool::Reset();
}

}  // namespace
}  // namespace GameServer
