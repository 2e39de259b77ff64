#pragma once
// The game server's reply bodies: the envelope of a success and the error body of a refusal.
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "server/route.h"

namespace GameServer {

// The text before "->" is what the game shows the player; the rest is for the log.
inline constexpr const char* kAuthFailed = "身份校验失败";
inline constexpr const char* kBadRequest = "请求参数有误";
inline constexpr const char* kNoSuchAddress = "请求地址不存在";
inline constexpr const char* kBadName = "名字不符合要求";
inline constexpr const char* kServerFault = "服务器开小差了";
inline constexpr const char* kUsedUp = "今日次数已用完";
inline constexpr const char* kTooLarge = "请求内容过大";

// {"code":1,"msg":"","data":...}; no "data" for a null.
Response Ok(nlohmann::json data);
// The same with `data` already in JSON text.
Response OkText(std::string_view data);
// {"error":"shown->detail"}. The detail may carry bytes of the request: what is not UTF-8 is
// escaped as "%XX".
Response Error(int status, const std::string& shown, const std::string& detail);

}  // namespace GameServer
