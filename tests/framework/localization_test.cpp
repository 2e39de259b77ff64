/*
 * Checks how Localization turns text into keys and values, what Get returns for an absent key, and
 * which file the constructor loads. The entries are reached through static calls and outlive a
 * single object, so a case that needs an empty table calls Clear first.
 */
#include "framework/localization.h"

#include <gtest/gtest.h>

#include "engine/io/file.h"
#include "framework/my_log.h"
#include "scratch_env.h"

namespace Framework {
namespace {

class Texts : public testing::ScratchEnv {};

TEST_F(Texts, EntriesSplitAtBarsAndTheFirstEquals) {
    struct Case {
        const char* text;
        std::vector<std::pair<std::string, std::string>> entries;
    };
    const Case cases[] = {
        {"a=1|b=x=y|a=2|", {{"a", "1"}, {"b", "x=y"}}},
        {" k = v ", {{"k ", " v"}}},
        {"\n\tkey=第一行\n第二行\r\n|", {{"key", "第一行\n第二行"}}},
        {"\u3000缩进=文本\u3000|  ||", {{"缩进", "文本"}}},
        {"no separator|ok=1|=empty key", {{"ok", "1"}, {"", "empty key"}}},
        {"empty=|", {{"empty", ""}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Localization::Clear();
        Localization::AddEntries(c.text);
        EXPECT_EQ(Localization::Count(), c.entries.size());
        for (const auto& [key, text] : c.entries) EXPECT_EQ(Localization::Get(key), text) << key;
    }
    EXPECT_TRUE(Errors().empty());
}

TEST_F(Texts, AMissingKeyGivesEmptyTextAndOneErrorLine) {
    LocalClock::SetSource([] { return LocalClock::Make(2024, 3, 7, 9, 5, 3, 42); });
    Localization::AddEntries("a=1|b=2");
    EXPECT_EQ(Localization::Get("zz"), "");
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_EQ(Errors()[0], "09:05:03.042 本地化文本中 没有找到key 对应的value  key:zz content 长度2");
}

TEST_F(Texts, TheFileIsLoadedFromTheContentWithTheUpdatedCopyFirst) {
    engine::Paths::SetContentRoot(dir_ / "content");
    engine::file::WriteAll(dir_ / "content/Assets/GameAssets/Language/chinese.txt", "a=内置|b=内置");
    Localization first;
    EXPECT_EQ(Localization::Get("a"), "内置");
    Localization::Clear();
    engine::file::WriteAll(Data() / "Bundles/Assets/GameAssets/Language/chinese.txt", "a=更新");
    Localization second;
    EXPECT_EQ(Localization::Get("a"), "更新");
    // One entry means b did not come along from the built-in file: the updated copy replaces it
    // whole.
    EXPECT_EQ(Localization::Count(), 1u);
}

}  // namespace
}  // namespace Framework
