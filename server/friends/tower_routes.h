#pragma once
// Towers: the own tower and whether a floor may be built now, the friends with their towers and
// the helps left today, building one floor, helping one friend's tower.
#include "server/domain.h"
#include "server/friends/friend_store.h"
#include "server/friends/tower_bots.h"
#include "server/friends/tower_store.h"

namespace GameServer {

class TowerRoutes : public Domain {
public:
    explicit TowerRoutes(const DomainContext& context, TowerRules rules = {})
        : settings_(context.settings),
          accounts_(context.db),
          towers_(context.db, rules),
          friends_(context.db),
          bots_(context.db, towers_, friends_) {}
    void AddRoutes(RouteTable& routes) override;

private:
    Response Self(const Call& call);
    Response FriendTowers(const Call& call);
    Response Build(const Call& call);
    Response Help(const Call& call);

    const ServerSettings& settings_;
    AccountStore accounts_;
    TowerStore towers_;
    FriendStore friends_;
    TowerBots bots_;
};

}  // namespace GameServer
