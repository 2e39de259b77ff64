// A damaged or hostile table file ends in its own error text, never in a crash or a read past
// the buffer; the holder stays installed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <regex>

#include "config/config_helper.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/io/file.h"
#include "tests/config/fixture_bytes.h"

using namespace TolvaneConfig;
using namespace fixture;

namespace {

struct Case {
    const char* name;
    std::string bytes;
    const char* error;  // a part of ConfigHelper::error()
};

// Swaps the digest text and leaves everything else alone. It starts at byte 25: 6 for the tag
// string, 4 for the version, 4 + 7 for the build id and 4 for the digest's length. The new digest
// must also have 32 characters, or the length before it no longer fits.
std::string WithDigest(std::string file, std::string digest) {
    // Replace the digest of a File() built with build id "fixture".
    const std::size_t at = 6 + 4 + 4 + 7 + 4;
    file.replace(at, 32, digest);
    return file;
}

std::vector<Case> Cases() {
    const std::string good = Row(60, Int(0, 1001) + Text(1, "金币"));
    const std::string file = File(good);
    // The same hash in capitals is still refused, so the digest is compared as text with regard to
    // case.
    std::string upper = engine::crypto::Md5Hex(engine::crypto::AsBytes(good));
    for (char& c : upper) c = char(std::toupper(static_cast<unsigned char>(c)));
    // Flipping a bit of the last byte leaves all lengths intact, so only the digest can notice it.
    std::string flipped = file;
    flipped.back() ^= 0x01;
    // Damage inside File() gets a matching digest and so tests the bounds of structs and strings,
    // while damage applied to the finished file tests the header. For example, the file cut to 40
    // bytes ends within the digest, which would need bytes 25 to 56. The tag 0x000A003C is what
    // Row writes for table 60, spelled out where the length after it has to be wrong.
    return {
        {"empty file", "", "Out of struct bound: string length of 4 bytes at byte 0"},
        {"cut inside the tag string", Str("TT").substr(0, 5), "Out of struct bound: string of 2 bytes at byte 4"},
        {"cut inside the digest", file.substr(0, 40), "Out of struct bound: string of 32 bytes at byte 25"},
        {"cut inside the body", File(good.substr(0, good.size() - 3)), "Out of struct bound: struct length"},
        {"wrong tag", Str("tt") + file.substr(6), "combine file crack! (InvalidTag)"},
        {"wrong version", Str("TT") + I32(5) + file.substr(10), "combine file crack! (InvalidVersion)"},
        {"uppercase digest", WithDigest(file, upper), "combine file crack! (InvalidData)"},
        {"changed body byte", flipped, "combine file crack! (InvalidData)"},
        {"struct length past its parent",
         File(I32(0x000A003C) + Struct(Int(0, 1) + Tag(9, 4) + I32(1000) + Text(0, "x"))),
         "Out of struct bound: struct length 1000 at byte"},
        {"row length past the end of the file", File(I32(0x000A003C) + I32(64) + Int(0, 1)),
         "Out of struct bound: struct length 64 at byte"},
        {"negative struct length", File(I32(0x000A003C) + I32(-8) + Int(0, 1)),
         "Out of struct bound: negative struct length -8"},
        {"negative string length", File(Row(60, Tag(6, 1) + I32(-1))),
         "Out of struct bound: negative string length -1"},
        {"string longer than its struct", File(Row(60, Tag(6, 1) + I32(100) + "abc") + Row(60, Int(0, 2))),
         "Out of struct bound: string of 100 bytes"},
        {"duplicate key", File(Row(60, Int(0, 1001)) + Row(60, Int(0, 1001))),
         "An item with the same key has already been added. Key: 1001 (table Item)"},
        {"duplicate enum key", File(Row(52, Enum(0, 0)) + Row(52, Enum(0, 0))),
         "Key: ServerTime (table HttpRequestCfg)"},
    };
}

TEST(ConfigLoadErrors, EachDamageHasItsOwnErrorAndIsLogged) {
    std::vector<engine::LogEntry> logged;
    engine::Log::SetEcho(false, false);
    const int sub = engine::Log::SubscribeThreaded([&](const engine::LogEntry& e) { logged.push_back(e); });
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        ConfigHelper::Reset();
        // Cleared after Reset, so that the count below covers only what Init logs.
        logged.clear();
        EXPECT_FALSE(ConfigHelper::Init(c.bytes));
        EXPECT_NE(ConfigHelper::error().find(c.error), std::string::npos) << ConfigHelper::error();
        // Even a failed load leaves a config in place, so code that asks for the tables gets an
        // object and not null.
        ASSERT_NE(ConfigHelper::tableConfig(), nullptr);
        ASSERT_EQ(logged.size(), 1u);
        EXPECT_EQ(logged[0].type, engine::LogType::Error);
        // The log line is the log's time head and the game's fixed text; the error adds which
        // check failed.
        const std::string& line = logged[0].message;
        // Must hold before the next line, which drops exactly these 13 characters: "HH:MM:SS.mmm"
        // and a space.
        ASSERT_TRUE(std::regex_search(line, std::regex("^[0-9]{2}:[0-9]{2}:[0-9]{2}\\.[0-9]{3} "))) << line;
        // The logged text has to be the beginning of the error, so error() may say more than the
        // log but nothing different.
        EXPECT_EQ(ConfigHelper::error().rfind(line.substr(13), 0), 0u) << line;
    }
    // The callback writes to the local `logged` by reference, so it has to be gone before the
    // function returns.
    engine::Log::Unsubscribe(sub);
    engine::Log::SetEcho(false, true);
    ConfigHelper::Reset();
}

