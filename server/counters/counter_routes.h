#pragma once
// The once-per-day counters ("timeRecord"): the uses left today, and spending one for a token
// that proves it to the game.
#include "server/counters/counter_store.h"
#include "server/domain.h"

namespace GameServer {

class CounterRoutes : public Domain {
public:
    explicit CounterRoutes(const DomainContext& context)
        : settings_(context.settings), cipher_(context.cipher), counters_(context.db) {}
    void AddRoutes(RouteTable& routes) override;

private:
    Response CounterLeft(const Call& call);
    Response CounterSpend(const Call& call);

    const ServerSettings& settings_;
    const engine::crypto::TextCipher& cipher_;
    CounterStore counters_;
};

}  // namespace GameServer
