/*
 * Checks what the server keeps in its data folder: the settings file, written on the first load
 * and read back after edits, and the SQLite database, created at the current schema version. Each
 * test has its own TempDir, so the steps inside a test build on the same files while the two tests
 * share none.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/io/file.h"
#include "server/database.h"
#include "server/server_settings.h"
#include "tests/server/server_support.h"

namespace GameServer {
namespace {

TEST(ServerSettings, AFirstStartWritesTheDefaultsAndEditsAreRead) {
    testing::TempDir dir;
    std::string error;
    auto first = LoadOrCreateSettings(dir.Path(), &error);
    ASSERT_TRUE(first) << error;
    EXPECT_EQ(first->port, 18620);
    EXPECT_EQ(first->host, "127.0.0.1");
    EXPECT_FALSE(first->utcOffsetMinutes);
    ASSERT_TRUE(engine::file::Exists(dir.Path() / kSettingsFileName));

    // The file just written is edited as JSON, so members left alone keep what the first load put
    // there.
    auto j = nlohmann::json::parse(*engine::file::ReadAll(dir.Path() / kSettingsFileName));
    j["port"] = 19000;
    j["utcOffsetMinutes"] = 480;
    j["adSwitches"] = {{"UFOAD", 0}};
    j["dailyAllowances"] = {{"12", 2}};
    j.erase("sensitiveWordMessage");  // a missing member keeps its default
    engine::file::WriteAll(dir.Path() / kSettingsFileName, j.dump());
    auto edited = LoadOrCreateSettings(dir.Path(), &error);
    ASSERT_TRUE(edited) << error;
    EXPECT_EQ(edited->port, 19000);
    EXPECT_EQ(edited->utcOffsetMinutes, 480);
    EXPECT_EQ(edited->adSwitches, (std::map<std::string, double>{{"UFOAD", 0}}));
    // JSON member names are strings, so the loader has to turn "12" into the int key 12.
    EXPECT_EQ(edited->dailyAllowances, (std::map<int, int>{{12, 2}}));
    EXPECT_EQ(edited->sensitiveWordMessage, ServerSettings{}.sensitiveWordMessage);

    // Unfinished JSON, an array in place of the object, a port that is text, and an allowance key
    // that is not a number.
    for (const char* broken : {"{", "[1]", R"({"port":"many"})", R"({"dailyAllowances":{"x":1}})"}) {
        engine::file::WriteAll(dir.Path() / kSettingsFileName, broken);
        EXPECT_FALSE(LoadOrCreateSettings(dir.Path(), &error)) << broken;
        EXPECT_FALSE(error.empty());
    }
}

TEST(ServerDatabase, IsCreatedAtTheCurrentSchemaAndRefusesANewerOne) {
    testing::TempDir dir;
    std::string error;
    {
        // The inner block ends db's life before the same file is opened again below.
        auto db = Database::Open(dir.Path() / "server.db", &error);
        ASSERT_TRUE(db) << error;
        EXPECT_EQ(db->SchemaVersion(), Database::kSchemaVersion);
        // Values only ever travel as bound parameters.
        db->Execute("INSERT INTO accounts(device_id, created_ms, last_seen_ms) VALUES(?1, 0, 0)",
                    {std::string("x'); DROP TABLE accounts; --")});
        EXPECT_EQ(AsInt(db->Query("SELECT COUNT(*) FROM accounts").at(0).at(0)), 1);
        EXPECT_EQ(AsInt(db->Query("SELECT MIN(user_id) FROM accounts").at(0).at(0)), 100001);
        // Open compares this number with kSchemaVersion, so 99 stands for a later schema.
        db->Execute("PRAGMA user_version = 99");
    }
    EXPECT_FALSE(Database::Open(dir.Path() / "server.db", &error));
    EXPECT_NE(error.find("newer"), std::string::npos) << error;
}

}  // namespace
}  // namespace GameServer
