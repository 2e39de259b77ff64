// The live's preparation window over the e-commerce building, the supervisors and the in-process
// game server: the anchor switched in the roster (its texts, the strategy put back to the default,
// the upload stored by the server), the example rates drawn afresh at every opening, a skin change
// of another supervisor leaving the window alone, and the window drawn by the software renderer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>

#include "commerce/ecom/market_des_controller.h"
#include "commerce/ecom/ui_ecom.h"
#include "commerce/ecom/ui_market_des.h"
#include "commerce/hub/ui_mano_view.h"
#include "commerce/live/live_controller.h"
#include "commerce/live/ui_live.h"
#include "commerce/live/ui_live_preparation.h"
#include "config/config_helper.h"
#include "engine/render/null_platform.h"
#include "engine/sdl/sdl_renderer.h"
#include "engine/ui/skeleton_graphic.h"
#include "engine/ui/ui_host.h"
#include "framework/event_center.h"
#include "framework/float_tools.h"
#include "framework/system_control.h"
#include "framework/ui/ui_hooks.h"
#include "framework/ui/ui_manager.h"
#include "player/menu_controller.h"
#include "player/net/get_device_info.h"
#include "player/player_system.h"
#include "player/player_windows.h"
#include "player/ui_menu.h"
#include "server/database.h"
#include "supervisors/supervisor_controller.h"
#include "supervisors/supervisors_install.h"
#include "supervisors/ui/ui_skin_view.h"
#include "supervisors/ui/ui_spvsr_character.h"
#include "supervisors/ui/ui_supervisor_view.h"
#include "tests/commerce/ecom_fixture.h"
#include "tests/support/headless_screen.h"
#include "tests/support/on_screen.h"
#include "tests/support/png_picture.h"

namespace Game::testing {
namespace {

constexpr int kFirst = 1, kOther = 3;

class LivePreparationTest : public EComTest {
protected:
    void SetUp() override {
        EComTest::SetUp();
        InstallSupervisors();
        SupervisorController::Instance().Init();
        // Two owned supervisors; the first is the anchor of a fresh save.
        Own(kFirst, 1, 2, 10, 0.05f);
        Own(kOther, 3, 4, 8, 0.2f);
        auto& stock = Framework::SystemControl::Get<PlayerSystem>()->Player().SpecialtyItemDic;
        stock[11015] = Specialty(11015, 3);
        savedSound_ = Framework::UIHooks::Get().playShortSound.function();
        Framework::UIHooks::Get().playShortSound = [this](const std::string& name) { sounds_.push_back(name); };
    }
    void TearDown() override {
        Framework::UIHooks::Get().playShortSound = savedSound_;
        EComTest::TearDown();
    }
    static Supervisor& Own(int id, int level, int pieces, int piecesMax, float risk) {
        Supervisor& s = *SupervisorController::Instance().supervisorModel->GetSupervisorByID(id);
        s.Level = level;
        s.PieceNum = pieces;
        s.PieceMax = piecesMax;
        s.eComRisk = risk;
        return s;
    }
    static LiveController& Control() { return LiveController::Instance(); }
    UILivePreparation* Open() {
        Control().OpenPreparation();
        StepFrames(2);
        return Control().uiLivePreparation.Get();
    }
    static int StrategyId(RiskType type) {
        const auto* row =
            TolvaneConfig::ConfigHelper::tableConfig()->GetGeneralByGeneral_Type(TolvaneConfig::GeneralType::Live);
        return row->intList_Arg0[static_cast<std::size_t>(type)];
    }
    static UIRisk& Risk(UILivePreparation* w, RiskType type) { return *w->uiRisksList[static_cast<std::size_t>(type)]; }
    static void Toggle(UIRisk& risk) {
        engine::PointerEventData e;
        risk.riskToggle->OnPointerClick(e);
    }
    // Which toggles are on, High first ("010": the medium one).
    static std::string OnPattern(UILivePreparation* w) {
        std::string on;
        for (UIRisk* r : w->uiRisksList) on += r->riskToggle->isOn() ? '1' : '0';
        return on;
    }
    static std::string Only(RiskType type) {
        std::string on = "000";
        on[static_cast<std::size_t>(type)] = '1';
        return on;
    }
    // The anchor the server keeps for this device; -2 when it has none.
    int StoredAnchor() {
        auto rows = Server().Service().Query(
            "SELECT l.avatar_id FROM live_anchors l JOIN accounts a ON a.user_id = l.user_id WHERE a.device_id = ?1",
            {GetDeviceInfo::UUID()});
        return rows.empty() ? -2 : static_cast<int>(GameServer::AsInt(rows[0].at(0)));
    }

