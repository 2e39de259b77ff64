#pragma once
// Every account's GDP in order, kept beside the accounts table so the share of players a GDP
// beats is counted without reading every account.
#include <cstdint>
#include <limits>
#include <string>
#include <tuple>
#include <unordered_map>

#include "server/database.h"
#include "server/kept_order.h"

namespace GameServer {

class GdpOrder final : public Kept {
public:
    explicit GdpOrder(Database& db);

    bool Has(std::int64_t userId) const { return byUser_.contains(userId); }
    void Set(std::int64_t userId, const std::string& gdp);
    std::int64_t Accounts() const { return static_cast<std::int64_t>(order_.Size()); }
    // Accounts whose GDP is lower (texts without leading zeros: by length, then digits).
    std::int64_t Lower(const std::string& gdp) const {
        return static_cast<std::int64_t>(order_.Before({gdp.size(), gdp, std::numeric_limits<std::int64_t>::min()}));
    }

    // Whether that account's GDP is lower than `gdp`.
    bool IsLower(std::int64_t userId, const std::string& gdp) const {
        auto it = byUser_.find(userId);
        if (it == byUser_.end()) return false;
        const std::string& own = it->second;
        return own.size() < gdp.size() || (own.size() == gdp.size() && own < gdp);
    }

private:
    using Key = std::tuple<std::size_t, std::string, std::int64_t>;  // length, digits, user
    CountedOrder<Key> order_;
    std::unordered_map<std::int64_t, std::string> byUser_;
};

}  // namespace GameServer
