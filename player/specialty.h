#pragma once
// One specialty item: an offer of the e-commerce building or an entry of the player's stock.
// The record saves the item id, the count and the price paid per unit; the rest is drawn again
// by the market after every start.
#include <string>

#include "config/records_supervisors.h"
#include "player/token_num.h"

namespace Game {

class Specialty {
public:
    int ID = 0;
    std::string Name;  // the Item row's description; filled by LoadInfo, not saved
    int Num = 0;
    TokenNum PurchasePrice;
    // An offer's price per unit to pay, or a stock entry's selling price now; not saved.
    TokenNum Price;
    TolvaneConfig::DiscountType DiscountTag = TolvaneConfig::DiscountType::Normal;  // not saved
    TolvaneConfig::MarketType MarketTag = TolvaneConfig::MarketType::Normal;        // not saved
    int LV = 0;  // the Specialty row's level; not saved

    Specialty() = default;
    // A stock entry priced and levelled from its Specialty row.
    Specialty(int specialtyId, int num);
    // The name from the Item table; an error line for an id of 0 or less.
    void LoadInfo();

    JSON_MEMBERS(Specialty, ID, Num, PurchasePrice)
};

}  // namespace Game
