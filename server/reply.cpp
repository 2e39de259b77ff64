#include "server/reply.h"

namespace GameServer {

using nlohmann::json;

Response Ok(json data) {
    json envelope = {{"code", 1}, {"msg", ""}};
    if (!data.is_null()) envelope["data"] = std::move(data);
    return {200, "application/json", envelope.dump()};
}

Response Error(int status, const std::string& shown, const std::string& detail) {
    return {status, "application/json", json{{"error", shown + "->" + detail}}.dump()};
}

}  // namespace GameServer
