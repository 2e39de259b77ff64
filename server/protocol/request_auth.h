#pragma once
// The game's request identity, shared by the game's server client and the game server:
//  - "token": TextCipher( randomString + deviceId ), i.e. Base64(AES(16 prefix characters +
//    10-character random string + 32-character device id));
//  - "sign" (POST and PUT): lowercase hex SHA-256 of token + the exact body bytes sent + randomString;
//  - the spend token of the once-per-day counters: TextCipher( deviceId + decimal counter index ).
// Engine-only code: the game links it without the server, the server without the game.
#include <optional>
#include <string>
#include <string_view>

#include "engine/crypto/text_cipher.h"

namespace GameServer {

inline constexpr std::size_t kRandomStringLength = 10;
inline constexpr std::string_view kRandomAlphabet = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
inline constexpr std::size_t kDeviceIdLength = 32;

// 10 characters of kRandomAlphabet from the cryptographic random source.
std::string MakeRandomString();
// 32 lowercase hexadecimal digits.
bool IsDeviceId(std::string_view text);

struct RequestAuth {
    std::string randomString;
    std::string token;
    std::string sign;  // empty for a GET
};

// Token and sign of one request. `body` is the exact bytes that will be sent (empty when none);
// pass withSign = false for a GET, which carries the token only.
RequestAuth MakeRequestAuth(const engine::crypto::TextCipher& cipher, std::string_view deviceId, std::string_view body,
                            bool withSign, std::string randomString = MakeRandomString());
std::string MakeSign(std::string_view token, std::string_view body, std::string_view randomString);

// What a valid token carries.
struct TokenIdentity {
    std::string randomString;
    std::string deviceId;
};
// Nothing unless the token deciphers to exactly 16 + 10 + 32 characters with a random string of
// kRandomAlphabet and a device id of 32 lowercase hexadecimal digits.
std::optional<TokenIdentity> ReadToken(const engine::crypto::TextCipher& cipher, std::string_view token);
// Compares in time independent of where the texts differ.
bool SignMatches(std::string_view expected, std::string_view given);

// The once-per-day counter spend token and its check (the game's AesDecrypt).
std::string MakeSpendToken(const engine::crypto::TextCipher& cipher, std::string_view deviceId, int index);
bool CheckSpendToken(const engine::crypto::TextCipher& cipher, std::string_view token, std::string_view deviceId,
                     int index);

// The cipher key text from a security settings file {"cipherKey": "<Base64 of the 32-character key>"}.
// Nothing when the file is missing or the value does not decode to 32 bytes.
std::optional<std::string> LoadCipherKeyText(const std::string& securityJsonPath);

}  // namespace GameServer
