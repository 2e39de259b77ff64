#pragma once
// The lives of the e-commerce live stream ("ecomLive/remaining"): GET answers the lives left and
// the seconds until the spent ones come back (the next server day); POST spends one at a live's
// start; PUT gives one back after a rewarded video. The day's lives and refills are the server's.
#include <nlohmann/json.hpp>

#include "server/domain.h"
#include "server/ecom/live_store.h"

namespace GameServer {

class LiveRoutes : public Domain {
public:
    explicit LiveRoutes(const DomainContext& context) : settings_(context.settings), lives_(context.db) {}
    void AddRoutes(RouteTable& routes) override;

private:
    Response Left(const Call& call);
    Response Spend(const Call& call);
    Response Refill(const Call& call);
    nlohmann::json Reply(const LiveDay& day, std::int64_t now) const;

    const ServerSettings& settings_;
    LiveStore lives_;
};

}  // namespace GameServer
