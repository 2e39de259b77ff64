#pragma once
// The supervisors' piece ads ("supervisorNum"): today's count of every supervisor, of one
// ("supervisorNum/<id>"), and counting one watched ad. The day's allowance is the server's.
#include "server/domain.h"
#include "server/supervisors/piece_ad_store.h"

namespace GameServer {

class SupervisorRoutes : public Domain {
public:
    explicit SupervisorRoutes(const DomainContext& context) : settings_(context.settings), ads_(context.db) {}
    void AddRoutes(RouteTable& routes) override;

private:
    Response AllUsed(const Call& call);
    Response OneUsed(const Call& call);
    Response CountAd(const Call& call);

    const ServerSettings& settings_;
    PieceAdStore ads_;
};

}  // namespace GameServer
