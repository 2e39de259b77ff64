#pragma once
// A game server behind the requests of a screenshot test, so that no toast of a request that
// could not be sent lands on the picture: the server's own handlers inside the test process on a
// loopback port, reached as the host's --server option reaches one. Made after the fixture's set-up
// and dropped after its tear-down (the game's connections close first).
#include <filesystem>
#include <memory>

#include "tests/player/net_fixture.h"

namespace Game::testing {

class AnsweringServer {
public:
    explicit AnsweringServer(const std::filesystem::path& dir);
    ~AnsweringServer();
    AnsweringServer(const AnsweringServer&) = delete;
    AnsweringServer& operator=(const AnsweringServer&) = delete;

    bool Started() const { return server_ && server_->Port() > 0; }

private:
    std::unique_ptr<InProcessServer> server_;
};

}  // namespace Game::testing
