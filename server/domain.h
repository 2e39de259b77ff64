#pragma once
// A domain of the game server (time and offline, accounts, counters, statistics, ...): a file of
// routes and handlers over a store of its own. The store holds the domain's SQL and is the only
// SQL its handlers reach, so that another database would replace the stores and nothing else.
#include <memory>
#include <vector>

#include "engine/crypto/text_cipher.h"
#include "server/database.h"
#include "server/route.h"
#include "server/server_settings.h"

namespace GameServer {

// What the server lends its domains; it outlives them.
struct DomainContext {
    Database& db;
    const ServerSettings& settings;
    const engine::crypto::TextCipher& cipher;
};

class Domain {
public:
    virtual ~Domain() = default;
    virtual void AddRoutes(RouteTable& routes) = 0;
};

// Every domain the server serves, in the order their routes are matched.
std::vector<std::unique_ptr<Domain>> MakeDomains(const DomainContext& context);

}  // namespace GameServer
