/*
 * Wraps engine asset calls so that failure is an empty result or a logged null.
 */
#include "framework/asset_helpers.h"

#include "engine/assets/text_asset.h"

namespace Framework {

std::optional<engine::Sprite> PictureSprite(std::string_view assetPath) {
    auto file = engine::assets::Resolve(assetPath);
    if (!file) return std::nullopt;
    engine::Sprite sprite;
    // Only the resolved path is recorded; no picture is read here.
    sprite.ref.path = file->string();
    sprite.hasPicture = true;
    return sprite;
}

void UnLoadAssetList(const std::vector<engine::AssetRequestPtr>& requests) {
    // Null entries are skipped, but a request listed twice is released twice.
    for (const auto& request : requests)
        if (request) engine::AssetManager::Release(request);
}

engine::Node* InstantiateObjectByResources(std::string_view path) {
    engine::Node* instance = engine::AssetManager::InstantiateResource(path, nullptr);
    if (!instance) engine::Log::Error("InstantiateGameObject obj is null Path:" + std::string(path));
    return instance;
}

}  // namespace Framework
