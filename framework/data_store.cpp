#include "framework/data_store.h"

#include <filesystem>

#include "engine/core/paths.h"
#include "engine/core/reset.h"
#include "engine/io/file.h"
#include "engine/io/file_ops.h"
#include "framework/const_define.h"
#include "framework/encrypt_tool.h"

namespace Framework {
namespace {

std::unique_ptr<IDataStore>& Slot() {
    static std::unique_ptr<IDataStore> impl;
    return impl;
}

constexpr std::string_view kBadSuffix = ".bad";

}  // namespace

std::string DS_File::FilePath(std::string_view key) const {
    return (std::filesystem::path(path) / (std::string(key) + std::string(ConstDefine::EXTEND_NAME))).string();
}

std::optional<std::string> DS_File::Read(std::string_view key) {
    auto file = FilePath(key);
    if (!engine::file::Exists(file)) return std::nullopt;
    auto text = engine::file::ReadAll(file);
    if (!text) {
        MyLog::LogError("Save file " + file + " cannot be read");
        return std::nullopt;
    }
    auto plain = EncryptTool::Decrypt(*text);
    if (!plain) {
        SetAside(key);
        MyLog::LogError("Save file " + file + " cannot be deciphered; set aside as " + file + std::string(kBadSuffix));
    }
    return plain;
}

bool DS_File::Write(std::string_view key, std::string_view value) {
    auto file = FilePath(key);
    std::string cipherText = EncryptTool::Encrypt(value);
    // Never replace a save with nothing when the key is unusable.
    if (cipherText.empty() || !engine::file::ReplaceAtomically(file, cipherText)) {
        MyLog::LogError("Save file " + file + " could not be written");
        return false;
    }
    return true;
}

bool DS_File::IsFileExist(std::string_view key) { return engine::file::Exists(FilePath(key)); }

void DS_File::SetAside(std::string_view key) { engine::file::MoveAside(FilePath(key), kBadSuffix); }

DS_Android::DS_Android() : DS_File(engine::Paths::PersistentDataPath() + "/" + std::string(ConstDefine::FOLDER_NAME)) {}

DS_Desktop::DS_Desktop()
    : DS_File(engine::Paths::StreamingAssetsPath() + "/" + std::string(ConstDefine::FOLDER_NAME)) {}

IDataStore& DataStore::Impl() {
    auto& impl = Slot();
    if (!impl) {
        // The store follows the persistent data path: a reset process picks up the new one.
        impl = std::make_unique<DS_Android>();
        engine::Resets::Register(&impl, [] { Reset(); });
    }
    return *impl;
}

void DataStore::Reset(std::unique_ptr<IDataStore> impl) { Slot() = std::move(impl); }

}  // namespace Framework
