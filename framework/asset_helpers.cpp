#include "framework/asset_helpers.h"

namespace Framework {

void UnLoadAssetList(const std::vector<engine::AssetRequestPtr>& requests) {
    for (const auto& request : requests)
        if (request) engine::AssetManager::Release(request);
}

engine::Node* InstantiateObjectByResources(std::string_view path) {
    engine::Node* instance = engine::AssetManager::InstantiateResource(path, nullptr);
    if (!instance) engine::Log::Error("InstantiateGameObject obj is null Path:" + std::string(path));
    return instance;
}

}  // namespace Framework
