#pragma once
// Cryptographic primitives over OpenSSL: AES-256-CBC with PKCS7 padding, SHA-256, MD5,
// standard Base64 and the operating system's cryptographic random source.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine::crypto {

using Bytes = std::vector<std::uint8_t>;

inline std::span<const std::uint8_t> AsBytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}
inline std::string AsString(std::span<const std::uint8_t> bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// Key of 32 bytes, IV of 16 bytes. Decryption answers nothing on a wrong length or padding.
std::optional<Bytes> AesCbcEncrypt(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                                   std::span<const std::uint8_t> plain);
std::optional<Bytes> AesCbcDecrypt(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                                   std::span<const std::uint8_t> cipher);

std::string Base64Encode(std::span<const std::uint8_t> bytes);
// Standard alphabet with "=" padding; answers nothing on any other character or a bad length.
std::optional<Bytes> Base64Decode(std::string_view text);

std::array<std::uint8_t, 16> Md5(std::span<const std::uint8_t> bytes);
std::array<std::uint8_t, 32> Sha256(std::span<const std::uint8_t> bytes);

// Incremental MD5 for data that arrives in pieces (downloads, large files).
class Md5Stream {
public:
    Md5Stream();
    ~Md5Stream();
    Md5Stream(const Md5Stream&) = delete;
    Md5Stream& operator=(const Md5Stream&) = delete;
    void Update(std::span<const std::uint8_t> bytes);
    std::array<std::uint8_t, 16> Finish();

private:
    void* ctx_;
};

// Lowercase hexadecimal, two digits per byte.
std::string ToHex(std::span<const std::uint8_t> bytes);
inline std::string Md5Hex(std::span<const std::uint8_t> b) { return ToHex(Md5(b)); }
inline std::string Sha256Hex(std::span<const std::uint8_t> b) { return ToHex(Sha256(b)); }

// Fills `out` from the cryptographic random source.
void SecureRandom(std::span<std::uint8_t> out);
// A uniform value in [0, bound) from the cryptographic source (no modulo bias). bound > 0.
std::uint32_t SecureRandomBelow(std::uint32_t bound);

}  // namespace engine::crypto
