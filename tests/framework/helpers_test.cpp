/*
 * Checks small stateless helpers for countdown texts, rounding, points on lines and curves and
 * shared constants, plus a read-only view over a map. Most tests are tables of inputs and expected
 * results. They pin the edge cases in which similar functions differ, such as wrapping at a day or
 * cutting instead of rounding.
 */
#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <map>
#include <vector>

#include "framework/const_define.h"
#include "framework/float_tools.h"
#include "framework/read_only_dictionary.h"
#include "framework/time_util.h"
#include "framework/vector_tools.h"

namespace Framework {
namespace {

// Negative times count as zero in the four converters. They differ at the top: one drops hours,
// one wraps after 24, and the other two let the hours grow past two digits. ConvertToH cuts, so
// 7199 s gives "1".
TEST(TimeUtil, CountdownTexts) {
    struct Case {
        std::string (*convert)(int);
        int seconds;
        const char* text;
    };
    const Case cases[] = {
        {TimeUtil::ConvertToMS, -5, "00:00"},
        {TimeUtil::ConvertToMS, 59, "00:59"},
        {TimeUtil::ConvertToMS, 3600 + 2 * 60 + 5, "02:05"},  // whole hours dropped
        {TimeUtil::ConvertToHMS, 86399, "23:59:59"},
        {TimeUtil::ConvertToHMS, 25 * 3600, "01:00:00"},  // wraps at a day
        {TimeUtil::ConvertToHMS, -1, "00:00:00"},
        {TimeUtil::ConvertToHMSAcrossDay, 86400, "24:00:00"},
        {TimeUtil::ConvertToHMSAcrossDay, 25 * 3600, "25:00:00"},
        {TimeUtil::ConvertToHMSAcrossDay, 100 * 3600, "100:00:00"},
        {TimeUtil::ConvertToHMSAcrossDay, 3 * 3600 + 4 * 60 + 5, "03:04:05"},
        {TimeUtil::ConvertToHMSAcrossDay, -30, "00:00:00"},
        {TimeUtil::ConvertToH, 2 * 3600 - 1, "1"},
        {TimeUtil::ConvertToH, 100 * 3600, "100"},
        {TimeUtil::ConvertToH, -7200, "0"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.convert(c.seconds), c.text) << c.seconds;
}

// The argument type picks the rule. A float is cut downwards, so 2.999f with 2 digits goes from
// 299.9 to 299 and gives 2.99. A double is rounded with ties to even, so 0.125 goes from 12.5 to
// 12 and gives 0.12.
TEST(FloatTools, RoundingAndCutOffs) {
    EXPECT_DOUBLE_EQ(FloatTools::ConverToDouble(2.999f, 2), 2.99);  // cut, not rounded
    EXPECT_DOUBLE_EQ(FloatTools::ConverToDouble(-0.5f, 0), -1.0);   // floor
    EXPECT_DOUBLE_EQ(FloatTools::ConverToDouble(1.25f, 2), 1.25);
    EXPECT_DOUBLE_EQ(FloatTools::ConverToDouble(7.9f, 0), 7.0);
    // Without the f suffix these literals are doubles and reach the other overload. Adding one
    // would change the expected values.
    EXPECT_DOUBLE_EQ(FloatTools::ConverToDouble(2.5, 0), 2.0);  // half to even
    EXPECT_DOUBLE_EQ(FloatTools::ConverToDouble(3.5, 0), 4.0);
    EXPECT_DOUBLE_EQ(FloatTools::ConverToDouble(-2.5, 0), -2.0);
    EXPECT_DOUBLE_EQ(FloatTools::ConverToDouble(1.2345, 2), 1.23);
    EXPECT_DOUBLE_EQ(FloatTools::ConverToDouble(0.125, 2), 0.12);

    struct Case {
        float value;
        const char* whole;
        const char* oneDecimal;
    };
    // Percent texts round ties away from zero, unlike the doubles above: 0.125 is 12.5 and becomes
    // "13%". A result that rounds to zero loses its minus sign, so -0.004 gives "0%" but "-0.4%"
    // with a decimal.
    const Case cases[] = {
        {0.256f, "26%", "25.6%"}, {0.0f, "0%", "0.0%"},     {1.0f, "100%", "100.0%"},
        {0.125f, "13%", "12.5%"}, {-0.004f, "0%", "-0.4%"}, {2.5f, "250%", "250.0%"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FloatTools::StandardizedPercentValue(c.value), c.whole) << c.value;
        EXPECT_EQ(FloatTools::StandardizedPercentValueOneDecimalPlace(c.value), c.oneDecimal) << c.value;
    }
}

// The third argument of GetBetweenPoint is a fraction of the way, not a distance. From a to b is
// (3, 4, 0), so 2 gives (7, 10, 3). For the curve at t=2 the weights are 1, -4 and 4, which gives
// x = -8 + 16 = 8, y = -16 and z = 8.
TEST(VectorTools, BetweenPointsAndCurves) {
    using engine::Vec3;
    const Vec3 a{1, 2, 3}, b{4, 6, 3};  // 5 apart
    struct Case {
        const char* name;
        Vec3 got, want;
    };
    const Case cases[] = {
        {"table position", VectorTools::GlobalsToVector3({-1.5f, 2, 7}), {-1.5f, 2, 7}},
        {"start", VectorTools::GetBetweenPoint(a, b, 0), a},
        {"end", VectorTools::GetBetweenPoint(a, b, 1), b},
        {"midpoint", VectorTools::GetBetweenPoint(a, b, 0.5f), {2.5f, 4, 3}},
        {"beyond the end, not clamped", VectorTools::GetBetweenPoint(a, b, 2), {7, 10, 3}},
        {"behind the start", VectorTools::GetBetweenPoint(a, b, -1), {-2, -2, 3}},
        {"start equals end", VectorTools::GetBetweenPoint(a, a, 0.7f), a},
        {"nearly equal ends", VectorTools::GetBetweenPoint(a, a + Vec3{0.000001f, 0, 0}, 3), a},
        {"bezier t=0", VectorTools::Bezier(Vec3{0, 0, 0}, Vec3{2, 4, 0}, Vec3{4, 0, 2}, 0), {0, 0, 0}},
        {"bezier t=0.5", VectorTools::Bezier(Vec3{0, 0, 0}, Vec3{2, 4, 0}, Vec3{4, 0, 2}, 0.5f), {2, 2, 0.5f}},
        {"bezier t=1", VectorTools::Bezier(Vec3{0, 0, 0}, Vec3{2, 4, 0}, Vec3{4, 0, 2}, 1), {4, 0, 2}},
        {"bezier t=2, not clamped", VectorTools::Bezier(Vec3{0, 0, 0}, Vec3{2, 4, 0}, Vec3{4, 0, 2}, 2), {8, -16, 8}},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(c.got.x, c.want.x, 1e-5f) << c.name;
        EXPECT_NEAR(c.got.y, c.want.y, 1e-5f) << c.name;
        EXPECT_NEAR(c.got.z, c.want.z, 1e-5f) << c.name;
    }
    // The two-dimensional overload must agree with the x and y of the t=0.5 row.
    const engine::Vec2 flat = VectorTools::Bezier(engine::Vec2{0, 0}, engine::Vec2{2, 4}, engine::Vec2{4, 0}, 0.5f);
    EXPECT_FLOAT_EQ(flat.x, 2);
    EXPECT_FLOAT_EQ(flat.y, 2);
}

// The view refers to the map instead of copying it, so the map must outlive it.
TEST(ReadOnlyDictionary, ReadsPassThroughAndWritesFail) {
    std::map<int, std::string> items{{1, "gold"}, {2, "gdp"}};
    ReadOnlyDictionary<std::map<int, std::string>> view(items);
    std::string value;
    EXPECT_TRUE(view.TryGetValue(2, value));
    EXPECT_EQ(value, "gdp");
    EXPECT_FALSE(view.TryGetValue(3, value));
    EXPECT_TRUE(view.Contains({1, "gold"}));
    // Contains compares the value as well as the key. Key 1 exists, but with "gold".
    EXPECT_FALSE(view.Contains({1, "gdp"}));
    // Reading a missing key throws, whereas operator[] of std::map would insert an empty value.
    EXPECT_THROW(view[3], std::out_of_range);
    items[3] = "diamond";  // not copied: later changes show through
    EXPECT_TRUE(view.ContainsKey(3));
    EXPECT_EQ(view.Count(), 3u);
    EXPECT_EQ(view.KeysAs<std::vector<int>>(), (std::vector<int>{1, 2, 3}));
    std::vector<std::pair<const int, std::string>> copied;
    view.CopyTo(std::back_inserter(copied));
    EXPECT_EQ(copied.size(), 3u);
    EXPECT_TRUE(view.IsReadOnly());
    // Covers adding and removing both by key and by pair, along with setting and clearing.
    const std::function<void()> writes[] = {
        [&] { view.Add(4, "x"); },         [&] { view.Add({4, "x"}); }, [&] { view.Remove(1); },
        [&] { view.Remove({1, "gold"}); }, [&] { view.Set(1, "x"); },   [&] { view.Clear(); },
    };
    for (const auto& write : writes) {
        try {
            write();
            // Records a failure without leaving the loop, so the remaining writes are still tried.
            ADD_FAILURE() << "a write went through";
        } catch (const std::logic_error& e) {
            EXPECT_STREQ(e.what(), "This dictionary is read-only");
        }
    }
    EXPECT_EQ(items.size(), 3u);
}

TEST(ConstDefine, MarksAndTexts) {
    EXPECT_EQ(ConstDefine::TwoSpace, "\xE3\x80\x80\xE3\x80\x80");
    EXPECT_EQ(ConstDefine::NoSupervisor, -1);
    // Compared with the half mark instead of a number, so the two values can change as long as the
    // ratio holds.
    EXPECT_EQ(ConstDefine::CarryMark, 2 * ConstDefine::HalfCarryMark);
}

}  // namespace
}  // namespace Framework
