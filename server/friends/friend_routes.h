#pragma once
// Friends: applications to another player's server id with a remark, the answer of the one who
// got it, deleting a friend, and the flag of waiting applications. A player acts only on
// applications sent to it and on its own friendships.
#include "server/domain.h"
#include "server/friends/friend_store.h"
#include "server/friends/tower_bots.h"
#include "server/friends/tower_store.h"

namespace GameServer {

class FriendRoutes : public Domain {
public:
    explicit FriendRoutes(const DomainContext& context)
        : towers_(context.db, TowerRules{}), friends_(context.db), bots_(context.db, towers_, friends_) {}
    void AddRoutes(RouteTable& routes) override;

private:
    Response Flag(const Call& call);
    Response ListApplications(const Call& call);
    Response SendApplication(const Call& call);
    Response AnswerApplication(const Call& call);
    Response Delete(const Call& call);

    TowerStore towers_;
    FriendStore friends_;
    TowerBots bots_;
};

}  // namespace GameServer
