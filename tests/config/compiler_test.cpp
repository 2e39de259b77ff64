// The table compiler: what it writes reads back as its sources, it writes the same bytes every
// time, and it refuses bad sources with the file, row and field.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "config/config_helper.h"
#include "engine/io/file.h"
#include "tools/table_compiler.h"

using namespace TolvaneConfig;
using nlohmann::json;

namespace {

// The sources are parsed once into memory, written as bytes and loaded again through the same
// ConfigHelper::Init the game's tables go through, so a field that the writer drops or the reader
// takes at the wrong place shows up as a differing row list.
TEST(TableCompiler, RoundTripOfTheDefaultSources) {
    const auto sources = TableTools::LoadSources(VILLAGE_TABLE_SOURCES_DIR);
    ASSERT_EQ(sources.size(), 64u);
    TableConfig parsed;
    TableTools::ParseSources(sources, parsed);
    const std::string bytes = TableTools::WriteTableFile(parsed);

    // Tables from an earlier test must not linger in the holder. `loaded` refers to the holder's
    // own config, so the closing Reset has to stay after the comparisons.
    ConfigHelper::Reset();
    ASSERT_TRUE(ConfigHelper::Init(bytes)) << ConfigHelper::error();
    const TableConfig& loaded = *ConfigHelper::tableConfig();
    // Every row list reads back equal to what the sources said.
#define TOLVANE_SAME_ROWS_(no, Table, ...) EXPECT_TRUE(parsed.Table == loaded.Table) << #Table;
    // The table list takes two macros, one for each sort of entry. Passing the same one twice puts
    // every listed table through the same comparison, and the variadic tail swallows the extra
    // arguments.
    TOLVANE_TABLES(TOLVANE_SAME_ROWS_, TOLVANE_SAME_ROWS_)
#undef TOLVANE_SAME_ROWS_
    ConfigHelper::Reset();
}

// The sources are loaded twice, not just compiled twice, so an unstable order in the loading would
// show as well. The build's own file must match byte for byte, which fails when the sources change
// without a rebuild.
TEST(TableCompiler, SameSourcesGiveTheSameBytesAsTheBuild) {
    const auto first = TableTools::CompileTables(TableTools::LoadSources(VILLAGE_TABLE_SOURCES_DIR));
    const auto second = TableTools::CompileTables(TableTools::LoadSources(VILLAGE_TABLE_SOURCES_DIR));
    EXPECT_EQ(first, second);
    const auto built =
        engine::file::ReadAll(std::string(VILLAGE_CONTENT_DIR) + "/Assets/GameAssets/ConfigDefine/Table.bytes");
    // Dereferencing an empty optional is undefined, so a file that can't be read has to stop the
    // test here.
    ASSERT_TRUE(built.has_value());
    EXPECT_EQ(*built, first);
}

// A row costs 4 bytes of tag and 4 of length, and each whole number or enum 4 of tag and 4 of
// value. Row 1001 is 8 + 8 = 16 because its kind, Property, is the default and isn't written; row
// 2001 is 8 + 3 * 8 = 32.
TEST(TableCompiler, EnumsByNameOrNumberAndDefaultsLeftOut) {
    const std::vector<TableTools::TableSource> sources = {
        {"Item", "Item.json",
         json::parse(R"([{"id": 1001, "itemTypeID": "Property"}, {"id": 2001, "itemTypeID": 1, "mapID": 1}])")},
    };
    const std::string bytes = TableTools::CompileTables(sources);
    ConfigHelper::Reset();
    ASSERT_TRUE(ConfigHelper::Init(bytes));
    EXPECT_EQ(ConfigHelper::tableConfig()->GetItemByid(2001)->itemTypeID, ItemType::Supervisor);
    // Header (2+4 + 4 + 4+32 build id + 4+32 digest) and two rows: 1001 with only its id (16 bytes),
    // 2001 with id, mapID and kind (32 bytes).
    EXPECT_EQ(bytes.size(), 6u + 4 + 36 + 36 + 16 + 32);
    ConfigHelper::Reset();
}

TEST(TableCompiler, RefusesBadSourcesNamingFileRowAndField) {
    struct Case {
        const char* table;
        const char* rows;
        const char* message;
    };
    // Messages count rows from 1 but list elements from 0, as in "row 1: rewardList[0]".
    const Case cases[] = {
        {"Item", R"([{"id": 1, "colour": "red"}])", "Item.json: row 1: unknown field \"colour\" of ItemDefine"},
        {"Item", R"([{"id": 1, "icon": {"AtlasPath": "a", "Sprite": "b"}}])",
         "Item.json: row 1: icon: unknown field \"Sprite\" of AtlasStructure"},
        {"Item", R"([{"id": 1}, {"id": 2, "itemTypeID": "Gem"}])",
         "Item.json: row 2: itemTypeID: unknown enumerator \"Gem\""},
        {"Item", R"([{"id": 1}, {"id": 2}, {"id": 1}])", "Item.json: row 3: id: duplicate key 1 (first in row 1)"},
        {"Building", R"([{"id": 1, "goldConsume": "10 Z"}])",
         "Building.json: row 1: goldConsume: malformed amount text \"10 Z\""},
        {"Building", R"([{"id": 1, "rewardList": [{"ItemID": 1001, "ItemNumber": 1.5}]}])",
         "Building.json: row 1: rewardList[0].ItemNumber: expected a whole number"},
        {"Plot", R"([{"ID": 1, "limitCond": {"targetGDP": "1AB"}}])",
         "Plot.json: row 1: limitCond.targetGDP: malformed amount text \"1AB\""},
        {"HttpRequestCfg", R"([{"requestType": "ServerTime"}, {"requestType": 0}])",
         "HttpRequestCfg.json: row 2: requestType: duplicate key ServerTime"},
        {"Castle", R"([])", "Castle.json: no table is named \"Castle\""},
        {"PVE", R"({"ID": 1})", "PVE.json: expected a list of rows"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows);
        try {
            TableTools::CompileTables({{c.table, std::string(c.table) + ".json", json::parse(c.rows)}});
            ADD_FAILURE() << "compiled";
        } catch (const TableTools::CompileError& e) {
            // A substring match is enough, so the error may carry more text around the expected
            // part.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST(TableCompiler, AmountTexts) {
    for (const char* good : {"0", "200", "1.5W", "10Z", "10ZZ", "2AA", "12345", "3.25Y", "7N"})
        EXPECT_TRUE(TableTools::IsAmountText(good)) << good;
    // A unit is one letter or the same letter doubled, so "1AB" and "10ZZZ" fail; a point needs
    // digits on both sides.
    for (const char* bad : {"", "W", "1.W", "10 Z", "1AB", "1A", "-5", "1e5", "10ZZZ", ".5"})
        EXPECT_FALSE(TableTools::IsAmountText(bad)) << bad;
}

}  // namespace
