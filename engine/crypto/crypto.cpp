/*
 * Wraps OpenSSL ciphers, digests and random bytes, and adds hand-written Base64 and hexadecimal
 * conversion. Both AES directions go through one helper that reports failure as an empty optional,
 * while the random source and the MD5 set-up throw. One-shot MD5 is built on the incremental
 * stream, and bounded random numbers are built on SecureRandom.
 */
#include "engine/crypto/crypto.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>
#include <stdexcept>

namespace engine::crypto {
namespace {

struct CipherCtxFree {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};

// Encrypts or decrypts in one go, depending on the flag. The sizes are checked first because
// OpenSSL reads 32 key bytes and 16 IV bytes from bare pointers.
std::optional<Bytes> AesCbc(bool encrypt, std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                            std::span<const std::uint8_t> input) {
    if (key.size() != 32 || iv.size() != 16) return std::nullopt;
    std::unique_ptr<EVP_CIPHER_CTX, CipherCtxFree> ctx(EVP_CIPHER_CTX_new());
    if (!ctx) return std::nullopt;
    if (EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, key.data(), iv.data(), encrypt ? 1 : 0) != 1)
        return std::nullopt;
    // Room for the input plus two blocks, as padding lengthens the output by up to 16 bytes: 20
    // bytes of plain text become 32, and 16 also become 32.
    Bytes out(input.size() + 32);
    int written = 0;
    int total = 0;
    if (EVP_CipherUpdate(ctx.get(), out.data(), &written, input.data(), static_cast<int>(input.size())) != 1)
        return std::nullopt;
    total = written;
    // When encrypting this emits the last padded block; when decrypting it checks the padding and
    // fails if that is malformed. It appends after what the update wrote, so the two counts are
    // added before the buffer is cut to size.
    if (EVP_CipherFinal_ex(ctx.get(), out.data() + total, &written) != 1) return std::nullopt;
    total += written;
    out.resize(static_cast<std::size_t>(total));
    return out;
}

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The 6-bit value of a Base64 character, or -1 for anything else, including '=', which the decoder
// must handle before calling this.
int Base64Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

}  // namespace

std::optional<Bytes> AesCbcEncrypt(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                                   std::span<const std::uint8_t> plain) {
    return AesCbc(true, key, iv, plain);
}

std::optional<Bytes> AesCbcDecrypt(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                                   std::span<const std::uint8_t> cipher) {
    // Padding makes even an empty plain text one full block, so valid input is a non-zero multiple
    // of 16.
    if (cipher.empty() || cipher.size() % 16 != 0) return std::nullopt;
    return AesCbc(false, key, iv, cipher);
}

std::string Base64Encode(std::span<const std::uint8_t> bytes) {
    // Written into a buffer of the final size: saves encode a few hundred kilobytes at a time.
    std::string out((bytes.size() + 2) / 3 * 4, '=');
    char* o = out.data();
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3, o += 4) {
        // Three bytes become four 6-bit indexes: 4D 61 6E splits into 19, 22, 5 and 46, which
        // gives "TWFu".
        std::uint32_t v = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
        o[0] = kAlphabet[(v >> 18) & 63];
        o[1] = kAlphabet[(v >> 12) & 63];
        o[2] = kAlphabet[(v >> 6) & 63];
        o[3] = kAlphabet[v & 63];
    }
    std::size_t rest = bytes.size() - i;
    if (rest > 0) {
        // One or two bytes are left. Missing ones count as zero and the prefilled '=' stays in the
        // unused places: a lone 4D gives indexes 19 and 16, so "TQ==".
        std::uint32_t v = (bytes[i] << 16) | (rest == 2 ? bytes[i + 1] << 8 : 0);
        o[0] = kAlphabet[(v >> 18) & 63];
        o[1] = kAlphabet[(v >> 12) & 63];
        if (rest == 2) o[2] = kAlphabet[(v >> 6) & 63];
    }
    return out;
}

