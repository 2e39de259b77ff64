#pragma once
// The game's cipher: save files, the game-server request token and the counter-token check.
// Text is enciphered as Base64(AES-256-CBC(16 random characters + text)); the key text comes from
// the "cipherKey" setting of Settings/security.json under the content root, read on first use.
// The device id and the sending of the counter spend belong to the player's services, which plug
// them in at start (the framework knows nothing of the game server).
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Framework {

class EncryptTool {
public:
    static constexpr const char* kKeySettingFile = "Settings/security.json";

    // Reads and decodes the key setting when that has not happened yet.
    static void InitEncoding();
    // Whether the key setting could be used (read on first call).
    static bool KeyUsable();
    // Empty text when there is no usable key (logged once).
    static std::string Encrypt(std::string_view rawString);
    // Nothing when the text is not Base64, does not decipher under the key or is too short.
    static std::optional<std::string> Decrypt(std::string_view encString);
    static std::string EncryptToken(std::string_view rawString);
    // Whether the counter service's token deciphers to the device id followed by `index`.
    static bool AesDecrypt(std::string_view token, int index);

    // The reply of a game-server request: its body text, or nothing after a failure.
    using ReplyCallback = std::function<void(const std::optional<std::string>&)>;
    // Spends one use of the once-per-day counter `timeRecord` (POST of the form index=N); the
    // callback gets the reply text (the spend token's envelope) or nothing.
    static void GetTimeRecordRequest(int timeRecord, ReplyCallback callBack);

    // Where the device id comes from (the player's device identity sets it at start).
    static void SetDeviceIdSource(std::function<std::string()> source);
    // How the counter spend is sent (the player's game-server client sets it at start).
    static void SetTimeRecordRequestSender(std::function<void(int timeRecord, ReplyCallback callBack)> sender);
    // Forgets the key and both sources; the next cipher operation reads the setting again.
    static void Reset();

    struct RandomStringGenerator {
        static constexpr std::string_view baseStr = "abcdefghijklmnopqrstuvwxyz0123456789";
        // `length` characters of baseStr drawn from the cryptographic random source.
        static std::string GetRandomStringByLength(int length);
    };
};

}  // namespace Framework
