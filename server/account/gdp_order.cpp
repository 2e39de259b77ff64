/*
 * Holds each account's GDP twice, by user and as a sorted key, and Set changes both together.
 */
#include "server/account/gdp_order.h"

namespace GameServer {

GdpOrder::GdpOrder(Database& db) {
    for (const auto& row : db.Query("SELECT user_id, gdp FROM accounts")) Set(AsInt(row[0]), AsText(row[1]));
}

void GdpOrder::Set(std::int64_t userId, const std::string& gdp) {
    auto [it, added] = byUser_.try_emplace(userId, gdp);
    if (!added) {
        if (it->second == gdp) return;
        // The old key is rebuilt from the old text, so it must be erased before that text is
        // overwritten.
        order_.Erase({it->second.size(), it->second, userId});
        it->second = gdp;
    }
    order_.Insert({gdp.size(), gdp, userId});
}

}  // namespace GameServer
