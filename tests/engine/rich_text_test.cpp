/*
 * Checks how marked-up text is split into runs of text, colour, size and boldness. ParseRichText
 * gets the base colour and size, which apply wherever no tag is open; tags nest, and closing one
 * brings back the value outside it. Text that does not form a known, valid tag is kept as plain
 * characters.
 */
#include "engine/render/rich_text.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

constexpr Color kBase{10, 20, 30, 255};
constexpr Color kRed{255, 0, 0, 255};

TEST(RichText, TagsSetColourSizeAndBoldAndNest) {
    auto runs = ParseRichText("加成<color=#FF0000>+<size=40>50</size>%</color><b>!</b>", kBase, 24);
    std::vector<TextRun> expected{
        {"加成", kBase, 24, false}, {"+", kRed, 24, false}, {"50", kRed, 40, false},
        {"%", kRed, 24, false},     {"!", kBase, 24, true},
    };
    EXPECT_EQ(runs, expected);
}

TEST(RichText, TagAlphaIsScaledByTheTextAlpha) {
    Color half{10, 20, 30, 128};
    // The tag's alpha 0x80 is 128, and 128 * 128 / 255 rounds to 64. A colour without alpha digits
    // counts as opaque, so it ends up with the text's own 128.
    auto runs = ParseRichText("<color=#00ff0080>a</color><color=#0000ff>b</color>", half, 20);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].color, (Color{0, 255, 0, 64}));
    EXPECT_EQ(runs[1].color, (Color{0, 0, 255, 128}));
}

TEST(RichText, AnythingThatIsNotAWellFormedTagShowsAsWritten) {
    struct Case {
        const char* text;
        const char* shown;
    };
    // A rejected opening tag does not count as open, so its closing tag is shown as well. In
    // "<<b>x</b>" only the first '<' is plain text, because a real tag starts right after it.
    const Case cases[] = {
        {"a<i>b</i>c", "a<i>b</i>c"},                            // unknown tags
        {"<color=#12345>x</color>", "<color=#12345>x</color>"},  // five digits, so nothing to close
        {"<color=red>x", "<color=red>x"},                        // named colours are not ours
        {"<size=0>x<size=-3>y<size=12a>z", "<size=0>x<size=-3>y<size=12a>z"},
        {"<size=5000>big", "<size=5000>big"},            // beyond any font size we draw
        {"</b></color></size>", "</b></color></size>"},  // closes with no opening tag
        {"1 < 2 <b>> 0", "1 < 2 > 0"},                   // a bare '<' before a real tag
        {"<<b>x</b>", "<x"},
        {"tail <b", "tail <b"},  // never closed
        {"<>", "<>"},
    };
    for (const Case& c : cases) {
        std::string shown;
        // Joining the runs compares the visible characters alone, so it does not matter where the
        // parser splits them.
        for (const TextRun& run : ParseRichText(c.text, kBase, 24)) shown += run.text;
        EXPECT_EQ(shown, c.shown) << c.text;
    }
}

TEST(RichText, OpenTagsRunToTheEndAndEmptyRunsDrop) {
    // The bold pair encloses nothing and yields no run. The colour and size tags are left open, so
    // both still apply to the "b" at the end of the text.
    auto runs = ParseRichText("<b></b>a<color=#ff0000><size=30>b", kBase, 24);
    std::vector<TextRun> expected{{"a", kBase, 24, false}, {"b", kRed, 30, false}};
    EXPECT_EQ(runs, expected);
    EXPECT_TRUE(ParseRichText("", kBase, 24).empty());
    EXPECT_TRUE(ParseRichText("<b><color=#ffffff></color></b>", kBase, 24).empty());
}

TEST(RichText, NestedColoursRestoreTheOuterOne) {
    // Closing the inner colour must return to red, not to the base colour, so one remembered
    // colour would not be enough.
    auto runs = ParseRichText("<color=#ff0000>a<color=#00ff00>b</color>c</color>d", kBase, 24);
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs[0].color, kRed);
    EXPECT_EQ(runs[1].color, (Color{0, 255, 0, 255}));
    EXPECT_EQ(runs[2].color, kRed);
    EXPECT_EQ(runs[3].color, kBase);
}

}  // namespace
}  // namespace engine
