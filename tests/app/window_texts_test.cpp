// Every window of the real game draws the texts it shows where the player can read them: a shot of
// each window against one with its texts hidden changes, inside every shown text's box, enough
// pixels and strongly enough. A text lost under a picture, drawn in nearly its background's colour
// or missing its glyphs fails here.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/node.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "framework/ui/ui_manager.h"
#include "framework/ui/ui_root.h"
#include "tests/app/started_game.h"
#include "tests/support/headless_screen.h"

namespace Game {
namespace {

using test_support::PixelBox;

PixelBox Within(PixelBox a, PixelBox b) {
    return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

// The texts a window shows in full: active, opaque, not empty, and inside the screen and the masks
// above them (a list's rows scrolled out of its view are not shown).
void ShownTexts(engine::Node& n, PixelBox clip, std::vector<engine::Text*>& texts) {
    if (!n.ActiveInHierarchy()) return;
    if (const auto* group = n.GetComponent<engine::CanvasGroup>(); group && group->alpha < 0.9f) return;
    const PixelBox box = test_support::BoxOf(&n);
    const PixelBox seen = Within(box, clip);
    static const std::regex blank("<[^<>]*>|\\s");
    if (auto* text = n.GetComponent<engine::Text>();
        text && text->color.a > 200 && box.Area() > 0 && seen.x1 > seen.x0 && seen.y1 > seen.y0 &&
        seen.Area() == box.Area() && !std::regex_replace(text->text, blank, "").empty())
        texts.push_back(text);
    if (n.GetComponent<engine::Mask>()) clip = seen;
    for (int i = 0; i < n.ChildCount(); ++i) ShownTexts(*n.Child(i), clip, texts);
}

// How a text shows: the pixels of its box that change when it is drawn, and the largest change.
struct Ink {
    int pixels = 0;
    int strongest = 0;
};

Ink InkOf(const test_support::PngPicture& with, const test_support::PngPicture& without, test_support::PixelBox box) {
    Ink ink;
    for (int y = std::max(0, box.y0); y < std::min(with.H(), box.y1); ++y)
        for (int x = std::max(0, box.x0); x < std::min(with.W(), box.x1); ++x) {
            const engine::Color a = with.At(x, y), b = without.At(x, y);
            const int change = std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
            if (change > 0) ++ink.pixels;
            ink.strongest = std::max(ink.strongest, change);
        }
    return ink;
}

TEST_F(StartedGameTest, EveryWindowDrawsTheTextsItShows) {
    ASSERT_NO_FATAL_FAILURE(StartTheGame());
    test_support::HeadlessScreen screen(DataDir());
    ASSERT_TRUE(screen.Ready());
    auto& windows = Framework::UIManager::Instance();
    // The loading screen and the guide's layer are not windows one opens; the live stream and its
    // result open only with a live that its preparation has started (their own tests draw them).
    const std::set<std::string> notOpened = {"UILoadingView", "TutorialView", "UILive", "UILiveResult"};
    // Each window alone over the village: the first talk and the guide step aside.
    for (const char* over : {"UITalkView", "TutorialView"}) windows.CloseUIForms(over);
    const Framework::UIBase* menu = windows.FindLoaded("UIMenu");
    const engine::Node* menuBar = menu ? menu->node()->Find("Bar") : nullptr;
    ASSERT_NE(menuBar, nullptr);
    std::vector<std::string> faults;
    int shots = 0;
    for (const auto& [name, path] : windows.UIPathDic()) {
        if (notOpened.count(name)) continue;
        windows.ShowUIForms(name);
        const Framework::UIBase* shown = windows.FindLoaded(name);
        // A page stands alone under the tabs, as when its tab opens it.
        const bool page = shown && shown->uiBaseType == Framework::UIBaseType::Page;
        if (page) Framework::UIRoot::Instance()->EnableNormalAndFixedCanvas(false);
        StepSeconds(1.5);  // past the pop-in and the curtains
        if (shown && shown->node()->ActiveInHierarchy()) {
            std::vector<engine::Text*> texts;
            // The tabs' bar lies over every layer below the pop-ups: a page's list runs on under it.
            PixelBox screenBox{0, 0, 720, 1280};
            if (shown->uiBaseType != Framework::UIBaseType::PopUp && menuBar)
                screenBox.y1 = test_support::BoxOf(menuBar).y0;
            ShownTexts(*shown->node(), screenBox, texts);
            const test_support::Screenshot with = screen.Shoot("texts-" + name);
            std::vector<std::uint8_t> alphas;
            for (auto* text : texts) alphas.push_back(std::exchange(text->color.a, 0));
            const test_support::Screenshot without = screen.Shoot("no-texts-" + name);
            for (std::size_t i = 0; i < texts.size(); ++i) texts[i]->color.a = alphas[i];
            ASSERT_TRUE(with.Loaded() && without.Loaded());
            for (const auto* text : texts) {
                const test_support::PixelBox box = test_support::BoxOf(text->node());
                const Ink ink = InkOf(with.Picture(), without.Picture(), box);
                const std::string which = name + " " + text->node()->name() + " \"" + text->text + "\"";
                if (ink.pixels < 6)
                    faults.push_back(which + ": not drawn");
                else if (ink.strongest < 100)
                    faults.push_back(which + ": hardly stands out (" + std::to_string(ink.strongest) + ")");
            }
            ++shots;
        }
        windows.CloseUIForms(name);
        // A window that plays on after its close (the duel) is put away, so the next stands alone.
        StepFrames(2);
        // (Looked up again: a closed window may be gone.)
        if (Framework::UIBase* still = windows.FindLoaded(name); still && still->node()->ActiveInHierarchy())
            still->node()->SetActive(false);
        if (page) Framework::UIRoot::Instance()->EnableNormalAndFixedCanvas(true);
        StepFrames(1);
    }
    EXPECT_GT(shots, 50);
    std::string listed;
    for (const auto& fault : faults) listed += fault + "\n";
    EXPECT_EQ(listed, "");
}

}  // namespace
}  // namespace Game
