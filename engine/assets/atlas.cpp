/*
 * Turns atlas JSON into a map of sprites and keeps loaded atlases for lookups by name. The asset
 * manager calls Parse while loading; Get asks the manager for an atlas once and holds its request
 * in a static map, so neither a release elsewhere nor UnloadUnusedAssets takes it away. GetSprite
 * and ResolvePicture both go through Get, so the first use of an atlas may read files.
 */
#include "engine/assets/atlas.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/assets/asset_manager.h"
#include "engine/assets/template_asset.h"
#include "engine/assets/text_asset.h"
#include "engine/core/log.h"
#include "engine/core/reset.h"
#include "engine/json/json.h"

namespace engine {
namespace {

std::map<std::string, AssetRequestPtr, std::less<>>& Held() {
    static std::map<std::string, AssetRequestPtr, std::less<>> held;
    Resets::Register(&held, [] { held.clear(); });
    return held;
}

}  // namespace

std::optional<AtlasAsset> Atlases::Parse(std::string_view path, std::string_view text) {
    auto j = engine::json::ParsePlain(text);
    if (j.is_discarded() || !j.is_object() || !j.contains("sprites") || !j["sprites"].is_array()) {
        Log::Error("Atlas is not a sprite list: " + std::string(path));
        return std::nullopt;
    }
    AtlasAsset atlas;
    atlas.path = std::string(path);
    const std::string folder = std::filesystem::path(std::string(path)).parent_path().generic_string();
    for (const auto& s : j["sprites"]) {
        const std::string name = tmpl::ReadString(s, "name");
        // An entry that is not an object, or has no name, reads as an empty name here and is
        // skipped without a log line.
        if (name.empty()) continue;
        AtlasSprite entry;
        entry.sprite.ref = {atlas.path, name, ""};
        entry.sprite.size = tmpl::ReadVec2(s, "size", {0, 0});
        entry.sprite.placeholder = tmpl::ReadColor(s, "color", Color::White());
        const std::string png = tmpl::ReadString(s, "png");
        if (!png.empty()) {
            // An atlas at Assets/UI/a.json with png b.png gives Assets/UI/b.png. Without a folder
            // the slash must go too, since Resolve refuses a path that starts with one.
            const std::string assetPath = folder.empty() ? png : folder + "/" + png;
            if (auto file = assets::Resolve(assetPath)) {
                entry.picturePath = file->string();
                entry.sprite.hasPicture = true;
            } else {
                Log::Warning("Atlas " + atlas.path + ": picture " + png + " of " + name + " not found");
            }
        }
        if (auto r = s.find("rect"); r != s.end() && r->is_array() && r->size() == 4)
            entry.source =
                RectF{(*r)[0].get<float>(), (*r)[1].get<float>(), (*r)[2].get<float>(), (*r)[3].get<float>()};
        // When a name is listed twice, the later entry wins.
        atlas.sprites[name] = std::move(entry);
    }
    return atlas;
}

const AtlasAsset* Atlases::Get(std::string_view atlasPath) {
    auto& held = Held();
    if (auto it = held.find(atlasPath); it != held.end()) return it->second->Atlas();
    auto req = AssetManager::Load(atlasPath, AssetKind::Atlas);
    if (!req->Succeeded()) {
        // The failure is not remembered: the next Get tries the load again.
        AssetManager::Release(req);
        return nullptr;
    }
    held.emplace(std::string(atlasPath), req);
    return req->Atlas();
}

std::optional<Sprite> Atlases::GetSprite(std::string_view atlasPath, std::string_view name) {
    const AtlasAsset* atlas = Get(atlasPath);
    if (!atlas) return std::nullopt;
    auto it = atlas->sprites.find(std::string(name));
    if (it == atlas->sprites.end()) return std::nullopt;
    return it->second.sprite;
}

// Leaves image untouched when it answers false, which includes a sprite that has no picture.
bool Atlases::ResolvePicture(const SpriteRef& ref, SpriteImage& image) {
    const AtlasAsset* atlas = Get(ref.atlas);
    if (!atlas) return false;
    auto it = atlas->sprites.find(ref.sprite);
    if (it == atlas->sprites.end() || it->second.picturePath.empty()) return false;
    image.path = it->second.picturePath;
    image.source = it->second.source;
    return true;
}

}  // namespace engine