    std::vector<std::string> sounds_;
    std::function<void(const std::string&)> savedSound_;
};

TEST_F(LivePreparationTest, SwitchingTheAnchorInTheRosterRefillsTheWindowAndTheServerKeepsIt) {
    auto* w = Open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->spvsrName->text, Control().GetSupervisor()->Name);
    EXPECT_EQ(w->level->text, "1");
    EXPECT_EQ(w->numProgress->text, "2/10");
    EXPECT_FLOAT_EQ(w->picProgress->fillAmount(), 0.2f);
    EXPECT_EQ(w->riskTxt->text, "5%");
    const RiskType standard = w->normalChooseRiskType;
    ASSERT_NE(standard, RiskType::Low);
    EXPECT_EQ(OnPattern(w), Only(standard));
    EXPECT_EQ(Control().liveModel->curRiskId, StrategyId(standard));
    const engine::Image* firstFigure = w->Figure();
    ASSERT_NE(firstFigure, nullptr);
    const engine::Sprite firstPicture = firstFigure->sprite;

    // The player picks the low strategy: a click sound and the strategy chosen.
    Toggle(Risk(w, RiskType::Low));
    EXPECT_EQ(OnPattern(w), "001");
    EXPECT_EQ(Control().liveModel->curRiskId, StrategyId(RiskType::Low));
    EXPECT_EQ(sounds_.back(), "ui_btn");

    // The roster for the anchor: the current one is on air, the other can take over.
    Tap(w->changeBtn);
    StepFrames(3);
    auto* roster = Framework::UIManager::Instance().FindLoaded<UISupervisorView>();
    ASSERT_TRUE(roster && roster->node()->ActiveInHierarchy());
    EXPECT_EQ(roster->idType, IdentityType::Anchor);
    EXPECT_EQ(roster->isOnID, kFirst);
    UISpvsrCharacter* card = roster->GetUISpvsrCharacterByID(kOther);
    ASSERT_NE(card, nullptr);
    Tap(card->multiFuncBtn);
    StepFrames(3);
    EXPECT_FALSE(roster->node()->ActiveInHierarchy());

