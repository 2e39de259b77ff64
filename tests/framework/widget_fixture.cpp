/*
 * Runs each widget test on the game's own content with the wallet and the sound player replaced by
 * recorders. SetUp switches the shared content root, loads the config tables from it and installs
 * the hooks; TearDown drops the tables and puts the old root back. A test that needs windows calls
 * InitManager after that, and one that needs fly targets calls MakeTopBar.
 */
#include "tests/framework/widget_fixture.h"

#include "config/config_helper.h"
#include "config/config_tool.h"
#include "engine/core/paths.h"
#include "engine/ui/canvas.h"
#include "framework/media/fx_manager.h"
#include "framework/ui/feature_hooks.h"
#include "framework/ui/ui_hooks.h"

namespace widget_test {

void WidgetFixture::SetUp() {
    HeadlessTest::SetUp();
    savedRoot_ = engine::Paths::ContentRoot();
    engine::Paths::SetContentRoot(VILLAGE_CONTENT_DIR);
    TolvaneConfig::ConfigHelper::Reset();
    TolvaneConfig::ConfigTool::Reset();
    // Init comes after the root change and both resets, so the tables are read afresh from the
    // game's content. If it fails, the assertion leaves SetUp before the recording hooks are
    // installed.
    ASSERT_TRUE(TolvaneConfig::ConfigHelper::Init()) << TolvaneConfig::ConfigHelper::error();
    Framework::UIHooks::Get().playShortSound = [this](const std::string& name) { sounds.push_back(name); };
    Framework::FeatureHooks::Get().addItems = [this](const std::vector<TolvaneConfig::RewardItem>& items) {
        grants.push_back(items);
    };
}

void WidgetFixture::TearDown() {
    TolvaneConfig::ConfigHelper::Reset();
    TolvaneConfig::ConfigTool::Reset();
    engine::Paths::SetContentRoot(savedRoot_);
    HeadlessTest::TearDown();
}

void WidgetFixture::InitManager() {
    ui().Init();
    StepFrames(1);
    // Sounds played while the manager opens are dropped, so a test counts just its own.
    sounds.clear();
}

void WidgetFixture::MakeTopBar() {
    engine::Node* bar = engine::Node::Create("UITopInfoView");
    bar->AddComponent<engine::Canvas>();
    auto icon = [bar](const char* name, float x) {
        engine::Node* n = engine::Node::Create(name, bar);
        n->rect().anchoredPosition = {x, 560};
        engine::Node::Create("target", n);
        return n;
    };
    goldIcon = icon("goldImage", -200);
    diamondIcon = icon("diamondImage", 0);
    gdpIcon = icon("gdpImage", 200);
    luckDrawBtn = engine::Node::Create("luckDrawBtn", bar);
    luckDrawBtn->rect().anchoredPosition = {300, 400};
    // The lambda reads the members when it is called, so a test may swap an icon later and the
    // effects aim at the new one.
    Framework::FeatureHooks::Get().topBarTargets = [this] {
        return Framework::FeatureHooks::TopBarTargets{goldIcon, diamondIcon, gdpIcon, luckDrawBtn};
    };
    // A fatal assertion here returns from MakeTopBar alone; the calling test goes on.
    ASSERT_NE(Framework::FXManager::Instance(), nullptr);
    Framework::FXManager::Instance()->Init();
    ASSERT_NE(Framework::FXManager::Instance()->ResEfx, nullptr);
}

}  // namespace widget_test
