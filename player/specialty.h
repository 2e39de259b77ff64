#pragma once
// One specialty stock entry of the player record. The e-commerce warehouse owns the rest of a
// specialty's state; the record keeps what it saves: the item id, the count and the price paid.
#include "player/token_num.h"

namespace Game {

class Specialty {
public:
    int ID = 0;
    int Num = 0;
    TokenNum PurchasePrice;
    int LV = 0;  // the Specialty row's level; not saved

    Specialty() = default;
    // A stock entry priced and levelled from its Specialty row.
    Specialty(int specialtyId, int num);

    JSON_MEMBERS(Specialty, ID, Num, PurchasePrice)
};

}  // namespace Game
