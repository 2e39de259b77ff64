#pragma once
// The server's clock ("serverTime") and the offline moment ("offline": read, register, clear).
#include "server/domain.h"
#include "server/time/offline_store.h"

namespace GameServer {

class TimeRoutes : public Domain {
public:
    explicit TimeRoutes(const DomainContext& context) : settings_(context.settings), offline_(context.db) {}
    void AddRoutes(RouteTable& routes) override;

private:
    Response ServerTime(const Call& call);
    Response OfflineGet(const Call& call);
    Response OfflineSet(const Call& call);
    Response OfflineClear(const Call& call);

    const ServerSettings& settings_;
    OfflineStore offline_;
};

}  // namespace GameServer
