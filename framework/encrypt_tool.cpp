/*
 * Loads the cipher key once and runs the game's enciphering and token checks on it. Encrypt,
 * Decrypt and KeyUsable reach the cipher through Cipher(), which triggers the load on first use.
 * The cipher, the device id source and the spend sender live in one process-wide state that Reset
 * replaces whole. AesDecrypt can succeed only after a device id source is set, and
 * GetTimeRecordRequest sends only after a sender is set.
 */
#include "framework/encrypt_tool.h"

#include <filesystem>
#include <memory>

#include "engine/core/paths.h"
#include "engine/crypto/crypto.h"
#include "engine/crypto/text_cipher.h"
#include "engine/io/file.h"
#include "engine/json/json.h"
#include "framework/my_log.h"
#include "framework/reply_refusal.h"

namespace Framework {
namespace {

struct CipherState {
    // True once loading was tried, even if it failed: true with a null cipher means the setting
    // was unusable.
    bool initialized = false;
    std::unique_ptr<engine::crypto::TextCipher> cipher;  // null when the setting is unusable
    std::function<std::string()> deviceId;
    std::function<void(int, EncryptTool::ReplyCallback)> timeRecordSender;
};

CipherState& Keys() {
    static CipherState state;
    return state;
}

std::optional<std::string> ReadKeyText(std::string& problem) {
    auto path = std::filesystem::path(engine::Paths::ContentRoot()) / EncryptTool::kKeySettingFile;
    auto text = engine::file::ReadAll(path);
    if (!text) {
        problem = "missing " + path.string();
        return std::nullopt;
    }
    auto setting = engine::json::Parse(*text, &problem);
    // The tests run left to right, so the key is looked up only in an object that has it.
    if (!setting || !setting->is_object() || !setting->contains("cipherKey") || !(*setting)["cipherKey"].is_string()) {
        problem = "no \"cipherKey\" text in " + path.string();
        return std::nullopt;
    }
    auto bytes = engine::crypto::Base64Decode((*setting)["cipherKey"].get<std::string>());
    // The length is checked after decoding: 32 bytes are 44 Base64 characters with padding.
    if (!bytes || bytes->size() != 32) {
        problem = "\"cipherKey\" in " + path.string() + " is not Base64 of a 32-character key text";
        return std::nullopt;
    }
    return engine::crypto::AsString(*bytes);
}

const engine::crypto::TextCipher* Cipher() {
    EncryptTool::InitEncoding();
    return Keys().cipher.get();
}

}  // namespace

void EncryptTool::InitEncoding() {
    auto& state = Keys();
    if (state.initialized) return;
    // Set before the read, so a bad setting is logged once and not tried again until Reset.
    state.initialized = true;
    std::string problem;
    if (auto key = ReadKeyText(problem)) {
        state.cipher = std::make_unique<engine::crypto::TextCipher>(std::move(*key));
    } else {
        MyLog::LogError("The cipher key setting cannot be used: " + problem);
    }
}

bool EncryptTool::KeyUsable() { return Cipher() != nullptr; }

std::string EncryptTool::Encrypt(std::string_view rawString) {
    auto* cipher = Cipher();
    if (!cipher) return {};
    // Fresh random characters go in front on each call, so enciphering the same text twice gives
    // different results.
    return cipher->EncryptWithPrefix(RandomStringGenerator::GetRandomStringByLength(16), rawString);
}

std::optional<std::string> EncryptTool::Decrypt(std::string_view encString) {
    auto* cipher = Cipher();
    if (!cipher) return std::nullopt;
    return cipher->Decrypt(encString);
}

std::string EncryptTool::EncryptToken(std::string_view rawString) { return Encrypt(rawString); }

bool EncryptTool::AesDecrypt(std::string_view token, int index) {
    // A token that is not this device's spend of this counter is a reply the game refuses.
    const std::string counter = "counter " + std::to_string(index);
    if (token.empty()) {
        ReplyRefusal::Refuse("no spend token for " + counter);
        return false;
    }
    auto plain = Decrypt(token);
    if (!plain) {
        ReplyRefusal::Refuse("the spend token for " + counter + " does not decipher");
        return false;
    }
    // For device id "abc" and index 7 the token must decipher to exactly "abc7".
    std::string expected = Keys().deviceId ? Keys().deviceId() : std::string();
    expected += std::to_string(index);
    // Without a device id source the expected text would be the bare index, such as "7"; the
    // second test refuses the token even when it matches that.
    if (*plain != expected || !Keys().deviceId) {
        ReplyRefusal::Refuse("the spend token is not this device's for " + counter);
        return false;
    }
    return true;
}

void EncryptTool::GetTimeRecordRequest(int timeRecord, ReplyCallback callBack) {
    if (!Keys().timeRecordSender) {
        MyLog::LogError("GetTimeRecordRequest: no game-server client is installed");
        // The callback runs inside this call here, so the caller must be ready for an answer
        // before the function returns.
        if (callBack) callBack(std::nullopt);
        return;
    }
    Keys().timeRecordSender(timeRecord, std::move(callBack));
}

void EncryptTool::SetTimeRecordRequestSender(std::function<void(int, ReplyCallback)> sender) {
    Keys().timeRecordSender = std::move(sender);
}

void EncryptTool::SetDeviceIdSource(std::function<std::string()> source) { Keys().deviceId = std::move(source); }

// Destroys the cipher, so a pointer obtained from Cipher() must not be kept across this call.
void EncryptTool::Reset() { Keys() = CipherState{}; }

std::string EncryptTool::RandomStringGenerator::GetRandomStringByLength(int length) {
    // A negative length is turned into 0 before the cast, which would otherwise make it a huge
    // size.
    std::string text(static_cast<std::size_t>(length > 0 ? length : 0), 'a');
    for (auto& c : text) c = baseStr[engine::crypto::SecureRandomBelow(static_cast<std::uint32_t>(baseStr.size()))];
    return text;
}

}  // namespace Framework
