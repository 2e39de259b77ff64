/*
 * Enciphers text behind a random prefix and encodes it as Base64; decryption undoes these steps in
 * reverse. The key text supplies both the key and the IV, so the prefix is what makes equal texts
 * encipher differently. Decrypt relies on DecryptWhole to have checked that a full prefix is
 * there.
 */
#include "engine/crypto/text_cipher.h"

#include "engine/crypto/crypto.h"

namespace engine::crypto {
namespace {
// Bytes taken by the first `count` UTF-8 characters of `text`; npos when it has fewer. The
// prefix is counted in characters: the game writes 16 ASCII ones, another writer may not.
std::size_t CharactersSpan(std::string_view text, std::size_t count) {
    std::size_t at = 0;
    for (std::size_t n = 0; n < count; ++n) {
        if (at >= text.size()) return std::string_view::npos;
        // Step over the first byte of a character, then over its continuation bytes (binary
        // 10xxxxxx), so C3 A9 counts as one.
        ++at;
        while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
    }
    return at;
}
}  // namespace

TextCipher::TextCipher(std::string keyText) : key_(std::move(keyText)) {}

std::string TextCipher::RandomPrefix() {
    std::string prefix(kPrefixLength, 'a');
    for (auto& c : prefix) c = kPrefixAlphabet[SecureRandomBelow(static_cast<std::uint32_t>(kPrefixAlphabet.size()))];
    return prefix;
}

std::string TextCipher::Encrypt(std::string_view text) const { return EncryptWithPrefix(RandomPrefix(), text); }

// The prefix length is not checked: Decrypt removes 16 characters whatever was passed, so a
// shorter prefix would cost the text its beginning. An invalid key or a failed cipher gives an
// empty string.
std::string TextCipher::EncryptWithPrefix(std::string_view prefix, std::string_view text) const {
    if (!Valid()) return {};
    std::string plain;
    plain.reserve(prefix.size() + text.size());
    plain.append(prefix).append(text);
    auto keyBytes = AsBytes(key_);
    auto cipher = AesCbcEncrypt(keyBytes, keyBytes.first(16), AsBytes(plain));
    return cipher ? Base64Encode(*cipher) : std::string{};
}

std::optional<std::string> TextCipher::DecryptWhole(std::string_view encoded) const {
    if (!Valid()) return std::nullopt;
    auto cipher = Base64Decode(encoded);
    if (!cipher) return std::nullopt;
    auto keyBytes = AsBytes(key_);
    auto plain = AesCbcDecrypt(keyBytes, keyBytes.first(16), *cipher);
    if (!plain) return std::nullopt;
    std::string text = AsString(*plain);
    while (!text.empty() && text.back() == '\0') text.pop_back();
    if (CharactersSpan(text, kPrefixLength) == std::string_view::npos) return std::nullopt;
    return text;
}

std::optional<std::string> TextCipher::Decrypt(std::string_view encoded) const {
    auto whole = DecryptWhole(encoded);
    if (!whole) return std::nullopt;
    // The span cannot be npos here, because DecryptWhole has refused shorter texts.
    return whole->substr(CharactersSpan(*whole, kPrefixLength));
}

}  // namespace engine::crypto
