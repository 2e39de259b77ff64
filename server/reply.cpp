#include "server/reply.h"

#include <nlohmann/json.hpp>

#include "server/fields.h"

namespace GameServer {

using nlohmann::json;

namespace {

// Valid UTF-8 as it is, every other byte as "%XX": the JSON text must be UTF-8.
std::string EscapeNonUtf8(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        std::size_t length = 0;
        if (DecodeUtf8(text.substr(i), length)) {
            out.append(text.substr(i, length));
            i += length;
        } else {
            auto byte = static_cast<unsigned char>(text[i++]);
            out += {'%', kHex[byte >> 4], kHex[byte & 0xF]};
        }
    }
    return out;
}

}  // namespace

Response Ok(json data) {
    // The most common reply (every post whose answer is only its success), as its dump reads.
    if (data.is_null()) return {200, "application/json", R"({"code":1,"msg":""})"};
    json envelope = {{"code", 1}, {"msg", ""}};
    if (!data.is_null()) envelope["data"] = std::move(data);
    return {200, "application/json", envelope.dump()};
}

Response OkText(std::string_view data) {
    // As Ok's envelope dumps: its keys in order, no spaces.
    std::string body = R"({"code":1,"data":)";
    body.reserve(body.size() + data.size() + 10);
    body.append(data).append(R"(,"msg":""})");
    return {200, "application/json", std::move(body)};
}

Response Error(int status, const std::string& shown, const std::string& detail) {
    return {status, "application/json", json{{"error", shown + "->" + EscapeNonUtf8(detail)}}.dump()};
}

}  // namespace GameServer
