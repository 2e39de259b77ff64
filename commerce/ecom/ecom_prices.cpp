/*
 * Turns config rates into factors and applies them to prices and capacities. The functions keep no
 * state and take everything as arguments. A null row leaves a price unchanged, and an unknown type
 * logs an error and does the same.
 */
#include "commerce/ecom/ecom_prices.h"

#include <cmath>

#include "framework/float_tools.h"
#include "framework/my_log.h"

namespace Game {

using TolvaneConfig::DiscountType;
using TolvaneConfig::MarketType;

TokenNum EComPrices::OfferPrice(const TokenNum& price, const TolvaneConfig::MarketQuotationDefine* discount) {
    if (!discount) return price;
    // The rate is single precision, widened before 1 is added or taken.
    const double rate = static_cast<double>(discount->DiscountRate);
    // Stays 1 for an unknown type.
    double x = 1;
    switch (discount->SpecDisType) {
        case DiscountType::Increase_0:
        case DiscountType::Increase_1:
            x = 1 + rate;
            break;
        case DiscountType::Discount_0:
        case DiscountType::Discount_1:
            x = 1 - rate;
            break;
        default:
            Framework::MyLog::LogError("EcomModel RefreshRandomSpc listRandSpec.SpecDisType 未知类型");
            break;
    }
    // The factor is rounded, not the product, which removes single-precision noise. A rate of 0.2
    // gives 0.8, so 55 becomes 44.
    return price * Framework::FloatTools::ConverToDouble(x, 1);
}

TokenNum EComPrices::SellPrice(const TokenNum& sellPrice, const TolvaneConfig::MarketQuotationDefine* market) {
    if (!market) return sellPrice;
    const double rate = static_cast<double>(market->DiscountRate);
    double y = 1;
    switch (market->MarketDisType) {
        case MarketType::Rise_0:
        case MarketType::Rise_1:
            y = 1 + rate;
            break;
        case MarketType::Fall_0:
        case MarketType::Fall_1:
            y = 1 - rate;
            break;
        case MarketType::Normal:
            break;
        default:
            Framework::MyLog::LogError("UISpecialty mQDefine.MarketDisType 未知类型");
            break;
    }
    // Two decimals keep a rate such as 0.15: 200 rises to 230.
    return sellPrice * Framework::FloatTools::ConverToDouble(y, 2);
}

TokenNum EComPrices::AveragePrice(const TokenNum& heldPrice, int heldNum, const TokenNum& newPrice, int newNum) {
    const double total = static_cast<double>(heldNum) + newNum;
    // Guards the division when both counts are zero.
    if (total <= 0) return newPrice;
    return (heldPrice * heldNum + newPrice * newNum) / static_cast<float>(total);
}

double EComPrices::LiftFactor(float addition) {
    // Rounding matters for the floor in TotalCapacity: 0.7 in single precision is slightly low,
    // and 100 units would give 169 instead of 170.
    return Framework::FloatTools::ConverToDouble(static_cast<double>(addition) + 1.0, 1);
}

int EComPrices::TotalCapacity(double liftFactor, int capacity) {
    return static_cast<int>(std::floor(liftFactor * static_cast<double>(capacity)));
}

int EComPrices::AddedCapacity(float addition, int capacity) {
    return static_cast<int>(std::floor(addition * static_cast<float>(capacity)));
}

}  // namespace Game
