/*
 * Finds content files by asset path and loads their text. A path is checked first, then looked for
 * in three places in turn: the Bundles folder under the persistent data, the mounted archive, and
 * the content root. Resolve has to answer with a real file, so it writes an archive's file out to
 * disk first, while LoadText takes the bytes straight from the archive. Mounting and unmounting
 * delete the files written out. Resources are looked for under the content root alone.
 */
#include "engine/assets/text_asset.h"

#include <memory>
#include <system_error>

#include "engine/assets/content_archive.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/reset.h"
#include "engine/io/file.h"
#include "engine/io/file_ops.h"

namespace engine::assets {
namespace fs = std::filesystem;
namespace {

bool IsRegularFile(const fs::path& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

std::optional<std::string> ReadText(const fs::path& path) {
    auto text = file::ReadAll(path);
    // Drops a UTF-8 byte order mark, three bytes long, so that parsers meet the text itself first.
    if (text && text->starts_with("\xEF\xBB\xBF")) text->erase(0, 3);
    return text;
}

std::unique_ptr<ContentArchive>& Archive() {
    static std::unique_ptr<ContentArchive> archive;
    return archive;
}

fs::path TakenOutFolder() { return fs::path(Paths::PersistentDataPath()) / "ArchiveFiles"; }

std::optional<fs::path> Updated(const fs::path& relative) {
    fs::path updated = fs::path(Paths::PersistentDataPath()) / "Bundles" / relative;
    if (IsRegularFile(updated)) return updated;
    return std::nullopt;
}

// The archive's copy of a file as a file of its own (written once; kept while the archive is).
std::optional<fs::path> TakeOut(const ContentArchive& archive, std::string_view assetPath) {
    const ContentArchive::Entry* entry = archive.Find(assetPath);
    if (!entry) return std::nullopt;
    fs::path out = TakenOutFolder() / fs::path(std::string(assetPath));
    std::error_code ec;
    // Only the size is compared, so this relies on MountArchive emptying the folder: a file of
    // equal length left from an earlier archive would pass for this one.
    if (IsRegularFile(out) && fs::file_size(out, ec) == entry->length && !ec) return out;
    auto bytes = archive.Read(assetPath);
    if (!bytes) {
        Log::Error("The content archive cannot be read for \"" + std::string(assetPath) + "\"");
        return std::nullopt;
    }
    if (!file::ReplaceAtomically(out, *bytes, {.keepBackup = false})) {
        Log::Error("Cannot take \"" + std::string(assetPath) + "\" out of the content archive");
        return std::nullopt;
    }
    return out;
}

bool Refuse(std::string_view assetPath) {
    if (IsContentPath(assetPath)) return false;
    Log::Error("Refused an asset path outside the content: \"" + std::string(assetPath) + "\"");
    return true;
}

}  // namespace

bool IsContentPath(std::string_view assetPath) {
    // On Windows a backslash separates folders and a colon follows a drive letter; elsewhere both
    // are plain characters that the split into parts below would not notice.
    if (assetPath.empty() || assetPath.find('\\') != std::string_view::npos ||
        assetPath.find('\0') != std::string_view::npos || assetPath.find(':') != std::string_view::npos)
        return false;
    fs::path path{std::string(assetPath)};
    if (path.is_absolute() || path.has_root_name() || path.has_root_directory()) return false;
    // Compares whole parts: a..b/c passes, while a/../b is refused although it would stay inside.
    for (const auto& part : path)
        if (part == "..") return false;
    return true;
}

std::optional<fs::path> Resolve(std::string_view assetPath) {
    if (Refuse(assetPath)) return std::nullopt;
    fs::path relative{std::string(assetPath)};
    if (auto updated = Updated(relative)) return updated;
    // Once the archive lists the file its answer is final: a failed TakeOut does not fall back to
    // the built-in copy.
    if (const ContentArchive* archive = Archive().get(); archive && archive->Find(assetPath))
        return TakeOut(*archive, assetPath);
    fs::path builtIn = fs::path(Paths::ContentRoot()) / relative;
    if (IsRegularFile(builtIn)) return builtIn;
    return std::nullopt;
}

std::optional<std::string> LoadText(std::string_view assetPath) {
    if (Refuse(assetPath)) return std::nullopt;
    // A text of the archive is read straight from it.
    const ContentArchive* archive = Archive().get();
    if (archive && !Updated(fs::path(std::string(assetPath))) && archive->Find(assetPath)) {
        auto text = archive->Read(assetPath);
        if (text && text->starts_with("\xEF\xBB\xBF")) text->erase(0, 3);
        return text;
    }
    auto path = Resolve(assetPath);
    if (!path) return std::nullopt;
    return ReadText(*path);
}

void MountArchive(ContentArchive archive) {
    std::error_code ec;
    fs::remove_all(TakenOutFolder(), ec);
    Archive() = std::make_unique<ContentArchive>(std::move(archive));
    Resets::Register(&Archive(), [] { Archive().reset(); });
}

void UnmountArchive() {
    std::error_code ec;
    fs::remove_all(TakenOutFolder(), ec);
    Archive().reset();
}

// The pointer is good until the next mount, unmount or reset.
const ContentArchive* MountedArchive() { return Archive().get(); }

std::optional<std::string> LoadResourceText(std::string_view resourcePath) {
    if (Refuse(resourcePath)) return std::nullopt;
    fs::path base = fs::path(Paths::ContentRoot()) / "Resources" / std::string(resourcePath);
    // The bare name is tried first, so a name that already has its extension works too;
    // Prefab/UICanvas goes on to UICanvas.txt, then UICanvas.json, and the first file found wins.
    for (const char* extension : {"", ".txt", ".json", ".bytes"}) {
        fs::path candidate = base;
        candidate += extension;
        if (IsRegularFile(candidate)) return ReadText(candidate);
    }
    return std::nullopt;
}

}  // namespace engine::assets
