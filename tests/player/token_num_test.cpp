/*
 * Pins down the arithmetic of TokenNum, an amount held as a float value and a unit, where each
 * unit is worth 10000 of the one below. Texts and numbers are normalised on construction, the
 * operators work on such pairs, and the results go on to display, saturating conversions and JSON.
 * Most tests compare unit and value with worked cases; the last one runs random sums and
 * differences against long double. The display test also uses the global localisation table, which
 * it clears before and after.
 */
#include "player/token_num.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <random>

#include "framework/localization.h"
#include "player/convert_token_tools.h"

namespace Game {
namespace {

// The expected pair stands for value * 10000^unit, so {1, 1.5} is 15000.
struct Amount {
    int unit;
    float value;
};

// The unit must match exactly, while the value may differ by a few float rounding steps. The text
// in what names the failing table row.
void ExpectAmount(const TokenNum& t, Amount want, const std::string& what) {
    EXPECT_EQ(t.tokenUnit, want.unit) << what;
    EXPECT_FLOAT_EQ(t.tokenValue, want.value) << what;
}

TEST(TokenNum, ParsesAmountTexts) {
    struct Case {
        const char* text;
        Amount want;
    } cases[] = {
        {"10Z", {3, 10}},    {"1.5W", {1, 1.5f}}, {"12345", {1, 1.2345f}}, {"0", {0, 0}},           {"10ZZ", {29, 10}},
        {"10WW", {26, 10}},  {"2AA", {4, 2}},     {" 7Y ", {2, 7}},        {"5000", {0, 5000}},     {"5001", {0, 5001}},
        {"9999", {0, 9999}}, {"10000", {1, 1}},   {"99999999", {2, 1}},    {"50000000", {1, 5000}}, {"1e4", {1, 1}},
        {"-3", {0, -3}},     {"0W", {0, 0}},  // a zero keeps no unit
    };
    // Plain numbers carry only from 10000 up, so 9999 keeps unit 0 and 12345 becomes 1.2345 at
    // unit 1. 99999999 does not fit a float exactly and rounds to 1e8, which carries twice to {2,
    // 1}.
    for (auto& c : cases) ExpectAmount(TokenNum(std::string_view(c.text)), c.want, c.text);
}

TEST(TokenNum, RefusesMalformedTexts) {
    // Blanks around a text are accepted, as " 7Y " shows above, but not between number and unit,
    // so "10 W" fails.
    for (const char* bad : {"", "   ", "abc", "10Q", "1,5W", "W", "1.2.3", "10 W"}) {
        // Starts from a non-zero amount, so that a failed parse which wrote anything, even a zero,
        // would show.
        TokenNum t(1.0f, 2);
        EXPECT_FALSE(TokenNum::TryParse(bad, t)) << bad;
        ExpectAmount(t, {2, 1}, bad);  // untouched
    }
}

TEST(TokenNum, NormalisationCarriesAndBorrows) {
    ExpectAmount(TokenNum(5e7f, 29), {30, 5000}, "carry out of ZZ stops at 30");
    // A positive value below 1 moves down a unit: 0.5 at unit 2 becomes 0.5 * 10000 = 5000 at unit
    // 1.
    ExpectAmount(TokenNum(0.5f, 2), {1, 5000}, "borrow");
    ExpectAmount(TokenNum(20000.0f, 0), {1, 2}, "carry");
    ExpectAmount(TokenNum(-20000.0f, 0), {0, -20000}, "negatives are left alone");
}

TEST(TokenNum, AdditionAndSubtraction) {
    struct Case {
        const char *a, *b;
        bool add;
        Amount want;
    } cases[] = {
        {"1BB", "1", true, {5, 1}},       // five units apart: the smaller operand is dropped
        {"1W", "5000", true, {1, 1.5f}},  //
        {"9999", "1", true, {1, 1}},      // carry into W
        {"1", "1BB", false, {5, -1}},     // stays negative at the larger unit
        {"5W", "5W", false, {0, 0}},      // an exact spend leaves a plain zero
        {"1W", "1", false, {0, 9999}},    // borrow back to N
        {"3Z", "2Z", false, {3, 1}},
    };
    for (auto& c : cases) {
        TokenNum a{std::string_view(c.a)}, b{std::string_view(c.b)};
        // Results are normalised again. 1W - 1 is 1 - 0.0001 = 0.9999 at unit 1, which is below 1
        // and so becomes 9999 at unit 0.
        ExpectAmount(c.add ? a + b : a - b, c.want, std::string(c.a) + (c.add ? "+" : "-") + c.b);
    }
    // Four units apart the smaller operand still enters the sum, five apart it is dropped.
    TokenNum four, tiny(5000.0f, 0);
    // The fields are set directly because the constructor would normalise such a small value.
    // 1e-12 at unit 4 is 1e-12 * 1e16 = 10000, so a sum that keeps the 5000 gives 15000.
    four.tokenUnit = 4;
    four.tokenValue = 1e-12f;  // an unnormalised operand makes the small term visible
    EXPECT_NEAR((four + tiny).ToDouble(), 15000.0, 1e-2);
    TokenNum five = four;
    five.tokenUnit = 5;
    // At unit 5 the same value is 1e8. Had the 5000 been added, the sum would be 100005000, far
    // outside the tolerance of 1.
    EXPECT_NEAR((five + tiny).ToDouble(), 1e8, 1.0);
    // Operands are never changed.
    TokenNum x(3.0f, 1);
    (void)(x + x);
    ExpectAmount(x, {1, 3}, "operand unchanged");
}

TEST(TokenNum, MultiplicationAndDivision) {
    TokenNum w(2.0f, 1);
    ExpectAmount(w * 3, {1, 6}, "int");
    ExpectAmount(w * 0.5, {1, 1}, "double");
    // Between two amounts the values multiply and the units add: 2 * 3 = 6 at unit 1 + 2 = 3.
    // Division subtracts the units instead.
    ExpectAmount(w * TokenNum(3.0f, 2), {3, 6}, "amount");
    ExpectAmount(w / 4, {0, 5000}, "int divisor borrows");
    ExpectAmount(TokenNum(6.0f, 3) / TokenNum(2.0f, 1), {2, 3}, "amount divisor");
    // The units give 1 - 2 = -1, which is not a valid unit, so 0.5 is divided by 10000 and kept at
    // unit 0.
    ExpectAmount(TokenNum(1.0f, 1) / TokenNum(2.0f, 2), {0, 0.00005f}, "negative unit folds into the value");
}

TEST(TokenNum, OrderIsUnitFirstWithNegativesBelow) {
    auto n = [](const char* s) { return TokenNum(std::string_view(s)); };
    EXPECT_FALSE(n("-5") > n("-3"));
    EXPECT_TRUE(n("-5") < n("-3"));
    // Among negatives the larger unit is the smaller amount: -1 at unit 1 is -10000, below -9999.
    EXPECT_TRUE(TokenNum(-1.0f, 1) < n("-9999"));
    EXPECT_TRUE(n("-3") >= n("-5"));
    EXPECT_TRUE(n("-1") < n("0"));
    EXPECT_TRUE(n("1W") > n("5000"));
    EXPECT_TRUE(n("2W") >= n("2W"));
    EXPECT_FALSE(n("2W") > n("2W"));
    EXPECT_TRUE(n("2W") <= "2W");
    EXPECT_TRUE(n("3") < 4);
    // An exact spend leaves zero below any positive price, so it cannot pass a later spend check.
    EXPECT_TRUE((n("5W") - n("5W")) < n("1"));
}

TEST(TokenNum, DisplayTruncatesToTwoDecimals) {
    Framework::Localization::Clear();
    // N has an empty word, so amounts at unit 0 show no suffix.
    Framework::Localization::AddEntries("N=|W=万|Y=亿");
    struct Case {
        TokenNum t;
        std::string text;
    } cases[] = {
        {TokenNum(12.345f, 1), "12.34万"}, {TokenNum(1.0f, 1), "1万"},
        {TokenNum(12.99f, 0), "12"},       {TokenNum(-0.5f, 0), "-1"},
        {TokenNum(0.07f, 2), "700万"},     {TokenNum(5000.0f, 30), "5000"},  // unit 30 has no word
    };
    // Amounts at unit 0 show whole numbers only. Rounding goes downwards, so 12.99 shows 12 and
    // -0.5 shows -1. The constructor has already turned 0.07 at unit 2 into 700 at unit 1.
    for (auto& c : cases) EXPECT_EQ(c.t.TokenCountText(), c.text);
    // A text below 10000 keeps its decimals, unlike the amount 12.99 above, which shows as 12.
    EXPECT_EQ(ConvertTokenTools::ConverToString("12.99"), "12.99");
    EXPECT_EQ(ConvertTokenTools::ResetString(-0.015f, 0), "-0.02");
    EXPECT_EQ(ConvertTokenTools::ConverToString(123456), "12.34万");
    EXPECT_EQ(ConvertTokenTools::ConverToString("bad"), "");
    Framework::Localization::Clear();
}

TEST(TokenNum, MeasuresSaturate) {
    // Counts how many whole times the price fits: 10000 / 3 = 3333.33 gives 3333. A count beyond
    // int stops at its maximum.
    EXPECT_EQ(TokenNum::CalculateAvailableNum(TokenNum(1.0f, 1), 3), 3333);
    EXPECT_EQ(TokenNum::CalculateAvailableNum(TokenNum(1.0f, 29), 1), 2147483647);
    EXPECT_EQ(TokenNum::CalculateAvailableNum(TokenNum(1.0f, 2), TokenNum(3.0f, 1)), 3333);
    // With a larger unit on the left the result is 1, although 10000 / 5 is 2000. Within the same
    // unit there is no such cap: 6 / 3 gives 2.
    EXPECT_FLOAT_EQ(TokenNum::CalcuatePercentage(TokenNum(1.0f, 1), TokenNum(5.0f, 0)), 1.0f);
    EXPECT_FLOAT_EQ(TokenNum::CalcuatePercentage(TokenNum(5.0f, 0), TokenNum(1.0f, 1)), 0.0005f);
    EXPECT_FLOAT_EQ(TokenNum::CalcuatePercentage(TokenNum(6.0f, 0), TokenNum(3.0f, 0)), 2.0f);
    EXPECT_EQ(TokenNum(1.0f, 29).ToInt64Saturated(), INT64_MAX);
    EXPECT_EQ(TokenNum(-1.0f, 29).ToInt64Saturated(), INT64_MIN);
    EXPECT_EQ(TokenNum(1.5f, 1).ToInt64Saturated(), 15000);
}

TEST(TokenNum, JsonHoldsOnlyUnitAndValue) {
    nlohmann::json j = TokenNum(1.2345f, 1);
    // The float nearest to 1.2345 is about 1.23450005, so the short text shows that the value is
    // not written out with its double digits.
    EXPECT_EQ(j.dump(), R"({"tokenUnit":1,"tokenValue":1.2345})");
    // Read back as stored, without normalisation; missing members read as 0.
    auto t = nlohmann::json::parse(R"({"tokenUnit":0,"tokenValue":20000,"tokenCountText":"x"})").get<TokenNum>();
    // The constructor would have turned 20000 at unit 0 into {1, 2}.
    ExpectAmount(t, {0, 20000}, "as stored");
    ExpectAmount(nlohmann::json::parse("{}").get<TokenNum>(), {0, 0}, "empty");
}

// Random sums and differences against long double, within what a float mantissa can hold.
TEST(TokenNum, RandomOperationsTrackExactArithmetic) {
    // The fixed seed repeats the same pairs on each run, so a failing index can be reproduced.
    std::mt19937 rng(20261227);
    std::uniform_real_distribution<double> mantissa(1.0, 5000.0);
    std::uniform_int_distribution<int> unit(0, 6);
    for (int i = 0; i < 20000; ++i) {
        TokenNum a(static_cast<float>(mantissa(rng)), unit(rng));
        TokenNum b(static_cast<float>(mantissa(rng)), unit(rng));
        // The exact value is rebuilt from the stored float, so rounding while a was made does not
        // count as an error of the operation.
        long double exactA = static_cast<long double>(a.tokenValue) * powl(10000.0L, a.tokenUnit);
        long double exactB = static_cast<long double>(b.tokenValue) * powl(10000.0L, b.tokenUnit);
        bool add = i % 2 == 0;
        TokenNum r = add ? a + b : a - b;
        long double exact = add ? exactA + exactB : exactA - exactB;
        long double got = static_cast<long double>(r.tokenValue) * powl(10000.0L, r.tokenUnit);
        // The error is measured against the larger operand, not the result: when two close amounts
        // are subtracted the result is small, but the rounding error still has the size of the
        // operands.
        long double scale = std::max(std::fabs(exactA), std::fabs(exactB));
        // The smaller operand may be dropped when it is more than four units smaller.
        long double dropped = std::min(std::fabs(exactA), std::fabs(exactB));
        bool farApart = std::abs(a.tokenUnit - b.tokenUnit) > 4;
        long double tolerance = scale * 4e-7L + (farApart ? dropped : 0);
        ASSERT_LE(std::fabs(got - exact), tolerance)
            << i << ": " << a.tokenValue << "@" << a.tokenUnit << (add ? " + " : " - ") << b.tokenValue << "@"
            << b.tokenUnit << " = " << r.tokenValue << "@" << r.tokenUnit;
        // Negative results are not normalised and unit 0 may hold fractions, so the range from 1
        // up to 10000 is checked only for positive results above unit 0.
        if (r.tokenValue > 0 && r.tokenUnit > 0) {
            ASSERT_GE(r.tokenValue, 1.0f);
            ASSERT_LT(r.tokenValue, 10000.0f);
        }
    }
}

}  // namespace
}  // namespace Game
