// The business hub over the game's content, with three recording pages in place of the tab
// panels (written into the updated-content folder, so the window manager finds them by name):
// the tab of the data, the locks of the two buildings' tabs, the old panel's exit before the new
// one enters, the e-commerce building unlocking its tab, a bad value, and a screenshot.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "commerce/commerce_install.h"
#include "commerce/hub/ui_mano_view.h"
#include "engine/assets/text_asset.h"
#include "framework/event_center.h"
#include "framework/ui/ui_components.h"
#include "framework/ui/ui_manager.h"
#include "tests/support/headless_screen.h"
#include "tests/village/map_fixture.h"
#include "village/building_controller.h"
#include "village/building_model.h"

namespace Game::testing {
namespace {

std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

// A tab panel that records when it enters (with its data) and when it has closed.
template <const char* Name>
class RecordingPage : public Framework::UIBase {
public:
    static constexpr std::string_view kUIName = Name;
    std::string_view UIName() const override { return kUIName; }
    void Refresh() override {
        const bool* isShow = std::any_cast<bool>(&data);
        Journal().push_back(std::string(kUIName) + (isShow ? (*isShow ? " shown(true)" : " shown(false)") : " shown"));
    }
    void SetViewToControl() override {}
    void OnClosed() override {
        Journal().push_back(std::string(kUIName) + " closed");
        UIBase::OnClosed();
    }
};
constexpr char kECom[] = "UIECom";
constexpr char kBeauty[] = "UIBeautyStageView";
constexpr char kMerchants[] = "UIMerchantsView";
using EComPage = RecordingPage<kECom>;
using BeautyPage = RecordingPage<kBeauty>;
using MerchantsPage = RecordingPage<kMerchants>;

// The e-commerce and merchants buildings only need to exist for the hub.
class PlainBuilding : public BuildingModel {
public:
    bool BuildingUpgrade() override { return false; }
    bool GoldIsViewUpgradeBtn(bool) override { return false; }
    bool GDPIsViewUpgradeBtn(bool) override { return false; }
    void SetModelToControl() override {}
};

class HubTest : public VillageMapTest {
protected:
    void SetUp() override {
        VillageMapTest::SetUp();
        Journal().clear();
        InstallCommerce();
        Framework::RegisterWindow<EComPage>();
        Framework::RegisterWindow<BeautyPage>();
        Framework::RegisterWindow<MerchantsPage>();
        AddPagesToTheWindowList();
        StartVillage();
    }

    // The game's window list plus the three pages, as an updated copy of the content.
    void AddPagesToTheWindowList() {
        const auto bundles = DataDir() / "Bundles" / "Assets";
        auto list = nlohmann::json::parse(*engine::assets::LoadText(Framework::UIManager::kUIConfigPath));
        for (const char* page : {kECom, kBeauty, kMerchants}) {
            list[page] = std::string("Assets/Test/") + page + ".json";
            nlohmann::json tmpl = {{"name", page},
                                   {"rect", {{"stretch", true}}},
                                   {"components", {{{"type", page}, {"uiBaseType", "NonFixed"}}}}};
            std::filesystem::create_directories(bundles / "Test");
            std::ofstream(bundles / "Test" / (std::string(page) + ".json")) << tmpl.dump();
        }
        std::filesystem::create_directories(bundles / "GameAssets" / "UIConfig");
        std::ofstream(bundles / "GameAssets" / "UIConfig" / "UIConfig.json") << list.dump();
        Framework::UIManager::Instance().InitUIPrefabPath();
    }