TEST(ConfigLoadErrors, BadHeaderLeavesEmptyTablesAndDuplicateKeepsEarlierIndexes) {
    ConfigHelper::Reset();
    // The bytes stop after the version, yet the wrong tag alone decides, and no row is read.
    EXPECT_FALSE(ConfigHelper::Init(Str("tt") + I32(4)));
    EXPECT_TRUE(ConfigHelper::tableConfig()->Item.empty());

    // Table 52 is indexed before table 60: its index is complete when Item's duplicate is found.
    EXPECT_FALSE(ConfigHelper::Init(
        File(Row(60, Int(0, 7)) + Row(60, Int(0, 7)) + Row(52, Enum(0, 0) + Text(1, "serverTime")))));
    // The file holds Item's rows first, but indexing goes by table number and not by position in
    // the file. Both Item rows stay in the list although the load failed, and the index keeps the
    // first of them.
    const TableConfig& t = *ConfigHelper::tableConfig();
    ASSERT_NE(t.GetHttpRequestCfgByrequestType(RequestType::ServerTime), nullptr);
    EXPECT_EQ(t.Item.size(), 2u);
    EXPECT_NE(t.GetItemByid(7), nullptr);  // the row before the duplicate
    ConfigHelper::Reset();
}

TEST(ConfigLoadErrors, MissingAssetIsAnErrorNotARead) {
    ConfigHelper::Reset();
    // The loader takes the place of the file access and reports nothing found. It must not outlive
    // this test, because later ones expect Init to read real files.
    ConfigHelper::SetAssetLoader([](std::string_view) { return std::optional<std::string>(); });
    EXPECT_FALSE(ConfigHelper::Init());
    EXPECT_EQ(ConfigHelper::error(), "table asset missing: Assets/GameAssets/ConfigDefine/Table.bytes");
    ConfigHelper::Reset();
}

// A content update that ships tables takes effect: the copy under the data folder wins.
TEST(ConfigLoadErrors, TheUpdatedTableFileIsReadBeforeTheBuiltInOne) {
    namespace fs = std::filesystem;
    ConfigHelper::Reset();
    const std::string oldData = engine::Paths::PersistentDataPath(), oldContent = engine::Paths::ContentRoot();
    // The process id keeps test runs going on at the same time out of each other's folder.
    const fs::path data = fs::temp_directory_path() / ("village_tables_" + std::to_string(::getpid()));
    engine::Paths::SetPersistentDataPath(data);
    engine::Paths::SetContentRoot(VILLAGE_CONTENT_DIR);
    // The built-in tables stay reachable through the content root, so a single Item with id 4242
    // can only have come from this copy.
    ASSERT_TRUE(engine::file::WriteAll(data / "Bundles" / ConfigHelper::ConfigDefinePath,
                                       File(Row(60, Int(0, 4242) + Text(1, "更新")))));
    EXPECT_TRUE(ConfigHelper::Init()) << ConfigHelper::error();
    ASSERT_EQ(ConfigHelper::tableConfig()->Item.size(), 1u);
    EXPECT_EQ(ConfigHelper::tableConfig()->Item[0].id, 4242);
    // The paths are global to the process and are put back before the folder is deleted, so later
    // tests don't look for data in a place that is gone.
    engine::Paths::SetPersistentDataPath(oldData);
    engine::Paths::SetContentRoot(oldContent);
    fs::remove_all(data);
    ConfigHelper::Reset();
}

// Three bytes are too few for a four-byte tag. With a correct digest such a rest is no error: the
// load succeeds and the tables stay empty.
TEST(ConfigLoadErrors, HeaderWithNoBodyLoadsEmptyTables) {
    ConfigHelper::Reset();
    EXPECT_TRUE(ConfigHelper::Init(File(std::string("\x01\x02\x03"))));
    EXPECT_TRUE(ConfigHelper::tableConfig()->Building.empty());
    ConfigHelper::Reset();
}

}  // namespace
