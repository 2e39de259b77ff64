#include <gtest/gtest.h>

#include "framework/const_define.h"
#include "framework/float_tools.h"
#include "framework/time_util.h"

namespace Framework {
namespace {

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

TEST(FloatTools, RoundingAndCutOffs) {
    EXPECT_DOUBLE_EQ(FloatTools::ConverToDouble(2.999f, 2), 2.99);  // cut, not rounded
    EXPECT_DOUBLE_EQ(FloatTools::ConverToDouble(-0.5f, 0), -1.0);   // floor
    EXPECT_DOUBLE_EQ(FloatTools::ConverToDouble(1.25f, 2), 1.25);
    EXPECT_DOUBLE_EQ(FloatTools::ConverToDouble(7.9f, 0), 7.0);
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
    const Case cases[] = {
        {0.256f, "26%", "25.6%"}, {0.0f, "0%", "0.0%"},     {1.0f, "100%", "100.0%"},
        {0.125f, "13%", "12.5%"}, {-0.004f, "0%", "-0.4%"}, {2.5f, "250%", "250.0%"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FloatTools::StandardizedPercentValue(c.value), c.whole) << c.value;
        EXPECT_EQ(FloatTools::StandardizedPercentValueOneDecimalPlace(c.value), c.oneDecimal) << c.value;
    }
}

TEST(ConstDefine, MarksAndTexts) {
    EXPECT_EQ(ConstDefine::TwoSpace, "\xE3\x80\x80\xE3\x80\x80");
    EXPECT_EQ(ConstDefine::NoSupervisor, -1);
    EXPECT_EQ(ConstDefine::CarryMark, 2 * ConstDefine::HalfCarryMark);
}

}  // namespace
}  // namespace Framework