    static UIManoView* Open(std::any data) {
        Framework::UIManager::Instance().ShowUIForms<UIManoView>(std::move(data));
        StepFrames(3);
        return Framework::UIManager::Instance().FindLoaded<UIManoView>();
    }
    static std::vector<std::string> TakeJournal() { return std::exchange(Journal(), {}); }
    static void BuildBoth() {
        BuildingController::Instance().eComBuildingModel = std::make_unique<PlainBuilding>();
        BuildingController::Instance().merchantBuildingModel = std::make_unique<PlainBuilding>();
    }
};

using Strings = std::vector<std::string>;

TEST_F(HubTest, EachWayInOpensItsTabAndTheBuildingsTabsWaitForTheirBuildings) {
    UIManoView* hub = Open({});
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(TakeJournal(), Strings{"UIBeautyStageView shown"});
    EXPECT_FALSE(hub->beautyBtn->interactable());  // the current tab
    EXPECT_FALSE(hub->econBtn->IsClickable());
    EXPECT_FALSE(hub->merchantBtn->IsClickable());

    BuildBoth();
    struct Case {
        ManoType data;
        Strings journal;
    } cases[] = {
        {ManoType::ecomBuild, {"UIBeautyStageView closed", "UIECom shown(true)"}},
        {ManoType::merchantBuild, {"UIECom closed", "UIMerchantsView shown"}},
        {ManoType::merchantBuild, {"UIMerchantsView shown"}},  // the current tab again: refreshed
        {ManoType::beautyBuild, {"UIMerchantsView closed", "UIBeautyStageView shown"}},
    };
    for (const auto& c : cases) {
        Open(c.data);
        EXPECT_EQ(TakeJournal(), c.journal) << static_cast<int>(c.data);
        EXPECT_EQ(hub->curUIBaseState, c.data);
        EXPECT_TRUE(hub->econBtn->IsClickable() || c.data == ManoType::ecomBuild);
    }
    EXPECT_EQ(hub->cacheUIBase->UIName(), "UIBeautyStageView");
    EXPECT_EQ(hub->cacheUIBase->node()->parent(), hub->parent);
}

TEST_F(HubTest, TheTabButtonsSwitchAfterTheOldPanelHasClosed) {
    BuildBoth();
    UIManoView* hub = Open(ManoType::ecomBuild);
    ASSERT_NE(hub, nullptr);
    TakeJournal();
    Click(hub->merchantBtn);
    StepFrames(3);
    EXPECT_EQ(TakeJournal(), (Strings{"UIECom closed", "UIMerchantsView shown"}));
    EXPECT_FALSE(hub->merchantBtn->interactable());
    EXPECT_TRUE(hub->econBtn->interactable());
    // The e-commerce tab asks its panel for the market description.
    Click(hub->econBtn);
    StepFrames(3);
    EXPECT_EQ(TakeJournal(), (Strings{"UIMerchantsView closed", "UIECom shown(true)"}));
}

TEST_F(HubTest, BuildingTheECommerceBuildingUnlocksItsTabAndReopensTheLastTab) {
    UIManoView* hub = Open(ManoType::merchantBuild);
    ASSERT_NE(hub, nullptr);
    EXPECT_FALSE(hub->econBtn->IsClickable());
    TakeJournal();
    BuildingController::Instance().eComBuildingModel = std::make_unique<PlainBuilding>();
    Framework::EventCenter::Broadcast(Framework::EventMsgType::EcomBuilding);
    StepFrames(3);
    EXPECT_TRUE(hub->econBtn->IsClickable());
    EXPECT_FALSE(hub->merchantBtn->IsClickable());
    EXPECT_EQ(TakeJournal(), Strings{"UIMerchantsView shown"});
}

TEST_F(HubTest, AnUnknownTabIsAnErrorAndOpensNothing) {
    UIManoView* hub = Open(7);
    ASSERT_NE(hub, nullptr);
    EXPECT_TRUE(Logged(engine::LogType::Error, "未找到该类型的UI:7"));
    EXPECT_EQ(TakeJournal(), Strings{});
    EXPECT_EQ(hub->cacheUIBase, nullptr);
}

using Pixels = test_support::PngPicture;

TEST_F(HubTest, TheHubOnItsBeautyTab) {
    test_support::HeadlessScreen screen(DataDir());
    ASSERT_TRUE(screen.Ready());
    ASSERT_NE(Open(ManoType::beautyBuild), nullptr);
    const test_support::Screenshot taken = screen.Shoot("hub");
    const Pixels& shot = taken.Picture();
    ASSERT_TRUE(shot.Loaded());
    ASSERT_EQ(shot.W(), 720);
    auto near = [](engine::Color c, engine::Color want) {
        return std::abs(c.r - want.r) < 24 && std::abs(c.g - want.g) < 24 && std::abs(c.b - want.b) < 24;
    };
    // The background's purple top and pink bottom (a JPEG: colours are near, not exact).
    EXPECT_TRUE(near(shot.At(20, 300), {0x5B + 10, 0x3A + 5, 0x8C + 8, 255}));
    EXPECT_TRUE(near(shot.At(20, 1270), {0xD4, 0x6A, 0x9A, 255}));
    // The three tabs 150 below the top: each keeps the colour of its own button.
    const int y = 150 + 45, cx = shot.W() / 2;
    for (int x : {cx - 300, cx - 80, cx + 140}) EXPECT_FALSE(near(shot.At(x, y), shot.At(20, y))) << x;
}

TEST_F(HubTest, TheShownTabIsDrawnBrightTheOthersDimmedAndThePagesBeginUnderTheTabs) {
    test_support::HeadlessScreen screen(DataDir());
    ASSERT_TRUE(screen.Ready());
    BuildBoth();
    UIManoView* hub = Open(ManoType::beautyBuild);
    ASSERT_NE(hub, nullptr);
    StepFrames(3);
    const test_support::Screenshot onBeauty = screen.Shoot("hub-beauty");
    Open(ManoType::ecomBuild);
    StepFrames(3);
    const test_support::Screenshot onECom = screen.Shoot("hub-ecom");
    ASSERT_TRUE(onBeauty.Loaded() && onECom.Loaded());
    auto luma = [](engine::Color c) { return c.r * 3 + c.g * 6 + c.b; };
    // A spot of each tab's face beside its label, 150 + 45 below the top.
    const int y = 195, econX = 360 - 220 - 70, beautyX = 360 - 70;
    auto at = [&](const test_support::Screenshot& s, int x) { return luma(s.Picture().At(x, y)); };
    EXPECT_GT(at(onBeauty, beautyX), at(onECom, beautyX) * 5 / 4);
    EXPECT_GT(at(onECom, econX), at(onBeauty, econX) * 5 / 4);
    // The pages' area begins below the tabs' bottom edge.
    const float tabsBottom = hub->econBtn->node()->rect().GetWorldCorners()[0].y;
    const float pagesTop = hub->parent->rect().GetWorldCorners()[2].y;
    EXPECT_LE(pagesTop, tabsBottom);
}

}  // namespace
}  // namespace Game::testing
