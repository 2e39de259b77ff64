#pragma once
// "uploadSupervisor": the game PUTs {"avatar_id": id} whenever the player changes the anchor of
// its live streams; the server keeps it per device as what other players see of this player.
#include "server/domain.h"
#include "server/live/anchor_store.h"

namespace GameServer {

class AnchorRoutes : public Domain {
public:
    explicit AnchorRoutes(const DomainContext& context) : anchors_(context.db) {}
    void AddRoutes(RouteTable& routes) override;

private:
    Response Upload(const Call& call);

    AnchorStore anchors_;
};

}  // namespace GameServer
