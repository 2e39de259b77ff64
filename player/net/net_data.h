#pragma once
// The reply envelope of the game server: every reply class derives from NetData<itself> and adds
// its own `data` member; `code` 1 means success.
//   struct RecordNumRespond : NetData<RecordNumRespond> {
//       int data = 0;
//       JSON_MEMBERS(RecordNumRespond, code, msg, data)
//   };
// A reply's text is read with ReadReply (player/net/read_reply.h), which brings the JSON library.
#include <optional>
#include <string>
#include <string_view>

#include "engine/json/json_members.h"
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

// Refuses the reply in hand (one line however many checks refuse it) and gives nothing.
inline std::nullopt_t RefuseReply(std::string_view why) {
    Framework::ReplyRefusal::Refuse(why);
    return std::nullopt;
}

}  // namespace Game
