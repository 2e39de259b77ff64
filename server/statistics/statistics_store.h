#pragma once
// Usage statistics: how often each ad place, module and guide step was reported, per server day.
#include <cstdint>
#include <string>

#include "server/database.h"

namespace GameServer {

class StatisticsStore {
public:
    explicit StatisticsStore(Database& db) : db_(db) {}

    void Count(const std::string& kind, int item, const std::string& day);
    // Over all days.
    std::int64_t Total(const std::string& kind, int item);

private:
    Database& db_;
};

}  // namespace GameServer
