#pragma once
// Every sprite the tables name (an atlas path and a sprite name), through a cache of whole
// atlases: the first sprite asked of an atlas loads all of its sprites, every later one is a
// lookup. Atlases load from the content in every mode and stay until DisposeAtlas.
//
//   if (const engine::Sprite* icon = AtlasMgr::Instance().LoadSpriteByAtlas(&item->icon)) ...
#include <map>
#include <optional>
#include <string>

#include "config/records_shared.h"
#include "engine/assets/asset_manager.h"
#include "engine/render/sprite.h"
#include "framework/singleton.h"

namespace Framework {

class AtlasMgr : public Singleton<AtlasMgr> {
public:
    // Sprite name to sprite; an entry without a sprite stands for a part of the atlas that is not
    // one.
    using SpriteTable = std::map<std::string, std::optional<engine::Sprite>>;

    // Once at start-up; from then on paused buttons get their gray sprite (MyButton).
    void Init();
    // The General row UIButton_Gray's sprite, none when the tables or the atlas lack it.
    std::optional<engine::Sprite> GrayButtonSprite();
    // The sprite, or nullptr (logged) when the atlas or the sprite does not exist. The sprite
    // stays valid until its atlas is disposed.
    const engine::Sprite* LoadSpriteByAtlas(const TolvaneConfig::AtlasStructure* atlasStructure);
    // The icon of an Item row (its `icon` through LoadSpriteByAtlas); nullptr, logged, for an id
    // the Item table does not have.
    const engine::Sprite* GetSpriteByItemID(int itemID);
    void LoadAtlas(const std::string& atlasPath);
    // Drops the atlas from the cache; its sprites load again on the next request.
    void DisposeAtlas(const std::string& atlasPath);

    std::map<std::string, SpriteTable> _atlasDic;

private:
    friend class Singleton<AtlasMgr>;
    AtlasMgr() = default;
    ~AtlasMgr() = default;

    std::map<std::string, engine::AssetRequestPtr> _requests;  // holds each cached atlas loaded
};

}  // namespace Framework
