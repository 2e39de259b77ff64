#pragma once
// Helpers over the asset manager that the game's features use everywhere: load or instantiate by
// asset path with the request handed back to the caller (who releases it), release a list of
// requests, and instantiate a built-in resource. A missing asset is an engine error line and
// answers nothing.
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/assets/asset_manager.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/type_name.h"
#include "engine/render/sprite.h"

namespace engine {
struct TemplateAsset;
struct AtlasAsset;
}  // namespace engine

namespace Framework {

// Loads the template at `path` and returns a new instance (the node, or its component T).
template <class T = engine::Node>
T* InstantiateAssets(std::string_view path, engine::AssetRequestPtr& request) {
    engine::Node* instance = engine::AssetManager::Instantiate(path, nullptr, &request);
    if (!instance) {
        engine::Log::Error("加载的Assets为空 path:" + std::string(path));
        return nullptr;
    }
    if constexpr (std::is_same_v<T, engine::Node>) {
        return instance;
    } else {
        return instance->GetComponent<T>();
    }
}

// Loads the asset at `path` as a T: std::string (text), engine::TemplateAsset or engine::AtlasAsset.
template <class T>
const T* LoadAsset(std::string_view path, engine::AssetRequestPtr& request) {
    const T* asset = nullptr;
    if constexpr (std::is_same_v<T, std::string>) {
        request = engine::AssetManager::Load(path, engine::AssetKind::Text);
        asset = request->Text();
    } else if constexpr (std::is_same_v<T, engine::TemplateAsset>) {
        request = engine::AssetManager::Load(path, engine::AssetKind::Template);
        asset = request->Template();
    } else {
        static_assert(std::is_same_v<T, engine::AtlasAsset>, "LoadAsset: text, template or atlas");
        request = engine::AssetManager::Load(path, engine::AssetKind::Atlas);
        asset = request->Atlas();
    }
    if (!asset)
        engine::Log::Error("资源加载的asset为空 请检查! AssetsPath:" + std::string(path) +
                           " Type:" + engine::ShortTypeName(typeid(T)));
    return asset;
}

// A single picture file of the content (found the way every asset is) as a sprite; nothing when
// the build has no such file, so the image keeps its own colour.
std::optional<engine::Sprite> PictureSprite(std::string_view assetPath);

// Releases one reference of every request; what nothing holds any more is unloaded.
void UnLoadAssetList(const std::vector<engine::AssetRequestPtr>& requests);

// Instantiates the built-in resource at `path`, or logs and answers nothing.
engine::Node* InstantiateObjectByResources(std::string_view path);

}  // namespace Framework
