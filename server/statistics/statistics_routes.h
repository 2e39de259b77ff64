/*
 * Declares the handler that passes usage reports to a StatisticsStore it owns, with the settings
 * deciding the server day.
 */
#pragma once
// Usage statistics: "statistics/ads/ID", "statistics/module/ID" and "statistics/guide/ID".
#include <string>

#include "server/domain.h"
#include "server/statistics/statistics_store.h"

namespace GameServer {

class StatisticsRoutes : public Domain {
public:
    explicit StatisticsRoutes(const DomainContext& context) : settings_(context.settings), statistics_(context.db) {}
    void AddRoutes(RouteTable& routes) override;

private:
    Response Statistic(const std::string& kind, const Call& call);

    // Held by reference, so the settings must outlive this object.
    const ServerSettings& settings_;
    StatisticsStore statistics_;
};

}  // namespace GameServer