std::optional<Bytes> Base64Decode(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    Bytes out;
    out.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        int v[4];
        int pad = 0;
        for (int k = 0; k < 4; ++k) {
            char c = text[i + k];
            bool last = i + 4 == text.size();
            // Padding is accepted only in the last two places of the last group; elsewhere '='
            // falls through to Base64Value and is refused.
            if (c == '=' && last && k >= 2) {
                v[k] = 0;
                ++pad;
                continue;
            }
            if (pad) return std::nullopt;  // data after padding
            v[k] = Base64Value(c);
            if (v[k] < 0) return std::nullopt;
        }
        std::uint32_t n = (v[0] << 18) | (v[1] << 12) | (v[2] << 6) | v[3];
        // Each '=' drops one output byte: "TQ==" has pad 2 and yields just 4D. Empty text skips
        // the loop and decodes to an empty result, not to a failure.
        out.push_back(static_cast<std::uint8_t>(n >> 16));
        if (pad < 2) out.push_back(static_cast<std::uint8_t>(n >> 8));
        if (pad < 1) out.push_back(static_cast<std::uint8_t>(n));
    }
    return out;
}

std::array<std::uint8_t, 16> Md5(std::span<const std::uint8_t> bytes) {
    Md5Stream s;
    s.Update(bytes);
    return s.Finish();
}

std::array<std::uint8_t, 32> Sha256(std::span<const std::uint8_t> bytes) {
    std::array<std::uint8_t, 32> out{};
    unsigned int len = 0;
    EVP_Digest(bytes.data(), bytes.size(), out.data(), &len, EVP_sha256(), nullptr);
    return out;
}

Md5Stream::Md5Stream() : ctx_(EVP_MD_CTX_new()) {
    if (!ctx_ || EVP_DigestInit_ex(static_cast<EVP_MD_CTX*>(ctx_), EVP_md5(), nullptr) != 1)
        throw std::runtime_error("MD5 unavailable");
}

Md5Stream::~Md5Stream() { EVP_MD_CTX_free(static_cast<EVP_MD_CTX*>(ctx_)); }

void Md5Stream::Update(std::span<const std::uint8_t> bytes) {
    EVP_DigestUpdate(static_cast<EVP_MD_CTX*>(ctx_), bytes.data(), bytes.size());
}

// Call once, after the last Update: the context is finalised here and is not initialised again for
// further data.
std::array<std::uint8_t, 16> Md5Stream::Finish() {
    std::array<std::uint8_t, 16> out{};
    unsigned int len = 0;
    EVP_DigestFinal_ex(static_cast<EVP_MD_CTX*>(ctx_), out.data(), &len);
    return out;
}

std::string ToHex(std::span<const std::uint8_t> bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (auto b : bytes) {
        out += kDigits[b >> 4];
        out += kDigits[b & 15];
    }
    return out;
}

void SecureRandom(std::span<std::uint8_t> out) {
    if (out.empty()) return;
    // Throw on failure, so that a caller cannot go on with a buffer that was never filled.
    if (RAND_bytes(out.data(), static_cast<int>(out.size())) != 1)
        throw std::runtime_error("cryptographic random source failed");
}

std::uint32_t SecureRandomBelow(std::uint32_t bound) {
    // Also keeps a bound of 0 away from the modulo below, which would divide by zero.
    if (bound <= 1) return 0;
    // Reject the top slice of the 32-bit range that would bias the modulo.
    const std::uint32_t limit = UINT32_MAX - UINT32_MAX % bound;
    // The limit is a multiple of bound, so every remainder is equally likely. For bound 10 it is
    // 4294967290 and the six values from there up are drawn again. A draw is kept at least half
    // the time, so the loop ends quickly.
    for (;;) {
        std::uint32_t v = 0;
        SecureRandom({reinterpret_cast<std::uint8_t*>(&v), sizeof v});
        if (v < limit) return v % bound;
    }
}

}  // namespace engine::crypto
