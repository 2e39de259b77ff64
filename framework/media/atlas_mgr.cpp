/*
 * Finds sprites in two steps, atlas path and then sprite name, loading the atlas on a miss.
 * _atlasDic holds the sprites and _requests the asset request behind each atlas, so both maps are
 * filled together and emptied together. Lookups return pointers into _atlasDic.
 */
#include "framework/media/atlas_mgr.h"

#include "config/config_helper.h"
#include "config/config_tool.h"
#include "engine/assets/atlas.h"
#include "framework/my_log.h"

namespace Framework {

void AtlasMgr::Init() { MyLog::Log("AtlasMgr Init"); }

// Returns a copy, so the caller holds no pointer into the cache.
std::optional<engine::Sprite> AtlasMgr::GrayButtonSprite() {
    const auto* tables = TolvaneConfig::ConfigHelper::tableConfig();
    const auto* row = tables ? tables->GetGeneralByGeneral_Type(TolvaneConfig::GeneralType::UIButton_Gray) : nullptr;
    if (!row) return std::nullopt;
    const engine::Sprite* sprite = LoadSpriteByAtlas(&row->sprite_Arg0);
    return sprite ? std::optional<engine::Sprite>(*sprite) : std::nullopt;
}

const engine::Sprite* AtlasMgr::GetSpriteByItemID(int itemID) {
    const auto* row = TolvaneConfig::ConfigTool::Instance().ItemTools.GetItemDefineByItemID(itemID);
    if (!row) {
        MyLog::LogError("No item " + std::to_string(itemID) + " for its sprite");
        return nullptr;
    }
    return LoadSpriteByAtlas(&row->icon);
}

const engine::Sprite* AtlasMgr::LoadSpriteByAtlas(const TolvaneConfig::AtlasStructure* atlasStructure) {
    if (!atlasStructure) {
        MyLog::LogError("AtlasStructure is null!!");
        return nullptr;
    }
    // Reports nothing itself; the find below tells whether it worked. A failed atlas isn't cached,
    // so each later request tries the load again.
    LoadAtlas(atlasStructure->AtlasPath);
    auto atlas = _atlasDic.find(atlasStructure->AtlasPath);
    if (atlas == _atlasDic.end()) {
        MyLog::LogError("图集不存在 AtlasPath: " + atlasStructure->AtlasPath + "    SpriteName: " +
                        atlasStructure->SpriteName + "    _atlasDic.Count " + std::to_string(_atlasDic.size()));
        return nullptr;
    }
    auto sprite = atlas->second.find(atlasStructure->SpriteName);
    // A name listed without a sprite is treated like a name that is absent.
    if (sprite == atlas->second.end() || !sprite->second) {
        MyLog::LogError("sprite 不存在 SpriteName: " + atlasStructure->SpriteName + "  +++  _atlasDic.Count " +
                        std::to_string(_atlasDic.size()));
        return nullptr;
    }
    // Map entries don't move when other atlases are added, so this address holds until this atlas
    // is erased.
    return &*sprite->second;
}

void AtlasMgr::LoadAtlas(const std::string& atlasPath) {
    if (_atlasDic.contains(atlasPath)) return;
    auto request = engine::AssetManager::Load(atlasPath, engine::AssetKind::Atlas);
    const engine::AtlasAsset* atlas = request && request->Succeeded() ? request->Atlas() : nullptr;
    if (!atlas) {
        MyLog::LogError("Atlas path error: " + atlasPath);
        // A failed request is given back here, as nothing keeps it. A null request has nothing to
        // release.
        if (request) engine::AssetManager::Release(request);
        return;
    }
    SpriteTable table;
    for (const auto& [name, entry] : atlas->sprites) table.emplace(name, entry.sprite);
    _atlasDic.emplace(atlasPath, std::move(table));
    // _atlasDic is public, so an atlas can be erased there while its request stays behind. That
    // older request is released before the new one takes its place.
    if (auto old = _requests.find(atlasPath); old != _requests.end()) engine::AssetManager::Release(old->second);
    _requests[atlasPath] = std::move(request);
}

// Does nothing for a path that was never loaded. The sprites go first, then the request that kept
// them loaded.
void AtlasMgr::DisposeAtlas(const std::string& atlasPath) {
    _atlasDic.erase(atlasPath);
    if (auto it = _requests.find(atlasPath); it != _requests.end()) {
        engine::AssetManager::Release(it->second);
        _requests.erase(it);
    }
}

}  // namespace Framework
