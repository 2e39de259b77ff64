/*
 * Takes the anchor id out of a PUT body, checks it and stores it under the calling account. A
 * refused body gets a 400 and leaves the stored anchor as it was.
 */
#include "server/live/anchor_routes.h"

#include <nlohmann/json.hpp>

#include "engine/json/json.h"
#include "server/reply.h"

namespace GameServer {

namespace {

constexpr const char* kUploadAddress = "uploadSupervisor";
// Supervisor ids are small table ids; -1 clears the anchor.
constexpr std::int64_t kMinId = -1;
constexpr std::int64_t kMaxId = 1000000;

}  // namespace

void AnchorRoutes::AddRoutes(RouteTable& routes) {
    routes.push_back({"PUT", kUploadAddress, false, [this](const Call& c) { return Upload(c); }});
}

Response AnchorRoutes::Upload(const Call& call) {
    auto body = engine::json::ParsePlain(call.body);
    if (!body.is_object() || !body.contains("avatar_id") || !body["avatar_id"].is_number_integer())
        return Error(400, kBadRequest, "avatar_id missing");
    // A number that does not fit 64 bits yields no id and is refused like 1000001; the bounds also
    // keep the cast to int exact.
    const auto id = engine::json::IntegerIn<std::int64_t>(body["avatar_id"]);
    if (!id || *id < kMinId || *id > kMaxId) return Error(400, kBadRequest, "avatar_id out of range");
    anchors_.Set(call.caller.userId, static_cast<int>(*id));
    return Ok(nullptr);
}

}  // namespace GameServer
