#pragma once
// Requests to the game server in the game's form, ready for engine::net::HttpClient::Send:
// every request carries "token"; POST and PUT carry "sign" over the exact body bytes sent.
#include <chrono>
#include <optional>
#include <string>

#include "engine/crypto/text_cipher.h"
#include "engine/net/form.h"
#include "engine/net/http_client.h"

namespace GameServer {

// GET with the token header.
engine::net::HttpRequest MakeSignedGet(const engine::crypto::TextCipher& cipher, const std::string& deviceId,
                                       std::string url, std::chrono::milliseconds timeout);
// POST of a URL-encoded form; no form sends no body (and signs token + random string only).
// The fire-and-forget posts pass a form of one empty field, which is sent as "=".
engine::net::HttpRequest MakeSignedPost(const engine::crypto::TextCipher& cipher, const std::string& deviceId,
                                        std::string url, const std::optional<engine::net::FormFields>& form,
                                        std::chrono::milliseconds timeout = {});
// PUT of a text body as UTF-8, declared "application/json" or "multipart/form-data"; no body sends "0".
engine::net::HttpRequest MakeSignedPut(const engine::crypto::TextCipher& cipher, const std::string& deviceId,
                                       std::string url, const std::optional<std::string>& body, bool json,
                                       std::chrono::milliseconds timeout = {});

}  // namespace GameServer
