// Every window of UIConfig.json loads from its template, is the class it is listed under, and
// finds every member it binds with the right component; the UI root template has all its parts.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/features.h"
#include "engine/assets/asset_manager.h"
#include "engine/assets/atlas.h"
#include "engine/core/node.h"
#include "engine/core/paths.h"
#include "engine/media/particle_system.h"
#include "engine/templates/template.h"
#include "engine/ui/skeleton_graphic.h"
#include "framework/media/particle_tools.h"
#include "talk/ui_talk_view.h"
#include "tests/framework/ui_fixture.h"

namespace {

using namespace ui_test;

std::vector<std::string> TemplateFaults(const std::string& name, const std::string& path) {
    std::vector<std::string> faults;
    if (!engine::ComponentTypes::Has(name)) faults.push_back(name + ": no window class of that name");
    engine::Node* made = engine::AssetManager::Instantiate(path, nullptr);
    if (!made) {
        faults.push_back(name + ": template " + path + " does not load");
        return faults;
    }
    auto* window = made->GetComponent<Framework::UIBase>();
    if (!window)
        faults.push_back(name + ": no window component on the template's root");
    else if (window->UIName() != name)
        faults.push_back(name + ": the template holds " + std::string(window->UIName()));
    else
        for (auto& m : window->MissingMembers()) faults.push_back(m);
    engine::Node::DestroyImmediate(made);
    return faults;
}

// The game's own content, with every window class and component the game registers.
class TemplatesTest : public test_support::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        engine::Paths::SetContentRoot(VILLAGE_CONTENT_DIR);
        Game::InstallAllFeatures();
    }
    void TearDown() override {
        HeadlessTest::TearDown();
        engine::Paths::SetContentRoot(savedRoot_);
    }

private:
    std::string savedRoot_ = engine::Paths::ContentRoot();
};

TEST_F(TemplatesTest, EveryWindowOfTheGameLoadsWithItsMembers) {
    auto req = engine::AssetManager::Load(Framework::UIManager::kUIConfigPath, engine::AssetKind::Text);
    ASSERT_TRUE(req->Succeeded());
    auto map = nlohmann::json::parse(*req->Text());
    ASSERT_TRUE(map.is_object());
    std::vector<std::string> faults;
    for (auto& [name, path] : map.items()) {
        ASSERT_TRUE(path.is_string()) << name;
        auto more = TemplateFaults(name, path.get<std::string>());
        faults.insert(faults.end(), more.begin(), more.end());
    }
    EXPECT_EQ(faults, std::vector<std::string>{});
    // A link to a node the template lacks (a button's graphic, a slider's fill) is logged as it loads.
    std::vector<std::string> brokenLinks;
    for (const auto& line : Messages(engine::LogType::Error))
        if (line.find("Template ") != std::string::npos && line.find(": no node ") != std::string::npos)
            brokenLinks.push_back(line);
    EXPECT_EQ(brokenLinks, std::vector<std::string>{});

    engine::Node* canvas = engine::AssetManager::InstantiateResource(Framework::UIRoot::kResourcePath, nullptr);
    ASSERT_NE(canvas, nullptr);
    auto* root = canvas->GetComponent<Framework::UIRoot>();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->MissingMembers(), std::vector<std::string>{});
    EXPECT_NE(root->popMaskAnimator, nullptr);
}

