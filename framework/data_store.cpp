/*
 * Keeps the installed store in one static slot and implements the file store behind it. A read
 * tries the open step's held text, then the file, then the backup. A write is enciphered and
 * replaces its file at once, or is held in plain form while a step is open. The outermost
 * CommitStep enciphers all held documents before it hands them to SaveStep.
 */
#include "framework/data_store.h"

#include <filesystem>

#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/reset.h"
#include "engine/io/file.h"
#include "engine/io/file_ops.h"
#include "framework/const_define.h"
#include "framework/encrypt_tool.h"
#include "framework/save_step.h"

namespace Framework {
namespace {

std::unique_ptr<IDataStore>& InstalledStore() {
    static std::unique_ptr<IDataStore> impl;
    return impl;
}

constexpr std::string_view kBadSuffix = ".bad";
constexpr std::string_view kBackupSuffix = ".bak";

}  // namespace

// Recover gets the member, since `folder` has already been moved from.
DS_File::DS_File(std::string folder) : path(std::move(folder)) { SaveStep::Recover(path); }

std::string DS_File::FilePath(std::string_view key) const {
    return (std::filesystem::path(path) / (std::string(key) + std::string(ConstDefine::EXTEND_NAME))).string();
}

std::string DS_File::BackupPath(std::string_view key) const { return FilePath(key) + std::string(kBackupSuffix); }

// Nothing, silently, when there is no such entry; an entry that cannot be used is logged and
// moved aside to file + asideSuffix.
std::optional<std::string> DS_File::ReadCopy(const std::string& file, std::string_view asideSuffix) {
    // The error_code overload does not throw, and a failed status counts as no entry.
    // symlink_status does not follow links, so a dangling link counts as present and is moved
    // aside.
    std::error_code ec;
    if (!std::filesystem::exists(std::filesystem::symlink_status(file, ec))) return std::nullopt;
    std::optional<std::string> plain;
    std::string problem;
    // Checked before reading, because opening a FIFO could block.
    if (!engine::file::IsRegularFile(file)) {
        problem = "is not a regular file";
    } else if (auto text = engine::file::ReadAll(file, kMaxSaveBytes)) {
        plain = EncryptTool::Decrypt(*text);
        if (!plain) problem = "cannot be deciphered";
    } else {
        problem = "cannot be read or is larger than " + std::to_string(kMaxSaveBytes) + " bytes";
    }
    if (plain) return plain;
    std::string aside = file + std::string(asideSuffix);
    if (engine::file::MoveAside(file, asideSuffix)) {
        MyLog::LogError("Save file " + file + " " + problem + "; set aside as " + aside);
    } else {
        MyLog::LogError("Save file " + file + " " + problem + "; it could not be set aside as " + aside);
    }
    return std::nullopt;
}

std::optional<std::string> DS_File::Read(std::string_view key) {
    // Without the key every file would look damaged: leave them all as they are.
    if (!EncryptTool::KeyUsable()) return std::nullopt;
    if (auto it = staged_.find(key); it != staged_.end()) return it->second;
    if (auto plain = ReadCopy(FilePath(key), kBadSuffix)) return plain;
    auto backup = BackupPath(key);
    // Reached only when the file gave nothing; a bad "k.dat.bak" becomes "k.dat.bak.bad".
    auto plain = ReadCopy(backup, kBadSuffix);
    if (plain) engine::Log::Warning("Save \"" + std::string(key) + "\" read from its backup " + backup);
    return plain;
}

// Inside a step, true means only that the text is held; a second write of the same key replaces
// the first.
bool DS_File::Write(std::string_view key, std::string_view value) {
    if (stopped_) return false;
    if (stepDepth_ > 0) {
        staged_.insert_or_assign(std::string(key), std::string(value));
        return true;
    }
    auto file = FilePath(key);
    std::string cipherText = EncryptTool::Encrypt(value);
    // Never replace a save with nothing when the key is unusable.
    if (cipherText.empty() || !engine::file::ReplaceAtomically(file, cipherText)) {
        MyLog::LogError("Save file " + file + " could not be written");
        return false;
    }
    return true;
}

bool DS_File::CommitStep() {
    // The zero test keeps an unmatched call from driving the depth negative. With two steps open,
    // the inner commit takes 2 to 1 and writes nothing; the outer one takes 1 to 0 and goes on.
    if (stepDepth_ == 0 || --stepDepth_ > 0) return true;
    // Taken out before anything can fail, so a failed step is dropped and later reads answer from
    // the files again.
    auto staged = std::move(staged_);
    staged_.clear();
    if (staged.empty() || stopped_) return !stopped_;
    std::vector<SaveStep::Staged> documents;
    documents.reserve(staged.size());
    for (const auto& [key, value] : staged) {
        std::string cipherText = EncryptTool::Encrypt(value);
        // Never replace a save with nothing when the key is unusable.
        if (cipherText.empty()) {
            MyLog::LogError("Save step could not encipher \"" + key +
                            "\"; every document of the step keeps its previous save");
            return false;
        }
        // Only the file name goes in, as Commit gets the folder separately.
        documents.push_back({std::filesystem::path(FilePath(key)).filename().string(), std::move(cipherText)});
    }
    // Stores the answer as well as returning it, so a stop during the commit also blocks later
    // writes.
    auto stop = [this] { return stopped_ = stop_ && stop_(); };
    return SaveStep::Commit(path, documents, stop);
}

bool DS_File::IsFileExist(std::string_view key) { return staged_.contains(key) || engine::file::Exists(FilePath(key)); }

void DS_File::SetAside(std::string_view key) {
    // Read answers from the file while there is one, otherwise from the backup.
    auto file = FilePath(key);
    std::error_code ec;
    // DataStore::Read relies on this for its second pass: the first call moves the file, the next
    // one finds it gone and moves the backup.
    if (!std::filesystem::exists(std::filesystem::symlink_status(file, ec))) file = BackupPath(key);
    engine::file::MoveAside(file, kBadSuffix);
}

DS_Android::DS_Android() : DS_File(engine::Paths::PersistentDataPath() + "/" + std::string(ConstDefine::FOLDER_NAME)) {}

DS_Desktop::DS_Desktop()
    : DS_File(engine::Paths::StreamingAssetsPath() + "/" + std::string(ConstDefine::FOLDER_NAME)) {}

IDataStore& DataStore::Impl() {
    auto& impl = InstalledStore();
    if (!impl) {
        // The store follows the persistent data path: a reset process picks up the new one.
        impl = std::make_unique<DS_Android>();
        // Runs once per store created here; the reset empties the slot, so the next Impl call
        // builds a new store and registers again.
        engine::Resets::Register(&impl, [] { Reset(); });
    }
    return *impl;
}

// Destroys the previous store, so references from Impl, including the one an open Step holds, must
// not be used afterwards.
void DataStore::Reset(std::unique_ptr<IDataStore> impl) { InstalledStore() = std::move(impl); }

}  // namespace Framework
