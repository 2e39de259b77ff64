#include "engine/assets/text_asset.h"

#include <system_error>

#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/io/file.h"

namespace engine::assets {
namespace fs = std::filesystem;
namespace {

bool IsRegularFile(const fs::path& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

std::optional<std::string> ReadText(const fs::path& path) {
    auto text = file::ReadAll(path);
    if (text && text->starts_with("\xEF\xBB\xBF")) text->erase(0, 3);
    return text;
}

bool Refuse(std::string_view assetPath) {
    if (IsContentPath(assetPath)) return false;
    Log::Error("Refused an asset path outside the content: \"" + std::string(assetPath) + "\"");
    return true;
}

}  // namespace

bool IsContentPath(std::string_view assetPath) {
    if (assetPath.empty() || assetPath.find('\\') != std::string_view::npos ||
        assetPath.find('\0') != std::string_view::npos || assetPath.find(':') != std::string_view::npos)
        return false;
    fs::path path{std::string(assetPath)};
    if (path.is_absolute() || path.has_root_name() || path.has_root_directory()) return false;
    for (const auto& part : path)
        if (part == "..") return false;
    return true;
}

std::optional<fs::path> Resolve(std::string_view assetPath) {
    if (Refuse(assetPath)) return std::nullopt;
    fs::path relative{std::string(assetPath)};
    fs::path updated = fs::path(Paths::PersistentDataPath()) / "Bundles" / relative;
    if (IsRegularFile(updated)) return updated;
    fs::path builtIn = fs::path(Paths::ContentRoot()) / relative;
    if (IsRegularFile(builtIn)) return builtIn;
    return std::nullopt;
}

std::optional<std::string> LoadText(std::string_view assetPath) {
    auto path = Resolve(assetPath);
    if (!path) return std::nullopt;
    return ReadText(*path);
}

std::optional<std::string> LoadResourceText(std::string_view resourcePath) {
    if (Refuse(resourcePath)) return std::nullopt;
    fs::path base = fs::path(Paths::ContentRoot()) / "Resources" / std::string(resourcePath);
    for (const char* extension : {"", ".txt", ".json", ".bytes"}) {
        fs::path candidate = base;
        candidate += extension;
        if (IsRegularFile(candidate)) return ReadText(candidate);
    }
    return std::nullopt;
}

}  // namespace engine::assets