// The effects the windows play by showing them emit pictures that fly and fade: the committee's
// fireworks, a burst, the contest's glows and cheer hearts, the marks of a chosen policy, shop item or beauty.
TEST_F(TemplatesTest, TheEffectsPlayedByShowingThemEmitTheirPictures) {
    const struct Case {
        const char* templatePath;
        const char* effect;
    } cases[] = {
        {"Assets/GameAssets/UI/UIShowRewardsView.json", "Panel/effectsRoot/committeeEffect"},
        {"Assets/GameAssets/UI/UITopInfoView.json", "boom"},
        {"Assets/GameAssets/UI/UITopInfoView.json", "plotsInfoObj/effect"},
        {"Assets/GameAssets/UI/UIIslandDevelopmentView.json", "UnlockScene/Effect"},
        {"Assets/GameAssets/UI/UIBeautyContestView.json", "glowAds"},
        {"Assets/GameAssets/UI/UIBeautyContestView.json", "glowGift"},
        {"Assets/GameAssets/UI/UIBeautyContestView.json", "heart"},
        {"Assets/GameAssets/UI/UIPolicyView.json", "Panel/policyItems/policyItem1/selectedEfx"},
        {"Assets/GameAssets/UI/UISecretShopView.json",
         "Panel/unlcokScene/loopListView/Content/ShopItemNode/cell0/selectedEfx"},
        {"Assets/GameAssets/UI/Cells/UIBeautyCharacter.json", "particles"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.templatePath) + " " + c.effect);
        engine::Node* made = engine::AssetManager::Instantiate(c.templatePath, nullptr);
        ASSERT_NE(made, nullptr);
        ASSERT_NE(made->Find(c.effect), nullptr);
        // A copy shown on its own, away from its window's logic, which shows and hides it.
        engine::Node* effect = engine::Node::Instantiate(*made->Find(c.effect), nullptr);
        engine::Node::DestroyImmediate(made);
        engine::Node* sparkles = effect->FindChild("sparkles");
        ASSERT_NE(sparkles, nullptr);
        auto* system = sparkles->GetComponent<engine::ParticleSystem>();
        ASSERT_NE(system, nullptr);
        EXPECT_NE(sparkles->GetComponent<engine::ParticleGraphic>(), nullptr);
        effect->SetActive(true);
        StepSeconds(0.2);
        EXPECT_TRUE(system->IsPlaying());
        EXPECT_FALSE(system->Particles().empty());
        const engine::SpriteRef& picture = system->emission.picture;
        auto sprite = engine::Atlases::GetSprite(picture.atlas, picture.sprite);
        EXPECT_TRUE(sprite && sprite->hasPicture) << picture.atlas << " " << picture.sprite;
        engine::Node::DestroyImmediate(effect);
    }
}

// The challenge's unlock effect plays its particles in turn, as its template lists them: its glow
// as it sets off, its burst as it lands 0.6 s later.
TEST_F(TemplatesTest, TheChallengeEffectPlaysItsGlowThenItsBurst) {
    engine::Node* effect = engine::AssetManager::Instantiate("Assets/GameAssets/Prefab/FX/Challenge.json", nullptr);
    ASSERT_NE(effect, nullptr);
    auto* tools = effect->GetComponent<Framework::ParticleTools>();
    ASSERT_NE(tools, nullptr);
    ASSERT_EQ(tools->particleSturs.size(), 2u);
    auto* glow = effect->Find("glow")->GetComponent<engine::ParticleSystem>();
    auto* burst = effect->Find("burst")->GetComponent<engine::ParticleSystem>();
    EXPECT_EQ(tools->particleSturs[0].particle.Get(), glow);
    EXPECT_EQ(tools->particleSturs[1].particle.Get(), burst);
    StepSeconds(0.3);
    EXPECT_TRUE(glow->IsPlaying());
    EXPECT_FALSE(glow->Particles().empty());
    EXPECT_EQ(burst->PlayCount(), 0);
    StepSeconds(0.4);
    EXPECT_EQ(burst->PlayCount(), 1);
    EXPECT_FALSE(burst->Particles().empty());
    engine::Node::DestroyImmediate(effect);
}

class BrokenTemplateTest : public UiFixture {};

TEST_F(BrokenTemplateTest, TheCheckNamesMissingMembersAndWrongComponents) {
    EXPECT_EQ(TemplateFaults("TestShotView", "Assets/Test/TestShotView.json"), std::vector<std::string>{});
    EXPECT_EQ(TemplateFaults("TestShotView", "Assets/Test/BrokenShotView.json"),
              (std::vector<std::string>{"TestShotView.titleText: no such node", "TestShotView.iconImage: no such node",
                                        "TestShotView.closeBtn: wrong component"}));
    EXPECT_EQ(TemplateFaults("TestNormal", "Assets/Test/TestFixed.json"),
              (std::vector<std::string>{"TestNormal: the template holds TestFixed"}));
    EXPECT_EQ(TemplateFaults("Nobody", "Assets/Test/Plain.json"),
              (std::vector<std::string>{"Nobody: no window class of that name",
                                        "Nobody: no window component on the template's root"}));
}

}  // namespace
