// The e-commerce arithmetic, case by case: offer prices after a discount row (one decimal, halves
// to even, the single-precision rate widened first), selling prices in the market (two decimals),
// the weighted purchase price and the warehouse's capacity with and without the video bonus.
#include "commerce/ecom/ecom_prices.h"

#include <gtest/gtest.h>

namespace Game::testing {
namespace {

using TolvaneConfig::DiscountType;
using TolvaneConfig::MarketQuotationDefine;
using TolvaneConfig::MarketType;

MarketQuotationDefine Discount(DiscountType type, float rate) {
    MarketQuotationDefine row{};
    row.DiscountMark = TolvaneConfig::MarketMark::SpecMark;
    row.SpecDisType = type;
    row.DiscountRate = rate;
    return row;
}

MarketQuotationDefine Market(MarketType type, float rate) {
    MarketQuotationDefine row{};
    row.DiscountMark = TolvaneConfig::MarketMark::QuotationMark;
    row.MarketDisType = type;
    row.DiscountRate = rate;
    return row;
}

TEST(EComPricesTest, OfferPricesFollowTheirDiscountRow) {
    struct Case {
        DiscountType type;
        float rate;
        int price;
        const char* expected;
    };
    const Case cases[] = {
        {DiscountType::Discount_0, 0.25f, 100, "80"},   // 0.75 -> 0.8, the half to the even digit
        {DiscountType::Increase_0, 0.25f, 100, "120"},  // 1.25 -> 1.2
        {DiscountType::Increase_1, 0.35f, 100, "130"},  // 0.35f lies just below the half
        {DiscountType::Discount_1, 0.35f, 100, "70"},
        {DiscountType::Normal, 0.5f, 100, "100"},  // an unknown kind is logged and keeps the price
    };
    for (const auto& c : cases) {
        const auto row = Discount(c.type, c.rate);
        EXPECT_EQ(EComPrices::OfferPrice(TokenNum(c.price), &row).TokenCountText(), c.expected)
            << TolvaneConfig::EnumText(c.type) << " " << c.rate;
    }
    EXPECT_EQ(EComPrices::OfferPrice(TokenNum(100), nullptr).TokenCountText(), "100");
}

TEST(EComPricesTest, SellingPricesMoveWithTheMarketRow) {
    const auto rise = Market(MarketType::Rise_0, 0.125f), fall = Market(MarketType::Fall_0, 0.125f);
    const auto hot = Market(MarketType::Rise_1, 0.3f), crash = Market(MarketType::Fall_1, 0.2f);
    EXPECT_EQ(EComPrices::SellPrice(TokenNum(100), &rise).TokenCountText(), "112");  // 1.125 -> 1.12
    EXPECT_EQ(EComPrices::SellPrice(TokenNum(100), &fall).TokenCountText(), "88");
    EXPECT_EQ(EComPrices::SellPrice(TokenNum(200), &hot).TokenCountText(), "260");
    EXPECT_EQ(EComPrices::SellPrice(TokenNum(200), &crash).TokenCountText(), "160");
    EXPECT_EQ(EComPrices::SellPrice(TokenNum(100), nullptr).TokenCountText(), "100");
}

TEST(EComPricesTest, BoughtUnitsAverageTheirPriceAndTheBonusRaisesTheCapacity) {
    EXPECT_EQ(EComPrices::AveragePrice(TokenNum(20), 5, TokenNum(10), 5).TokenCountText(), "15");
    EXPECT_EQ(EComPrices::AveragePrice(TokenNum(80), 4, TokenNum(120), 4).TokenCountText(), "100");
    // 1.4 x 45 lies just below 63 in double precision.
    EXPECT_EQ(EComPrices::TotalCapacity(EComPrices::LiftFactor(0.4f), 45), 62);
    EXPECT_EQ(EComPrices::TotalCapacity(EComPrices::LiftFactor(0.5f), 40), 60);
    EXPECT_EQ(EComPrices::TotalCapacity(1.0, 40), 40);
    EXPECT_EQ(EComPrices::AddedCapacity(0.5f, 40), 20);
}

}  // namespace
}  // namespace Game::testing
