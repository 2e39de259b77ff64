#pragma once
// The game's enciphered text form, shared by the save files, the request token and the server:
// Base64( AES-256-CBC/PKCS7( 16 random characters of [a-z0-9] + text ) ), where the key is the
// UTF-8 bytes of a 32-character key text and the IV its first 16 characters.
#include <optional>
#include <string>
#include <string_view>

namespace engine::crypto {

class TextCipher {
public:
    static constexpr std::size_t kPrefixLength = 16;
    static constexpr std::string_view kPrefixAlphabet = "abcdefghijklmnopqrstuvwxyz0123456789";

    // keyText must be 32 bytes; Valid() tells whether it was.
    explicit TextCipher(std::string keyText);
    bool Valid() const { return key_.size() == 32; }

    // Prefixes 16 characters from the cryptographic random source, enciphers, encodes.
    std::string Encrypt(std::string_view text) const;
    // The same with a caller-chosen prefix (tests, and tools that must reproduce a file).
    std::string EncryptWithPrefix(std::string_view prefix, std::string_view text) const;
    // The whole deciphered text, prefix included, trailing NULs removed; nothing when the input is
    // not Base64, does not decipher under the key, or is shorter than the prefix.
    std::optional<std::string> DecryptWhole(std::string_view encoded) const;
    // DecryptWhole without the 16-character prefix.
    std::optional<std::string> Decrypt(std::string_view encoded) const;

    static std::string RandomPrefix();

private:
    std::string key_;
};

}  // namespace engine::crypto
