#pragma once
// Reading a reply's text as its reply class. Apart from the envelope (net_data.h) because it brings
// the JSON library: only the files that read replies compile it.
#include <optional>
#include <string>

#include "engine/json/json.h"
#include "framework/reply_refusal.h"
#include "player/net/net_data.h"

namespace Game {

// A reply's text read as its reply class. Nothing when there was no reply (the client has told
// the player) and when the text does not read as a T: that reply is refused with its one line.
// The server's own refusal (code 0) carries no data of the success's type: it reads as its code
// and message alone.
template <class T>
std::optional<T> ReadReply(const std::string& text) {
    std::string error;
    auto reply = engine::json::Read<T>(text, &error);
    if (reply) return reply;
    const auto envelope = engine::json::ParsePlain(text);
    if (envelope.is_object() && envelope.contains("code") && engine::json::IntegerIn<int>(envelope["code"]) == 0) {
        T refusal{};
        refusal.code = 0;
        if (const auto msg = envelope.find("msg"); msg != envelope.end() && msg->is_string())
            refusal.msg = msg->template get<std::string>();
        return refusal;
    }
    Framework::ReplyRefusal::Refuse(error);
    return std::nullopt;
}
template <class T>
std::optional<T> ReadReply(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    return ReadReply<T>(*text);
}

}  // namespace Game
