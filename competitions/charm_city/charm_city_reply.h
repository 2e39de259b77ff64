#pragma once
// Reading a charm-city reply: the JSON library comes in only where replies are read.
#include <optional>
#include <string>

#include "competitions/charm_city/charm_city_data.h"
#include "player/net/read_reply.h"

namespace Game {

// The reply text as `T` when its code is 1; nothing for no reply, another code or a bad text.
template <class T>
std::optional<T> Succeeded(const std::optional<std::string>& text) {
    auto reply = ReadReply<T>(text);
    if (!reply || reply->code != 1) return std::nullopt;
    return reply;
}

}  // namespace Game
