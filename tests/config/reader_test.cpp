// The reader against hand-written bytes: values, nested structs, lists, Chinese text, the two
// tables keyed on a field other than the first, and the reader's quieter rules.
#include <gtest/gtest.h>

#include "config/config_helper.h"
#include "config/data_reader.h"
#include "tests/config/fixture_bytes.h"

using namespace TolvaneConfig;
using namespace fixture;

namespace {

std::span<const std::uint8_t> Span(const std::string& s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

class Fixture : public ::testing::Test {
protected:
    void SetUp() override { ConfigHelper::Reset(); }
    void TearDown() override { ConfigHelper::Reset(); }
    const TableConfig& Load(const std::string& body) {
        EXPECT_TRUE(ConfigHelper::Init(File(body))) << ConfigHelper::error();
        return *ConfigHelper::tableConfig();
    }
};

TEST_F(Fixture, DecodesRowsWithNestedStructsListsAndChineseText) {
    const std::string body =
        // Item 1001: id, description, mapID, kind, icon {AtlasPath, SpriteName}
        Row(60, Int(0, 1001) + Text(1, "金币") + Int(2, 0) + Enum(3, 0) +
                    Nested(4, Text(0, "Assets/GameAssets/Atlas/Item.json") + Text(1, "icon_gold"))) +
        // Building 11001 with two rewards (a list of structs) and an amount text
        Row(0, Int(0, 11001) + Int(1, 11000) + Text(3, "小麦田") + Text(5, "1.5W") +
                   Nested(12, Int(0, 1002) + Int(1, 10)) + Nested(12, Int(0, 1001) + Int(1, 500))) +
        // IslandBuildingLevel: keyed on field 1 (ID), field 0 is the type
        Row(20, Int(0, 100) + Int(1, 101) + Int(2, 1) + Int(4, 102)) +
        // TutorialConfig: keyed on field 1 (ID), with a nested form and a float
        Row(61, Int(0, 1) + Int(1, 1000) + Enum(2, 3) + Text(3, "点击空地，建造第一座产业吧！") + Float(4, -200.5f) +
                    Nested(6, Text(0, "新手奖励") + Text(2, "领取")) + Int(10, 1001)) +
        // General: a float list three times, a list of positions
        Row(50, Enum(0, 28) + Float(25, 0.1f) + Float(25, 0.2f) + Float(25, 0.3f) +
                    Nested(30, Float(0, 1) + Float(1, 2) + Float(2, 3)));
    const TableConfig& t = Load(body);

    const ItemDefine* gold = t.GetItemByid(1001);
    ASSERT_NE(gold, nullptr);
    EXPECT_EQ(gold->description, "金币");
    EXPECT_EQ(gold->itemTypeID, ItemType::Property);
    EXPECT_EQ(gold->icon.AtlasPath, "Assets/GameAssets/Atlas/Item.json");
    EXPECT_EQ(gold->icon.SpriteName, "icon_gold");

    const BuildingDefine* farm = t.GetBuildingByid(11001);
    ASSERT_NE(farm, nullptr);
    EXPECT_EQ(farm->buildName, "小麦田");
    EXPECT_EQ(farm->goldConsume, "1.5W");
    EXPECT_EQ(farm->rewardList, (List<RewardItem>{{1002, 10}, {1001, 500}}));
    EXPECT_EQ(farm->type, BuildingType::Product);  // absent: the enumerator with value 0

    const IslandBuildingLevelDefine* island = t.GetIslandBuildingLevelByID(101);
    ASSERT_NE(island, nullptr);
    EXPECT_EQ(island->typeID, 100);
    EXPECT_EQ(island->nextLevelID, 102);
    EXPECT_EQ(t.GetIslandBuildingLevelByID(100), nullptr);

    const TutorialConfigDefine* step = t.GetTutorialConfigByID(1000);
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->TypeID, 1);
    EXPECT_EQ(step->showType, TutorialShowType::SildeHand);
    EXPECT_EQ(step->talkInfo, "点击空地，建造第一座产业吧！");
    EXPECT_FLOAT_EQ(step->TalkPosY, -200.5f);
    EXPECT_EQ(step->formInfo.titleStr, "新手奖励");
    EXPECT_EQ(step->formInfo.contentStr, "");
    EXPECT_EQ(step->formInfo.btnStr, "领取");
    EXPECT_EQ(step->nextID, 1001);

    const GeneralDefine* click = t.GetGeneralByGeneral_Type(GeneralType::ConnectingClick);
    ASSERT_NE(click, nullptr);
    EXPECT_EQ(click->floatList_Arg0, (List<float>{0.1f, 0.2f, 0.3f}));
    EXPECT_EQ(click->myVectory3, (List<GlobalsVector3>{{1, 2, 3}}));
    EXPECT_EQ(click->sprite_Arg0, AtlasStructure{});  // absent nested record: fresh defaults

    // Only the tables that had rows are filled; the others answer nothing.
    EXPECT_TRUE(t.Plot.empty());
    EXPECT_EQ(t.GetPlotByID(1), nullptr);
}

TEST_F(Fixture, QuietRulesOfTheFormat) {
    const std::string body =
        // PVE rows are list-only: two equal rows are both kept, in file order across runs.
        Row(6, Int(1, 7)) + Row(60, Int(0, 1)) + Row(6, Int(1, 7)) +
        // A bool byte of 2 is true; an enum value without an enumerator stays its number;
        // a scalar given twice keeps the last value; an unknown tag of the right size is passed over.
        Row(43, Enum(0, 99) + Bool(3, 2) + Text(2, "first") + Text(2, "second")) +
        Row(63, Enum(0, 42) + Tag(6, 77) + Float(1, 2.5f)) +
        // A row whose key field is absent is indexed under 0.
        Row(38, Int(1, 5)) +
        // A tag of -1 ends the body: nothing after it is read.
        I32(-1) + Row(60, Int(0, 2));
    const TableConfig& t = Load(body + "\x01\x02");  // and stray trailing bytes are ignored

    ASSERT_EQ(t.PVE.size(), 2u);
    EXPECT_EQ(t.PVE[0], t.PVE[1]);
    const ToolTipDefine* tip = t.GetToolTipBytypeID(static_cast<ToolTipType>(99));
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(tip->isOpen);
    EXPECT_EQ(tip->desc, "second");
    EXPECT_EQ(EnumText(tip->typeID), "99");
    // Tag 6/77 is not a field: it is skipped as a bare tag and the float after it still reads.
    const AdvertiseDefine* ad = t.GetAdvertiseByid(static_cast<AdsInfoType>(42));
    ASSERT_NE(ad, nullptr);
    EXPECT_FLOAT_EQ(ad->Arg0, 2.5f);
    ASSERT_NE(t.GetPresentByid(0), nullptr);
    EXPECT_EQ(t.GetPresentByid(0)->value, 5);
    EXPECT_EQ(t.Item.size(), 1u);
}

TEST_F(Fixture, EveryLookupOfAKeyReturnsTheSameRowAndAMissLogsItsText) {
    const TableConfig& t = Load(Row(60, Int(0, 1001)));
    EXPECT_EQ(t.GetItemByid(1001), &t.Item[0]);
    EXPECT_EQ(t.GetItemByid(1001), t.GetItemByid(1001));

    struct Capture : TableData::LogTarget {
        std::vector<std::string> lines;
        void WriteLog(TableData::LogLevel, const std::string& msg) override { lines.push_back(msg); }
    } capture;
    ConfigHelper::tableConfig()->TableLogger.AddTarget(&capture);
    EXPECT_EQ(t.GetGeneralByGeneral_Type(GeneralType::ECom), nullptr);
    EXPECT_EQ(t.GetHttpRequestCfgByrequestType(static_cast<RequestType>(77)), nullptr);
    const ItemDefine fallback{};
    EXPECT_EQ(t.GetItemByid(5, &fallback), &fallback);  // a fallback answers and logs nothing
    ConfigHelper::tableConfig()->TableLogger.ClearTargets();
    EXPECT_EQ(capture.lines, (std::vector<std::string>{"GetGeneralByGeneral_Type failed, General_Type: ECom",
                                                       "GetHttpRequestCfgByrequestType failed, requestType: 77"}));
}

TEST(DataReader, HeaderChecksAndPositions) {
    const std::string file = File(Row(60, Int(0, 1001)), "build-a");
    {
        TableData::DataReader reader(Span(file));
        EXPECT_EQ(reader.ReadHeader("build-b"), TableData::FileState::InvalidType);
    }
    TableData::DataReader reader(Span(file));
    ASSERT_EQ(reader.ReadHeader("build-a"), TableData::FileState::OK);
    EXPECT_EQ(reader.ReadTag(), 0x000A003C);  // the first four bytes after the digest
}

TEST(DataReader, StringsDecodeInvalidUtf8ToReplacementAndKeepBackslashN) {
    const std::string bytes = Str("a\xFF"
                                  "b") +
                              Str("") + Str("一\\n二");
    TableData::DataReader reader(Span(bytes));
    EXPECT_EQ(reader.ReadString(),
              "a\xEF\xBF\xBD"
              "b");
    EXPECT_EQ(reader.ReadString(), "");
    EXPECT_EQ(reader.ReadString(), "一\\n二");                     // no conversion unless asked for
    EXPECT_EQ(TableData::DecodeUtf8("\xE4\xB8"), "\xEF\xBF\xBD");  // a cut-off character
    EXPECT_EQ(TableData::DecodeUtf8("\xED\xA0\x80"), "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");  // no surrogates
}

TEST(DataReader, ReadStructWithARecordCallback) {
    // A struct whose number field is absent keeps 0; a nested plot condition reads its amount text.
    const std::string bytes = Struct(Int(0, 1002)) + Struct(Text(0, "10Z") + Int(3, 5));
    TableData::DataReader reader(Span(bytes));
    const RewardItem reward = reader.ReadStruct(TableConfig::DeserializeHandlerOf<RewardItem>());
    EXPECT_EQ(reward, (RewardItem{1002, 0}));
    const LimitCondition cond = reader.ReadStruct(TableConfig::DeserializeHandlerOf<LimitCondition>());
    EXPECT_EQ(cond.targetGDP, "10Z");
    EXPECT_EQ(cond.buildingLevel, 5);
    EXPECT_EQ(reader.ReadTag(), -1);
}

TEST(DataReader, AStructEndingBetweenEntriesStopsThereAndTheParentGoesOn) {
    // A row struct of 8 bytes holds only the id; the bytes after it are read as the next tags.
    const std::string body = I32(0x000A003C) + I32(8) + Int(0, 7) + Row(60, Int(0, 8));
    TableConfig t;
    const std::string file = File(body);
    TableData::DataReader reader(Span(file));
    ASSERT_EQ(reader.ReadHeader(), TableData::FileState::OK);
    TableConfig::Deserialize(t, reader);
    ASSERT_EQ(t.Item.size(), 2u);
    EXPECT_EQ(t.Item[1].id, 8);
}

}  // namespace