    EXPECT_EQ(Control().liveModel->supervisorId, kOther);
    EXPECT_EQ(w->spvsrName->text, SupervisorController::Instance().GetSupervisor(kOther)->Name);
    EXPECT_EQ(w->level->text, "3");
    EXPECT_EQ(w->numProgress->text, "4/8");
    EXPECT_FLOAT_EQ(w->picProgress->fillAmount(), 0.5f);
    EXPECT_EQ(w->riskTxt->text, "20%");
    for (UIRisk* r : w->uiRisksList) EXPECT_EQ(r->reduceValueTxt->text, "+20%");
    ASSERT_NE(w->Figure(), nullptr);
    EXPECT_NE(w->Figure()->sprite, firstPicture);
    EXPECT_EQ(OnPattern(w), Only(standard));  // back to the default strategy
    EXPECT_EQ(Control().liveModel->curRiskId, StrategyId(standard));
    EXPECT_TRUE(RunUntil([&] { return StoredAnchor() == kOther; })) << StoredAnchor();
}

TEST_F(LivePreparationTest, EachOpeningDrawsNewExampleRatesAndStartsFromTheDefault) {
    auto* w = Open();
    ASSERT_NE(w, nullptr);
    const RiskType standard = w->normalChooseRiskType;
    ASSERT_NE(standard, RiskType::Low);
    const auto* medium = Control().GetRiskTemplateById(StrategyId(RiskType::Medium));
    ASSERT_NE(medium, nullptr);
    UIRisk& risk = Risk(w, RiskType::Medium);
    EXPECT_EQ(risk.riskDesTxt->text, medium->Des);
    EXPECT_EQ(risk.liftIncomeTxt->text, Framework::FloatTools::StandardizedPercentValue(medium->IncreaseRevenue));
    const std::string first = risk.riskDegreeTxt->text;
    Toggle(Risk(w, RiskType::Low));
    Tap(w->closeBtn);
    StepFrames(3);
    EXPECT_EQ(OnPattern(w), "000");  // all off once closed

    w = Open();
    ASSERT_NE(w, nullptr);
    const std::string second = Risk(w, RiskType::Medium).riskDegreeTxt->text;
    EXPECT_NE(first, second);
    for (const std::string& shown : {first, second}) {
        const int percent = std::atoi(shown.c_str());
        EXPECT_GE(percent, static_cast<int>(medium->RiskDegree.Min * 100 + 0.5f)) << shown;
        EXPECT_LE(percent, static_cast<int>(medium->RiskDegree.Max * 100 + 0.5f)) << shown;
    }
    EXPECT_EQ(OnPattern(w), Only(standard));
    EXPECT_EQ(Control().liveModel->curRiskId, StrategyId(standard));
}

TEST_F(LivePreparationTest, OnlyTheAnchorsSkinChangeRedressesTheFigure) {
    auto* w = Open();
    ASSERT_NE(w, nullptr);
    Toggle(Risk(w, RiskType::Low));
    const engine::Sprite before = w->Figure()->sprite;
    constexpr int kSwimsuit = 102;  // the first supervisor's
    const engine::Sprite* swimsuit = SkinPicture(*Control().GetSupervisor(), kSwimsuit);
    ASSERT_NE(swimsuit, nullptr);
    ASSERT_NE(*swimsuit, before);

    SupervisorController::Instance().GetSupervisor(kOther)->CurSkinId = 302;
    Framework::EventCenter::Broadcast(Framework::EventMsgType::SpvsrSkinChanged, kOther);
    EXPECT_EQ(w->Figure()->sprite, before);
    EXPECT_EQ(OnPattern(w), "001");  // nothing refilled: the player's strategy stays
    EXPECT_EQ(Control().liveModel->curRiskId, StrategyId(RiskType::Low));

    Control().GetSupervisor()->CurSkinId = kSwimsuit;
    Framework::EventCenter::Broadcast(Framework::EventMsgType::SpvsrSkinChanged, kFirst);
    EXPECT_EQ(w->Figure()->sprite, *swimsuit);
    EXPECT_EQ(OnPattern(w), "001");

    // The live shows the anchor as dressed, and again after the anchor changes back.
    Tap(w->startLiveBtn);
    ASSERT_TRUE(RunUntil([] { return Control().uiLive.Get() != nullptr; }));
    StepFrames(2);
    UILive* live = Control().uiLive.Get();
    ASSERT_NE(live, nullptr);
    // The anchor is the supervisor's figure: the worn skin's clothes, the supervisor's face.
    const auto torso = [live] { return live->skeletonGraphic->skin().attachments.at("torso"); };
    EXPECT_EQ(torso(), "torso_swim");
    auto* figure = live->spineRoot->GetComponent<engine::SkeletonGraphic>();
    ASSERT_NE(figure, nullptr);
    ASSERT_TRUE(figure->pictures.count("head"));
    EXPECT_TRUE(figure->pictures.at("head").hasPicture);
    Control().GetSupervisor()->CurSkinId = 101;  // the default
    Framework::EventCenter::Broadcast(Framework::EventMsgType::SpvsrSkinChanged, kFirst);
    EXPECT_EQ(torso(), "torso");
}

// The live button at the foot of the hub's e-commerce tab stands clear of the bottom menu: a
// finger on it opens the preparation (it lay under the menu bar, where only the guide reached it).
TEST_F(LivePreparationTest, AFingerOnTheHubsLiveButtonAboveTheMenuOpensThePreparation) {
    test_support::HeadlessScreen screen(DataDir());
    ASSERT_TRUE(screen.Ready());
    auto& ui = Framework::UIManager::Instance();
    RegisterPlayerWindows();
    MenuController::Instance().Init();
    ui.ShowUIForms<UIMenu>();
    StepFrames(2);
    UIMenu* menu = ui.FindLoaded<UIMenu>();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(test_support::DrawnOnScreen(menu->node()->Find("Bar")));
    const int heard = Model().liveReplies;
    ui.ShowUIForms<UIManoView>(ManoType::ecomBuild);
    ASSERT_TRUE(RunUntil([&] { return Model().liveReplies > heard; }, std::chrono::seconds(5)));
    StepSeconds(1);
    if (auto* des = MarketDesController::Instance()._uiMarketDes.Get()) des->CloseUIBase();
    StepSeconds(1);
    UIECom* panel = EComController::Instance().uieCom.Get();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(test_support::DrawnOnScreen(panel->openLiveBtn->node()));
    ASSERT_TRUE(test_support::TapOnScreen(panel->openLiveBtn->node()));
    StepFrames(2);
    UILivePreparation* preparation = Control().uiLivePreparation.Get();
    ASSERT_NE(preparation, nullptr);
    EXPECT_TRUE(preparation->node()->ActiveInHierarchy());
}

TEST_F(LivePreparationTest, TheWindowDrawn) {
    auto renderer = engine::sdl::SdlRenderer::CreateHeadless();
    ASSERT_NE(renderer, nullptr);
    engine::NullPlatform platform;
    engine::UiHost::Attach(&platform, renderer.get());
    ASSERT_NE(Open(), nullptr);
    StepFrames(2);
    engine::UiHost::RenderFrame();
    const char* keep = std::getenv("VILLAGE_KEEP_SCREENSHOT");
    const std::string path =
        keep ? std::string(keep) + ".live_preparation.png" : (DataDir() / "live_preparation.png").string();
    ASSERT_TRUE(renderer->SaveScreenshot(path));
    test_support::PngPicture shot(path);
    ASSERT_TRUE(shot.Loaded());
    const int cx = shot.W() / 2, cy = shot.H() / 2;
    auto at = [&](int x, int y) { return shot.At(cx + x, cy - y); };
    // The panel's cream; the anchor's pink stage around the figure; the chosen (high) strategy's
    // orange against the white of the medium one; the green start button.
    const engine::Color panel = at(-290, 200);
    EXPECT_GT(panel.r, 230);
    EXPECT_GT(panel.g, 210);
    // The pop-up's frame: a brown border round the cream on both sides and at the top, and the
    // dimmed game (not cream) just outside it.
    auto border = [](engine::Color c) { return c.r > 140 && c.r < 200 && c.g > 90 && c.g < 150 && c.b < 100; };
    EXPECT_GT(shot.Count(cx - 322, cy - 200, cx - 295, cy - 199, border), 0);
    EXPECT_GT(shot.Count(cx + 295, cy, cx + 322, cy + 1, border), 0);
    EXPECT_GT(shot.Count(cx - 100, cy - 452, cx - 99, cy - 425, border), 0);
    EXPECT_LT(at(-318, -300).r, 150);
    const engine::Color stage = at(-255, 240);
    EXPECT_GT(stage.r, 180);
    EXPECT_GT(stage.r, stage.g + 40);
    ASSERT_EQ(OnPattern(Control().uiLivePreparation.Get()), "100");
    const engine::Color high = at(-230, 20);
    EXPECT_GT(high.r, 220);
    EXPECT_LT(high.b, 120);
    const engine::Color medium = at(-250, -80);
    EXPECT_GT(medium.b, 180);
    const engine::Color start = at(-100, -370);
    EXPECT_GT(start.g, start.r + 40);
    // The three strategies stand evenly inside the frame, its inner line showing beside each.
    for (int y : {0, -120, -240}) {
        SCOPED_TRACE(y);
        const test_support::FrameMargins m = test_support::MarginsInside(shot, cy - y, cx - 291, cx + 290);
        EXPECT_TRUE(m.leftLine && m.rightLine) << "a strategy over the frame's inner line";
        EXPECT_GE(std::min(m.left, m.right), 12) << m.left << " / " << m.right;
        EXPECT_LE(std::abs(m.left - m.right), 2) << m.left << " / " << m.right;
    }
    // The level is a badge: a white rim round a plum face lit at its top.
    const engine::Color rim = at(33, 265), badgeTop = at(70, 275), badgeFoot = at(70, 255);
    EXPECT_TRUE(rim.r > 235 && rim.g > 235 && rim.b > 235) << int(rim.r) << "," << int(rim.g) << "," << int(rim.b);
    EXPECT_GT(badgeFoot.r, badgeFoot.g + 50);
    EXPECT_GT(badgeTop.r + badgeTop.g + badgeTop.b, badgeFoot.r + badgeFoot.g + badgeFoot.b + 60);
    engine::UiHost::Detach();
}

// The live drawn with its anchor: the supervisor's figure idles, so two shots a moment apart
// differ where it stands (the backdrop, the shelves and the desk behind it keep still).
TEST_F(LivePreparationTest, TheLivesAnchorIsAFigureThatMoves) {
    auto renderer = engine::sdl::SdlRenderer::CreateHeadless();
    ASSERT_NE(renderer, nullptr);
    engine::NullPlatform platform;
    engine::UiHost::Attach(&platform, renderer.get());
    engine::UiHost::SetDrawEachFrame(false);
    auto* w = Open();
    ASSERT_NE(w, nullptr);
    Tap(w->startLiveBtn);
    ASSERT_TRUE(RunUntil([] { return Control().uiLive.Get() != nullptr; }));
    StepFrames(2);
    const char* keep = std::getenv("VILLAGE_KEEP_SCREENSHOT");
    auto shoot = [&](const char* name) {
        engine::UiHost::RenderFrame();
        const std::string path =
            keep ? std::string(keep) + "." + name + ".png" : (DataDir() / (std::string(name) + ".png")).string();
        EXPECT_TRUE(renderer->SaveScreenshot(path));
        return test_support::PngPicture(path);
    };
    const test_support::PngPicture first = shoot("anchor_a");
    StepSeconds(0.8);
    const test_support::PngPicture second = shoot("anchor_b");
    ASSERT_TRUE(first.Loaded() && second.Loaded());
    int moved = 0;
    for (int y = 340; y < 680; ++y)
        for (int x = 180; x < 540; ++x) moved += first.At(x, y) != second.At(x, y);
    EXPECT_GT(moved, 300) << "the anchor stood still";
    engine::UiHost::SetDrawEachFrame(true);
    engine::UiHost::Detach();
}

// The props at the foot of the live: each label ("成功率+20%") stays inside its card, with the
// purple of the live between the cards left bare.
TEST_F(LivePreparationTest, ThePropsLabelsStayOnTheirCards) {
    test_support::HeadlessScreen screen(DataDir());
    ASSERT_TRUE(screen.Ready());
    auto* w = Open();
    ASSERT_NE(w, nullptr);
    Tap(w->startLiveBtn);
    ASSERT_TRUE(RunUntil([] { return Control().uiLive.Get() != nullptr; }));
    StepFrames(2);
    engine::Node* props = Control().uiLive.Get()->propsNode;
    ASSERT_NE(props, nullptr);
    const test_support::Screenshot taken = screen.Shoot("live_props");
    const test_support::PngPicture& shot = taken.Picture();
    ASSERT_TRUE(shot.Loaded());
    auto label = [](engine::Color c) { return c.r > 170 && c.g < 100 && c.b > 60 && c.b < 140; };
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        engine::Node* card = props->Find("prop_" + std::to_string(i));
        ASSERT_NE(card, nullptr);
        engine::Node* text = card->Find("specialtyPrice");
        ASSERT_NE(text, nullptr);
        ASSERT_FALSE(text->GetComponent<engine::Text>()->text.empty());
        const auto c = card->rect().GetWorldCorners();
        const auto t = text->rect().GetWorldCorners();
        const int left = static_cast<int>(c[0].x), right = static_cast<int>(c[2].x);
        const int top = shot.H() - static_cast<int>(t[2].y), bottom = shot.H() - static_cast<int>(t[0].y);
        EXPECT_GT(shot.Count(left, top, right, bottom, label), 30);
        EXPECT_EQ(shot.Count(left - 12, top, left + 2, bottom, label), 0);
        EXPECT_EQ(shot.Count(right - 2, top, right + 12, bottom, label), 0);
    }
}

}  // namespace
}  // namespace Game::testing
