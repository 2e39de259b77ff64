#pragma once
// The reply envelope of the game server: every reply class derives from NetData<itself> and adds
// its own `data` member; `code` 1 means success.
//   struct RecordNumRespond : NetData<RecordNumRespond> {
//       int data = 0;
//       JSON_MEMBERS(RecordNumRespond, code, msg, data)
//   };
#include <optional>
#include <string>
#include <string_view>

#include "engine/json/json.h"
#include "framework/reply_refusal.h"

namespace Game {

template <class T>
struct NetData {
    int code = 0;
    std::string msg;

    bool IsSuccess() const { return code == 1; }
};

// The body of an HTTP error status: the server's error text, whose part before "->" is shown.
struct ErrorData : NetData<ErrorData> {
    std::string error;

    JSON_MEMBERS(ErrorData, code, msg, error)
};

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

// Refuses the reply in hand (one line however many checks refuse it) and gives nothing.
inline std::nullopt_t RefuseReply(std::string_view why) {
    Framework::ReplyRefusal::Refuse(why);
    return std::nullopt;
}

}  // namespace Game
