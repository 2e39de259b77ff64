#pragma once
// The arithmetic of the e-commerce building: what an offer costs after its discount row, what a
// stock item sells for in the market, how bought units merge into the held ones, and how large
// the warehouse is with and without the capacity bonus. Kept apart so the numbers can be checked
// one by one.
#include "config/records_supervisors.h"
#include "player/token_num.h"

namespace Game {

struct EComPrices {
    // The offer's price: the table price times 1 ± the row's rate, rounded to one decimal.
    static TokenNum OfferPrice(const TokenNum& price, const TolvaneConfig::MarketQuotationDefine* discount);
    // The selling price: the table price times 1 ± the market row's rate, rounded to two decimals.
    static TokenNum SellPrice(const TokenNum& sellPrice, const TolvaneConfig::MarketQuotationDefine* market);
    // The count-weighted average of two purchase prices.
    static TokenNum AveragePrice(const TokenNum& heldPrice, int heldNum, const TokenNum& newPrice, int newNum);
    // The capacity factor a video bonus of `addition` gives (1 + addition, one decimal).
    static double LiftFactor(float addition);
    // Whole units of the warehouse: ⌊factor × capacity⌋ in double precision.
    static int TotalCapacity(double liftFactor, int capacity);
    // The units the bonus adds, as its button shows them: ⌊addition × capacity⌋ in single precision.
    static int AddedCapacity(float addition, int capacity);
};

}  // namespace Game
