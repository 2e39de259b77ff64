#include "framework/media/atlas_mgr.h"

#include <filesystem>

#include "engine/assets/atlas.h"
#include "framework/my_log.h"

namespace Framework {

void AtlasMgr::Init() { MyLog::Log("AtlasMgr Init"); }

const engine::Sprite* AtlasMgr::LoadSpriteByAtlas(const TolvaneConfig::AtlasStructure* atlasStructure) {
    if (!atlasStructure) {
        MyLog::LogError("AtlasStructure is null!!");
        return nullptr;
    }
    const std::string& path = atlasStructure->AtlasPath;
    const std::string& name = atlasStructure->SpriteName;
    LoadAtlas(path);
    const std::string count = std::to_string(_atlasDic.size());
    auto atlas = _atlasDic.find(path);
    if (atlas == _atlasDic.end()) {
        MyLog::LogError("图集不存在 AtlasPath: " + path + "    SpriteName: " + name + "    _atlasDic.Count " + count);
        return nullptr;
    }
    auto sprite = atlas->second.find(name);
    if (sprite == atlas->second.end()) {
        MyLog::LogError("sprite 不存在 SpriteName: " + name + "  +++  _atlasDic.Count " + count);
        return nullptr;
    }
    return &sprite->second;
}

void AtlasMgr::LoadAtlas(const std::string& atlasPath) {
    if (IsCached(atlasPath)) return;
    auto held = _bundles.find(atlasPath);
    if (held == _bundles.end()) {
        auto request = engine::AssetManager::Load(atlasPath, engine::AssetKind::Atlas);
        if (!request->Succeeded()) {
            engine::AssetManager::Release(request);
            MyLog::LogError("Atlas path error: " + atlasPath);
            return;
        }
        held = _bundles.emplace(atlasPath, std::move(request)).first;
    }
    const engine::AtlasAsset* atlas = held->second->Atlas();
    if (!atlas) return;
    auto& table = _atlasDic[atlasPath];
    for (const auto& [name, entry] : atlas->sprites) table.emplace(name, entry.sprite);
}

void AtlasMgr::DisposeAtlas(const std::string& atlasPath) {
    if (auto it = _atlasDic.find(atlasPath); it != _atlasDic.end()) _atlasDic.erase(it);
}

}  // namespace Framework
