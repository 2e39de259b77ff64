// The game started from a folder that holds no content at all opens every one of its windows with
// every picture loaded (pictures are found inside the content, never against the working folder),
// and no window shows English words, amounts with raw unit letters or unrounded percentages.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/core/node.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "framework/game_enter_controller.h"
#include "framework/ui/ui_manager.h"
#include "tests/app/started_game.h"
#include "tests/support/headless_screen.h"
#include "tests/support/shown_text.h"

namespace Game {
namespace {

namespace fs = std::filesystem;

class EveryWindowTest : public StartedGameTest {
protected:
    void TearDown() override {
        std::error_code ec;
        fs::current_path(savedFolder_, ec);
        StartedGameTest::TearDown();
    }
    fs::path savedFolder_ = fs::current_path();
};

// Lines that say a picture the screen needed was not there.
std::vector<std::string> PictureFaults(const std::vector<std::string>& warnings,
                                       const std::vector<std::string>& errors) {
    std::vector<std::string> faults;
    for (const auto& line : warnings)
        if (line.find("could not be loaded") != std::string::npos) faults.push_back(line);
    for (const auto& line : errors)
        if (line.find("picture 不存在") != std::string::npos || line.find("sprite 不存在") != std::string::npos)
            faults.push_back(line);
    return faults;
}

// The texts a window shows, with what is wrong with them.
void TextFaultsOf(const engine::Node& n, const std::string& window, std::vector<std::string>& faults) {
    if (!n.ActiveInHierarchy()) return;
    if (const auto* text = n.GetComponent<engine::Text>(); text && text->color.a > 0)
        for (const auto& fault : test_support::ShownTextFaults(text->text)) faults.push_back(window + " " + fault);
    for (int i = 0; i < n.ChildCount(); ++i) TextFaultsOf(*n.Child(i), window, faults);
}

TEST(ShownTextTest, EnglishRawUnitsAndLongPercentagesAreNamed) {
    const struct Case {
        const char* text;
        std::size_t faults;
    } cases[] = {
        {"GDP达到50万", 0},
        {"LV5 +6.7%", 0},
        {"<color=#ff0000>(1/1)</color>", 0},
        {"VS", 0},
        {"x2", 0},
        {"GDP达到50W", 1},
        {"20Y", 1},
        {"+6.66667%", 1},
        {"July", 1},
        {"Sunny村", 1},
        {"<color=#00ff00>X</color>", 1},
    };
    for (const Case& c : cases) EXPECT_EQ(test_support::ShownTextFaults(c.text).size(), c.faults) << c.text;
}

TEST_F(EveryWindowTest, EveryWindowShowsItsPicturesWhateverFolderTheGameStartsIn) {
    const fs::path elsewhere = DataDir() / "elsewhere";
    fs::create_directories(elsewhere);
    fs::current_path(elsewhere);

    ASSERT_NO_FATAL_FAILURE(StartTheGame());

    test_support::HeadlessScreen screen(DataDir());
    ASSERT_TRUE(screen.Ready());
    auto& windows = Framework::UIManager::Instance();
    // The loading screen and the guide's layer are not windows one opens; the live stream and its
    // result open only with a live that its preparation has started (their own tests draw them).
    const std::set<std::string> notOpened = {"UILoadingView", "TutorialView", "UILive", "UILiveResult"};
    std::vector<std::string> names;
    for (const auto& [name, path] : windows.UIPathDic())
        if (!notOpened.count(name)) names.push_back(name);
    ASSERT_GT(names.size(), 50u);
    std::vector<std::string> textFaults;
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        windows.ShowUIForms(name);
        StepFrames(3);
        if (const Framework::UIBase* shown = windows.FindLoaded(name)) TextFaultsOf(*shown->node(), name, textFaults);
        // With the keep variable set, a picture of each window to look at.
        if (std::getenv("VILLAGE_KEEP_SCREENSHOT")) {
            StepSeconds(0.6);  // past the pop-in
            screen.Shoot("window_" + name);
        }
        windows.CloseUIForms(name);
        StepFrames(1);
    }
    const test_support::Screenshot shot = screen.Shoot("after-every-window");
    EXPECT_TRUE(shot.Loaded());
    EXPECT_EQ(PictureFaults(Messages(engine::LogType::Warning), Messages(engine::LogType::Error)),
              std::vector<std::string>{});
    EXPECT_EQ(textFaults, std::vector<std::string>{});
}

// Every pop-up whose panel is a light sheet has the game's pop-up frame: a brown border down its
// left side (a flat sheet runs from its cream straight into the dimmed screen).
TEST_F(EveryWindowTest, EveryLightPopUpPanelHasTheFrame) {
    ASSERT_NO_FATAL_FAILURE(StartTheGame());
    test_support::HeadlessScreen screen(DataDir());
    ASSERT_TRUE(screen.Ready());
    auto& windows = Framework::UIManager::Instance();
    const std::set<std::string> notOpened = {"UILoadingView", "TutorialView", "UILive", "UILiveResult"};
    auto border = [](engine::Color c) { return c.r > 140 && c.r < 200 && c.g > 90 && c.g < 150 && c.b < 100; };
    auto light = [](engine::Color c) { return c.r > 225 && c.g > 205 && c.b > 170; };
    std::vector<std::string> flat;
    int framed = 0;
    for (const auto& [name, path] : windows.UIPathDic()) {
        if (notOpened.count(name)) continue;
        windows.ShowUIForms(name);
        StepSeconds(0.6);  // past the pop-in
        const Framework::UIBase* shown = windows.FindLoaded(name);
        // The wardrobe opens behind curtains: it is looked at once they have parted.
        if (engine::Node* curtain = shown ? shown->node()->Find("Panel/Curtain/CurtainSkeleton") : nullptr;
            curtain && curtain->ActiveInHierarchy())
            StepSeconds(1.0);
        engine::Node* panel = nullptr;
        if (shown && shown->node()->ActiveInHierarchy())
            for (const char* n : {"Panel", "panel"})
                if (engine::Node* p = shown->node()->FindChild(n); p && p->ActiveInHierarchy()) panel = p;
        // Only sheets: a light panel (a themed dark page is its own look).
        const engine::Image* sheet = panel ? panel->GetComponent<engine::Image>() : nullptr;
        if (sheet && light(sheet->color)) {
            const auto c = panel->rect().GetWorldCorners();
            const int left = static_cast<int>(c[0].x), mid = 1280 - static_cast<int>((c[0].y + c[2].y) / 2);
            const test_support::Screenshot taken = screen.Shoot("frame");
            const auto& shot = taken.Picture();
            if (shot.Loaded() && left >= 8) {
                if (shot.Count(left, mid - 2, left + 24, mid + 2, border) > 0)
                    ++framed;
                else
                    flat.push_back(name);
            }
        }
        windows.CloseUIForms(name);
        StepFrames(1);
    }
    EXPECT_EQ(flat, std::vector<std::string>{});
    EXPECT_GT(framed, 10);
}

}  // namespace
}  // namespace Game
