#pragma once
// A test's own answers to the game's requests, in front of the game-server port: `answer` takes
// the requests it answers (and says so) and the others go on to what the port did before (the
// game's HTTP client while it was empty). A fixture and its test can each put theirs.
//
//   AnswerFirst([this](const ServerPort::Request& r, ServerPort::Reply& reply) {
//       if (r.series != ServerPort::Request::Series::ServerTime) return false;
//       pending.push_back(std::move(reply));
//       return true;
//   });
#include <functional>
#include <utility>

#include "player/net/server_port.h"

namespace Game::testing {

inline void AnswerFirst(std::function<bool(const ServerPort::Request& request, ServerPort::Reply& reply)> answer) {
    auto before = ServerPort::Current().Send.function();
    ServerPort::Current().Send = [answer = std::move(answer), before](const ServerPort::Request& request,
                                                                      ServerPort::Reply reply) {
        if (answer(request, reply)) return;
        if (before) return before(request, std::move(reply));
        ServerPort::ThroughHttp(request, std::move(reply));
    };
}

}  // namespace Game::testing
