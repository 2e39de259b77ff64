#pragma once
// The sprite cache behind every sprite the tables name: the first request for a sprite of an
// atlas loads the whole atlas, with all its sprites, and keeps it; every later sprite of that
// atlas is a table lookup. Atlases load the same way whether the content comes from the built-in
// folder or from an update.
//
//   const engine::Sprite* icon = AtlasMgr::Instance().LoadSpriteByAtlas(&row.icon);
//   if (icon) image->sprite = *icon;
#include <map>
#include <string>
#include <string_view>

#include "config/records_shared.h"
#include "engine/assets/asset_manager.h"
#include "engine/ui/sprite.h"
#include "framework/singleton.h"

namespace Framework {

class AtlasMgr : public Singleton<AtlasMgr> {
public:
    void Init();
    // The sprite, or nothing (logged) when the reference, the atlas or the sprite is missing.
    const engine::Sprite* LoadSpriteByAtlas(const TolvaneConfig::AtlasStructure* atlasStructure);
    const engine::Sprite* LoadSpriteByAtlas(const TolvaneConfig::AtlasStructure& atlasStructure) {
        return LoadSpriteByAtlas(&atlasStructure);
    }
    // Loads an atlas into the cache unless it is there.
    void LoadAtlas(const std::string& atlasPath);
    // Drops the atlas's sprites from the cache; the next request reads them again.
    void DisposeAtlas(const std::string& atlasPath);

    bool IsCached(std::string_view atlasPath) const { return _atlasDic.find(atlasPath) != _atlasDic.end(); }
    int CachedCount() const { return static_cast<int>(_atlasDic.size()); }

private:
    friend class Singleton<AtlasMgr>;
    AtlasMgr() = default;

    std::map<std::string, std::map<std::string, engine::Sprite>, std::less<>> _atlasDic;
    // The loaded atlas files, held for the run like the bundles they come from.
    std::map<std::string, engine::AssetRequestPtr, std::less<>> _bundles;
};

}  // namespace Framework
