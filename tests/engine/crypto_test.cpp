/*
 * Checks digests, Base64, AES-CBC and the random helper against known values and limits, then the
 * text cipher as a whole. Refused input shows up as an empty optional. The text cipher tests go
 * round in a circle: a prefix is put before the text, both are encrypted together, and decrypting
 * drops the prefix again.
 */
#include "engine/crypto/crypto.h"

#include <gtest/gtest.h>

namespace engine::crypto {
namespace {

TEST(Crypto, KnownDigests) {
    EXPECT_EQ(Md5Hex(AsBytes("")), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(Md5Hex(AsBytes("abc")), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(Sha256Hex(AsBytes("abc")), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST(Crypto, Base64RoundTripAndRejects) {
    struct Case {
        std::string plain, encoded;
    } cases[] = {{"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foobar", "Zm9vYmFy"}};
    for (auto& c : cases) {
        EXPECT_EQ(Base64Encode(AsBytes(c.plain)), c.encoded);
        auto back = Base64Decode(c.encoded);
        ASSERT_TRUE(back) << c.encoded;
        EXPECT_EQ(AsString(*back), c.plain);
    }
    // The refusals in turn: a length of three, three padding signs, padding in the middle, a
    // character outside the alphabet, and a line break inside the text.
    for (const char* bad : {"Zg=", "Z===", "Zg==Zg==", "Zm9v!A==", "Zm\n9v"}) EXPECT_FALSE(Base64Decode(bad)) << bad;
}

TEST(Crypto, AesCbcMatchesKnownVectorAndRefusesBadInput) {
    // NIST SP 800-38A F.2.5, first block (padding adds a second block).
    auto key = *Base64Decode("YD3rEBXKcb4rc67whX13gR81LAc7YQjXLZgQowkU3/Q=");
    auto iv = *Base64Decode("AAECAwQFBgcICQoLDA0ODw==");
    auto plain = *Base64Decode("a8G+4i5An5bpPX4Rc5MXKg==");
    auto cipher = AesCbcEncrypt(key, iv, plain);
    ASSERT_TRUE(cipher);
    ASSERT_EQ(cipher->size(), 32u);
    EXPECT_EQ(ToHex(std::span(*cipher).first(16)), "f58c4c04d6e5f1ba779eabfb5f7bfbd6");
    auto back = AesCbcDecrypt(key, iv, *cipher);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, plain);

    auto truncated = *cipher;
    truncated.pop_back();
    // 31 bytes are no whole number of 16-byte blocks, so there is nothing to decrypt.
    EXPECT_FALSE(AesCbcDecrypt(key, iv, truncated));
    // 16 bytes is a key size AES itself has, yet it is refused here; the key that works above has
    // 32.
    EXPECT_FALSE(AesCbcEncrypt(std::span(key).first(16), iv, plain));
}

TEST(Crypto, SecureRandomBelowStaysInRange) {
    for (int i = 0; i < 1000; ++i) EXPECT_LT(SecureRandomBelow(36), 36u);
    EXPECT_EQ(SecureRandomBelow(1), 0u);
}

}  // namespace
}  // namespace engine::crypto

#include "engine/crypto/text_cipher.h"

namespace engine::crypto {
namespace {

TEST(TextCipher, RoundTripsWithAFreshPrefixEachTime) {
    TextCipher cipher("0123456789abcdefghijklmnopqrstuv");
    ASSERT_TRUE(cipher.Valid());
    auto a = cipher.Encrypt("{\"名字\":1}");
    auto b = cipher.Encrypt("{\"名字\":1}");
    EXPECT_NE(a, b);
    EXPECT_EQ(cipher.Decrypt(a), "{\"名字\":1}");
    auto whole = cipher.DecryptWhole(b);
    ASSERT_TRUE(whole);
    for (char c : whole->substr(0, 16)) EXPECT_NE(TextCipher::kPrefixAlphabet.find(c), std::string_view::npos);

    EXPECT_FALSE(cipher.Decrypt("not base64!"));
    // The key differs in its last character alone. A wrong key may give no result or, when the
    // padding happens to fit, garbage, so either passes and just the right text fails.
    EXPECT_FALSE(TextCipher("0123456789abcdefghijklmnopqrstuw").Decrypt(a).value_or("") == "{\"名字\":1}");
    EXPECT_FALSE(TextCipher("short").Valid());
}

// The prefix is sixteen characters, whatever bytes they take: the game's own ASCII prefix and a
// writer's non-ASCII one both leave the document whole; fewer than sixteen is no document.
TEST(TextCipher, DropsSixteenCharactersOfPrefixNotSixteenBytes) {
    TextCipher cipher("0123456789abcdefghijklmnopqrstuv");
    const struct {
        const char* prefix;
        const char* text;
        std::optional<std::string> expected;
    } cases[] = {
        {"abcdefghij012345", "{\"a\":1}", "{\"a\":1}"},
        {"前缀前缀前缀前缀前缀前缀前缀前缀", "{\"名字\":2}", "{\"名字\":2}"},
        {"ab字cdefghijklmno", "{}", "{}"},
        {"", "短短短", std::nullopt},
    };
    // The third prefix is 16 characters in 18 bytes: cutting 16 bytes would leave "no" in front of
    // "{}". The last case has three characters in nine bytes, too few for a prefix, and gives
    // nullopt.
    for (const auto& c : cases)
        EXPECT_EQ(cipher.Decrypt(cipher.EncryptWithPrefix(c.prefix, c.text)), c.expected) << c.prefix;
}

}  // namespace
}  // namespace engine::crypto
