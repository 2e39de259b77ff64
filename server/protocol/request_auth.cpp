/*
 * Makes and checks the proofs a request carries: a token that enciphers a random string with the
 * device id, and a hash that ties the body to that token. MakeRequestAuth builds both for the
 * sender. A receiver can recover the random string with ReadToken, recompute the hash with
 * MakeSign and compare with SignMatches, provided both sides hold the same key.
 */
#include "server/protocol/request_auth.h"

#include <nlohmann/json.hpp>

#include "engine/crypto/crypto.h"
#include "engine/io/file.h"
#include "engine/json/json.h"

namespace GameServer {

using engine::crypto::AsBytes;

std::string MakeRandomString() {
    std::string out(kRandomStringLength, '0');
    for (auto& c : out)
        c = kRandomAlphabet[engine::crypto::SecureRandomBelow(static_cast<std::uint32_t>(kRandomAlphabet.size()))];
    return out;
}

bool IsDeviceId(std::string_view text) {
    if (text.size() != kDeviceIdLength) return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

// The three parts are joined in this order with no separators: token "T", body "a=1" and random
// string "R" hash as "Ta=1R". Both sides must use identical body bytes.
std::string MakeSign(std::string_view token, std::string_view body, std::string_view randomString) {
    std::string signed_;
    signed_.reserve(token.size() + body.size() + randomString.size());
    signed_.append(token).append(body).append(randomString);
    return engine::crypto::Sha256Hex(AsBytes(signed_));
}

RequestAuth MakeRequestAuth(const engine::crypto::TextCipher& cipher, std::string_view deviceId, std::string_view body,
                            bool withSign, std::string randomString) {
    RequestAuth auth;
    auth.randomString = std::move(randomString);
    std::string plain = auth.randomString;
    plain.append(deviceId);
    auth.token = cipher.Encrypt(plain);
    // The sign covers the enciphered token, so the token has to be made first.
    if (withSign) auth.sign = MakeSign(auth.token, body, auth.randomString);
    return auth;
}

std::optional<TokenIdentity> ReadToken(const engine::crypto::TextCipher& cipher, std::string_view token) {
    if (token.empty()) return std::nullopt;
    auto plain = cipher.Decrypt(token);
    // 10 + 32 = 42 characters, so the split at 10 leaves exactly a device id's length; the
    // cipher's prefix is already gone here.
    if (!plain || plain->size() != kRandomStringLength + kDeviceIdLength) return std::nullopt;
    TokenIdentity id{plain->substr(0, kRandomStringLength), plain->substr(kRandomStringLength)};
    if (id.randomString.find_first_not_of(kRandomAlphabet) != std::string::npos) return std::nullopt;
    if (!IsDeviceId(id.deviceId)) return std::nullopt;
    return id;
}

bool SignMatches(std::string_view expected, std::string_view given) {
    if (expected.size() != given.size()) return false;
    // Differences gather in diff instead of ending the loop, so only a wrong length returns early.
    unsigned char diff = 0;
    for (std::size_t i = 0; i < expected.size(); ++i) diff |= static_cast<unsigned char>(expected[i] ^ given[i]);
    return diff == 0;
}

std::string MakeSpendToken(const engine::crypto::TextCipher& cipher, std::string_view deviceId, int index) {
    std::string plain(deviceId);
    plain += std::to_string(index);
    return cipher.Encrypt(plain);
}

bool CheckSpendToken(const engine::crypto::TextCipher& cipher, std::string_view token, std::string_view deviceId,
                     int index) {
    if (token.empty()) return false;
    // Compares deciphered text, so the check does not depend on Encrypt giving the same output
    // twice. For index 12 the text must be the device id followed by "12".
    auto plain = cipher.Decrypt(token);
    if (!plain) return false;
    std::string expected(deviceId);
    expected += std::to_string(index);
    return *plain == expected;
}

std::optional<std::string> LoadCipherKeyText(const std::string& securityJsonPath) {
    auto text = engine::file::ReadAll(securityJsonPath);
    if (!text) return std::nullopt;
    auto json = engine::json::ParsePlain(*text);
    if (!json.is_object() || !json.contains("cipherKey") || !json["cipherKey"].is_string()) return std::nullopt;
    auto key = engine::crypto::Base64Decode(json["cipherKey"].get<std::string>());
    // The size is checked after decoding, so it counts raw key bytes, not Base64 characters.
    if (!key || key->size() != 32) return std::nullopt;
    return engine::crypto::AsString(*key);
}

}  // namespace GameServer
