#include "engine/render/text_layout.h"

#include <gtest/gtest.h>

#include "engine/render/null_renderer.h"

namespace engine {
namespace {

// With the fixed metrics at size 10: a CJK character is 10 px wide, any other 5 px, lines 12.5 px.
std::vector<std::string> Lines(std::string_view text, float width, bool wrap = true) {
    TextBox box{width, 100, HAlign::Left, VAlign::Top, wrap};
    TextLayout layout = LayoutText(PlainText(text, Color::Black(), 10), box, FixedTextMeasure());
    std::vector<std::string> lines(layout.lines);
    for (const TextPiece& p : layout.pieces) lines[static_cast<int>(p.y / 12.5f + 0.5f)] += p.text;
    return lines;
}

using L = std::vector<std::string>;

TEST(TextLayout, BreaksLines) {
    EXPECT_EQ(Lines("村委会主任好", 30), (L{"村委会", "主任好"}));      // between any two CJK characters
    EXPECT_EQ(Lines("村委会，主任", 30), (L{"村委", "会，主", "任"}));  // never before "，"
    EXPECT_EQ(Lines("gold mine", 30), (L{"gold", "mine"}));             // at the space, which is dropped
    EXPECT_EQ(Lines("abcdefgh", 20), (L{"abcd", "efgh"}));              // a long word between characters
    EXPECT_EQ(Lines("金币x100个", 25), (L{"金币", "x100", "个"}));      // latin stays whole beside CJK
    EXPECT_EQ(Lines("a\n\nb", 100), (L{"a", "", "b"}));                 // line feeds, empty lines kept
    EXPECT_EQ(Lines("村委会等级\\n需要达到2级", 200), (L{"村委会等级", "需要达到2级"}));  // backslash and n
    EXPECT_EQ(Lines("LV\\n2", 100), (L{"LV", "2"}));                                      // inside a latin word too
    EXPECT_EQ(Lines("a\\b\\", 100), (L{"a\\b\\"}));                                       // any other backslash stays
    EXPECT_EQ(Lines("村委会主任好", 30, false), (L{"村委会主任好"}));                     // no wrapping
    EXPECT_EQ(Lines("村委会", 0), (L{"村委会"}));                                         // no width: no wrapping
    EXPECT_EQ(Lines("村", 4), (L{"村"}));  // at least one character a line
    EXPECT_EQ(Lines("", 100), (L{}));
}

TEST(TextLayout, AlignsLinesAndTheBlock) {
    TextBox box{100, 50, HAlign::Center, VAlign::Middle, true};
    TextLayout layout = LayoutText(PlainText("村委会  ", Color::Black(), 10), box, FixedTextMeasure());
    ASSERT_EQ(layout.pieces.size(), 1u);
    EXPECT_EQ(layout.pieces[0].text, "村委会");  // trailing spaces neither drawn nor centred
    EXPECT_FLOAT_EQ(layout.pieces[0].x, 35);
    EXPECT_FLOAT_EQ(layout.pieces[0].y, (50 - 12.5f) / 2);
    EXPECT_FLOAT_EQ(layout.size.w, 30);

    box.hAlign = HAlign::Right;
    box.vAlign = VAlign::Bottom;
    layout = LayoutText(PlainText("ab\n村", Color::Black(), 10), box, FixedTextMeasure());
    ASSERT_EQ(layout.pieces.size(), 2u);
    EXPECT_FLOAT_EQ(layout.pieces[0].x, 90);
    EXPECT_FLOAT_EQ(layout.pieces[1].x, 90);
    EXPECT_FLOAT_EQ(layout.pieces[1].y, 50 - 12.5f);
}

TEST(TextLayout, MixedSizesShareABaselineAndStylesStaySeparate) {
    TextBox box{200, 100, HAlign::Left, VAlign::Top, true};
    auto runs = ParseRichText("a<size=20><color=#ff0000>B</color></size>c", Color::Black(), 10);
    TextLayout layout = LayoutText(runs, box, FixedTextMeasure());
    ASSERT_EQ(layout.pieces.size(), 3u);
    EXPECT_FLOAT_EQ(layout.pieces[0].y, 10);  // ascent 20 of the big letter minus its own 10
    EXPECT_FLOAT_EQ(layout.pieces[1].y, 0);
    EXPECT_FLOAT_EQ(layout.pieces[1].x, 5);
    EXPECT_FLOAT_EQ(layout.pieces[2].x, 15);
    EXPECT_EQ(layout.pieces[1].color, (Color{255, 0, 0, 255}));
    EXPECT_FLOAT_EQ(layout.size.h, 25);
}

TEST(TextLayout, MalformedUtf8NeitherStallsNorOverruns) {
    std::string bad = "a\xE6\x9D";  // a truncated three-byte character
    bad += "\xFF\xC0\x80";
    EXPECT_EQ(Lines(bad, 100).size(), 1u);
}

TEST(NullRenderer, MeasuresWithFixedMetrics) {
    NullRenderer renderer;
    EXPECT_EQ(renderer.MeasureText("<b>村委会</b>ab", 20, true, 0), (SizeF{80, 25}));
    EXPECT_EQ(renderer.MeasureText("<b>村</b>", 20, false, 0), (SizeF{90, 25}));  // tags and all
    EXPECT_EQ(renderer.MeasureText("村委会", 20, false, 40), (SizeF{40, 50}));
}

}  // namespace
}  // namespace engine
