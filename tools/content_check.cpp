/*
 * Walks the JSON of the table sources and the built content and collects the names that have no
 * file behind them. One Checker serves the whole run, so its atlas cache and its sets of names
 * already handled span all folders, and a missing sprite or asset is listed once, with the first
 * file that named it. The clip list is read last, on its own, because its paths are object keys
 * and Walk looks only at values.
 */
#include "tools/content_check.h"

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>

namespace ContentTools {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// Parsing is told not to throw, so broken JSON comes back as a discarded value and ends up like a
// file that cannot be opened: no value.
std::optional<json> ReadJson(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    json j = json::parse(in, nullptr, false);
    if (j.is_discarded()) return std::nullopt;
    return j;
}

// "Assets/UI/a.png" passes. "Assets/UI/a." has no extension, "Assets/v1.2/a" has its last dot
// before the last slash, and a text with a brace is not taken as a path.
bool LooksLikeAssetPath(const std::string& s) {
    if (s.rfind("Assets/", 0) != 0 || s.find('{') != std::string::npos) return false;
    const auto slash = s.find_last_of('/'), dot = s.find_last_of('.');
    return dot != std::string::npos && dot > slash && dot + 1 < s.size();
}

class Checker {
public:
    explicit Checker(fs::path root) : root_(std::move(root)) {}

    void Walk(const json& j, const std::string& source) {
        if (j.is_object()) {
            auto text = [&](const char* key) {
                auto it = j.find(key);
                return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
            };
            if (std::string atlas = text("atlas"), name = text("name"); !atlas.empty() && !name.empty())
                Sprite(atlas, name, source);
            if (std::string atlas = text("AtlasPath"), name = text("SpriteName"); !atlas.empty())
                Sprite(atlas, name, source);
            for (const auto& [key, value] : j.items()) Walk(value, source);
        } else if (j.is_array()) {
            for (const auto& value : j) Walk(value, source);
        } else if (j.is_string()) {
            const std::string s = j.get<std::string>();
            // The insert comes last, so only missing paths enter the set.
            if (LooksLikeAssetPath(s) && !fs::is_regular_file(root_ / s) && reported_.insert(s).second)
                problems.missingAssets.push_back(s + " (named by " + source + ")");
        }
    }

    void Clips(const json& list) {
        for (const auto& [path, seconds] : list.items())
            if (!fs::is_regular_file(root_ / path)) problems.clipsWithoutFile.push_back(path);
    }

    ContentProblems problems;

private:
    void Sprite(const std::string& atlasPath, const std::string& name, const std::string& source) {
        const std::string key = atlasPath + ": " + name;
        if (!checked_.insert(key).second) return;
        const json* atlas = Atlas(atlasPath);
        if (!atlas) return;  // reported as a missing asset
        for (const auto& s : atlas->value("sprites", json::array())) {
            if (s.value("name", "") != name) continue;
            const std::string png = s.value("png", "");
            // The picture's path is relative to the atlas file's folder. The first entry with the
            // name decides.
            if (!png.empty() && fs::is_regular_file((root_ / atlasPath).parent_path() / png)) return;
            break;
        }
        problems.spritesWithoutPicture.push_back(key + " (named by " + source + ")");
    }

    const json* Atlas(const std::string& path) {
        auto it = atlases_.find(path);
        // A failed read is cached too, as an empty optional, so it is not tried again. Map entries
        // do not move, so the pointer handed out stays good while other atlases are added.
        if (it == atlases_.end()) it = atlases_.emplace(path, ReadJson(root_ / path)).first;
        return it->second ? &*it->second : nullptr;
    }

    fs::path root_;
    std::map<std::string, std::optional<json>> atlases_;
    std::set<std::string> checked_, reported_;
};

}  // namespace

ContentProblems CheckContent(const fs::path& contentRoot, const fs::path& tableSources) {
    Checker check(contentRoot);
    auto walkFolder = [&](const fs::path& folder, const fs::path& relativeTo) {
        if (!fs::is_directory(folder)) return;
        for (const auto& e : fs::recursive_directory_iterator(folder)) {
            if (!e.is_regular_file() || e.path().extension() != ".json") continue;
            // Atlas files list their own sprites; the version lists name bundles, not assets.
            const std::string rel = fs::relative(e.path(), relativeTo).generic_string();
            if (rel.find("GameAssets/Atlas/") != std::string::npos || rel.find("StreamingAssets/") != std::string::npos)
                continue;
            if (auto j = ReadJson(e.path())) check.Walk(*j, rel);
        }
    };
    walkFolder(tableSources, tableSources);
    walkFolder(contentRoot / "Assets", contentRoot);
    walkFolder(contentRoot / "Resources", contentRoot);
    if (auto list = ReadJson(contentRoot / "Assets/GameAssets/Audio/AudioClips.json"))
        check.Clips(*list);
    else
        check.problems.missingAssets.push_back("Assets/GameAssets/Audio/AudioClips.json (the clip list)");
    return check.problems;
}

}  // namespace ContentTools
