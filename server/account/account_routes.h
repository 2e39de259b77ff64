#pragma once
// The player's account: the heartbeat ("heartBeat"), GDP and rank ("user"), and the nickname
// ("changeName").
#include "server/account/account_store.h"
#include "server/domain.h"

namespace GameServer {

class AccountRoutes : public Domain {
public:
    explicit AccountRoutes(const DomainContext& context) : settings_(context.settings), accounts_(context.db) {}
    void AddRoutes(RouteTable& routes) override;

private:
    Response HeartBeat(const Call& call);
    Response User(const Call& call);
    Response ChangeName(const Call& call);

    const ServerSettings& settings_;
    AccountStore accounts_;
};

}  // namespace GameServer
