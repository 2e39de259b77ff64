// The sprite cache by whole atlases and the delayed release of a hidden window's picture.
#include <gtest/gtest.h>

#include "engine/assets/asset_manager.h"
#include "framework/media/atlas_mgr.h"
#include "framework/media/delay_unload_sprite.h"
#include "tests/framework/widget_fixture.h"

namespace {

using Framework::AtlasMgr;
using Framework::DelayUnloadSprite;
using TolvaneConfig::AtlasStructure;

constexpr const char* kMenu = "Assets/GameAssets/Atlas/Menu.json";

class PresentationTest : public widget_test::WidgetFixture {};

TEST_F(PresentationTest, TwoSpritesOfOneAtlasLoadTheAtlasOnce) {
    auto& atlases = AtlasMgr::Instance();
    const engine::Sprite* pvp = atlases.LoadSpriteByAtlas(AtlasStructure{kMenu, "icon_pvp"});
    const engine::Sprite* beauty = atlases.LoadSpriteByAtlas(AtlasStructure{kMenu, "icon_beauty"});
    ASSERT_NE(pvp, nullptr);
    ASSERT_NE(beauty, nullptr);
    EXPECT_EQ(pvp->ref.sprite, "icon_pvp");
    EXPECT_EQ(beauty->size, (engine::Vec2{200, 280}));
    EXPECT_EQ(engine::AssetManager::RefCount(kMenu, engine::AssetKind::Atlas), 1);
    EXPECT_EQ(atlases.CachedCount(), 1);

    // Dropped from the cache, the atlas is read again on the next request, still held once.
    atlases.DisposeAtlas(kMenu);
    EXPECT_FALSE(atlases.IsCached(kMenu));
    EXPECT_NE(atlases.LoadSpriteByAtlas(AtlasStructure{kMenu, "icon_pvp"}), nullptr);
    EXPECT_EQ(engine::AssetManager::RefCount(kMenu, engine::AssetKind::Atlas), 1);
}

TEST_F(PresentationTest, MissingReferencesAtlasesAndSpritesAreLoggedAndGiveNothing) {
    auto& atlases = AtlasMgr::Instance();
    EXPECT_NE(atlases.LoadSpriteByAtlas(AtlasStructure{kMenu, "icon_pvp"}), nullptr);
    EXPECT_EQ(atlases.LoadSpriteByAtlas(AtlasStructure{kMenu, "nope"}), nullptr);
    EXPECT_TRUE(Logged(engine::LogType::Error, "sprite 不存在 SpriteName: nope  +++  _atlasDic.Count 1"));

    EXPECT_EQ(atlases.LoadSpriteByAtlas(AtlasStructure{"Assets/GameAssets/Atlas/Gone.json", "x"}), nullptr);
    EXPECT_TRUE(Logged(engine::LogType::Error, "Atlas path error: Assets/GameAssets/Atlas/Gone.json"));
    EXPECT_TRUE(Logged(engine::LogType::Error,
                       "图集不存在 AtlasPath: Assets/GameAssets/Atlas/Gone.json    SpriteName: x    _atlasDic.Count 1"));

    EXPECT_EQ(atlases.LoadSpriteByAtlas(nullptr), nullptr);
    EXPECT_TRUE(Logged(engine::LogType::Error, "AtlasStructure is null!!"));
}

TEST_F(PresentationTest, DelayedUnloadRestartsOneTimerAndReleasesARequestOnce) {
    auto requests = std::make_shared<std::vector<engine::AssetRequestPtr>>();
    requests->push_back(engine::AssetManager::Load(kMenu, engine::AssetKind::Atlas));
    ASSERT_EQ(engine::AssetManager::RefCount(kMenu, engine::AssetKind::Atlas), 1);
    int runs = 0;
    auto release = DelayUnloadSprite::ReleaseOnce(requests);
    auto action = [&] { ++runs, release(); };

    auto timer = DelayUnloadSprite::UnloadSprite(nullptr, action);
    StepSeconds(3);
    // Hidden again 3 s later: the same timer starts its 5 s over.
    EXPECT_EQ(DelayUnloadSprite::UnloadSprite(timer, action), timer);
    StepSeconds(4);
    EXPECT_EQ(runs, 0);
    StepSeconds(1.5);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(engine::AssetManager::RefCount(kMenu, engine::AssetKind::Atlas), 0);

    // It goes on every 5 s while the window stays hidden; the release is not repeated.
    auto again = engine::AssetManager::Load(kMenu, engine::AssetKind::Atlas);
    StepSeconds(10);
    EXPECT_EQ(runs, 3);
    EXPECT_EQ(engine::AssetManager::RefCount(kMenu, engine::AssetKind::Atlas), 1);
    EXPECT_TRUE(requests->empty());

    // Shown again: the window pauses it.
    timer->Pause();
    StepSeconds(10);
    EXPECT_EQ(runs, 3);
}

}  // namespace
