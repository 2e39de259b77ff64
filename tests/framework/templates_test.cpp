// Every window of UIConfig.json loads from its template, is the class it is listed under, and
// finds every member it binds with the right component; the UI root template has all its parts.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/features.h"
#include "engine/assets/asset_manager.h"
#include "engine/core/node.h"
#include "engine/core/paths.h"
#include "engine/templates/template.h"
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

class TemplatesTest : public test_support::HeadlessTest {};

TEST_F(TemplatesTest, EveryWindowOfTheGameLoadsWithItsMembers) {
    struct RestoreRoot {
        std::string saved = engine::Paths::ContentRoot();
        ~RestoreRoot() { engine::Paths::SetContentRoot(saved); }
    } restore;
    engine::Paths::SetContentRoot(VILLAGE_CONTENT_DIR);
    Game::InstallAllFeatures();  // the game's own list registers every window class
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
