// The window manager: lifecycle order per layer, the pop-up queue and stack with their mask,
// pages, safe-area fitting and load failures.
#include <gtest/gtest.h>

#include <functional>

#include "engine/ui/screen.h"
#include "framework/ui/screen_scale.h"
#include "tests/framework/ui_fixture.h"

namespace {

using namespace ui_test;
using Framework::UIBaseType;
using Strings = std::vector<std::string>;

// Each test starts with an initialised manager and an empty journal and sound list. InitManager
// does not clear backGroundMoves, so the expected lists of broadcasts count from SetUp.
class UIManagerTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        InitManager();
    }
    bool MaskUp() { return root()->popMask->ActiveSelf(); }
    int Index(engine::Node* n) { return n->SiblingIndex(); }
    template <class T>
    bool Active() {
        // A window that was never loaded gives false just like a hidden one, so a false result
        // does not prove that the window exists.
        T* w = Window<T>();
        return w && w->node()->ActiveSelf();
    }
};

TEST_F(UIManagerTest, AWindowThatCannotPlayItsEntranceLeavesTheInputFree) {
    // A window made under a hidden parent (the village's building windows before the map shows).
    root()->normalRoot->SetActive(false);
    ui().ShowUIForms<Normal>();
    EXPECT_FALSE(root()->OpenMask->ActiveSelf());
    // The blocker is checked again a second after the parent comes back, so an entrance that
    // starts late and raises it for good would be caught too.
    root()->normalRoot->SetActive(true);
    StepSeconds(1);
    EXPECT_FALSE(root()->OpenMask->ActiveSelf());
}

TEST_F(UIManagerTest, PlainWindowOpensRefreshesAndClosesInOrder) {
    // The string is built explicitly because the window keeps its arguments as std::any. A bare
    // literal would be held as a const char*, and the any_cast to std::string below would throw.
    ui().ShowUIForms<Normal>(std::string("data"), 7);
    EXPECT_EQ(TakeJournal(), (Strings{"TestNormal.SetViewToControl", "TestNormal.InitDoneAction", "TestNormal.OnEnter",
                                      "TestNormal.OnShow", "TestNormal.Refresh"}));
    Normal* w = Window<Normal>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(std::any_cast<std::string>(w->data), "data");
    EXPECT_EQ(std::any_cast<int>(w->type), 7);
    EXPECT_EQ(w->node()->parent(), root()->normalRoot);
    EXPECT_TRUE(root()->OpenMask->ActiveSelf());  // input blocked while it enters
    EXPECT_EQ(sounds, (Strings{}));               // only pop-ups sound on entry

    // Together the two steps bracket the entrance: OnShowed must still be absent after 0.2 s and
    // present after 0.35 s.
    StepSeconds(0.2);
    EXPECT_EQ(TakeJournal(), Strings{});
    StepSeconds(0.15);
    EXPECT_EQ(TakeJournal(), (Strings{"TestNormal.OnShowed"}));
    EXPECT_FALSE(root()->OpenMask->ActiveSelf());

    ui().ShowUIForms<Normal>();  // shown already: a refresh only
    EXPECT_EQ(TakeJournal(), (Strings{"TestNormal.OnShow", "TestNormal.Refresh"}));

    int closed = 0;
    w->onClosedAction = [&] { ++closed; };
    // Closing has two halves. OnExit and OnClosing come within the call, while OnClosed and OnHide
    // wait for the exit animation, so the node stays active in between.
    ui().CloseUIForms<Normal>();
    EXPECT_EQ(TakeJournal(), (Strings{"TestNormal.OnExit", "TestNormal.OnClosing"}));
    EXPECT_TRUE(w->node()->ActiveSelf());  // animating out
    StepSeconds(0.25);
    EXPECT_EQ(TakeJournal(), (Strings{"TestNormal.OnClosed", "TestNormal.OnHide"}));
    EXPECT_FALSE(w->node()->ActiveSelf());
    EXPECT_EQ(closed, 1);
    ui().CloseUIForms<Normal>();  // not shown: nothing
    EXPECT_EQ(TakeJournal(), Strings{});

    // SetViewToControl and InitDoneAction are missing from the expected list because they belong
    // to loading, which a reopened window does not repeat.
    ui().ShowUIForms<Normal>();  // reopened: the same window enters again
    EXPECT_EQ(TakeJournal(), (Strings{"TestNormal.OnEnter", "TestNormal.OnShow", "TestNormal.Refresh"}));
}

TEST_F(UIManagerTest, WindowWithoutClipsReportsShownOnALaterFrame) {
    ui().ShowUIForms<Menu>();
    // Taking the journal also empties it, so the OnShowed expected below must come from the
    // stepped frame and cannot be one sent during the opening.
    EXPECT_EQ(TakeJournal().back(), "TestMenu.Refresh");  // never inside OnEnter
    StepFrames(1);
    EXPECT_EQ(TakeJournal(), (Strings{"TestMenu.OnShowed"}));
    EXPECT_EQ(Window<Menu>()->node()->parent(), root()->menuRoot);

    // The manager has no way to close a window of this layer by type: it logs an unknown UI type
    // and leaves the window shown and active.
    ui().CloseUIForms<Menu>();
    EXPECT_TRUE(Logged(engine::LogType::Error, "未知的UI类型"));
    EXPECT_TRUE(ui().IsShown("TestMenu"));
    EXPECT_TRUE(Active<Menu>());

    ui().CloseUIForms("NeverLoaded");
    EXPECT_EQ(TakeJournal(), Strings{});

    // Plain windows keep their load order on screen: a later one lies above.
    ui().ShowUIForms<Fixed>();
    ui().ShowUIForms<Normal>();
    EXPECT_EQ(Window<Fixed>()->node()->parent(), root()->fixedRoot);
    // The comparison is between the layer roots, not the windows: Normal was opened after Fixed,
    // yet fixedRoot has the higher sibling index.
    EXPECT_GT(Index(root()->fixedRoot), Index(root()->normalRoot));
    // A window without a layer of its own opened by type floats over the normal layer's windows,
    // however they come and go.
    ui().ShowUIForms<Embedded>();
    EXPECT_EQ(Window<Embedded>()->node()->parent(), root()->fixedRoot);
}

TEST_F(UIManagerTest, QueuedPopUpsShowOneAfterTheOtherUnderOneMask) {
    ui().ShowUIForms<QueueA>();
    ui().ShowUIForms<QueueB>();
    EXPECT_EQ(ui().QueuedPopUps(), (Strings{"TestQueueA", "TestQueueB"}));
    // The count includes the pop-up that is still waiting, not just the visible one.
    EXPECT_EQ(ui().GetPopUpCount(), 2);
    EXPECT_TRUE(Active<QueueA>());
    EXPECT_FALSE(Active<QueueB>());  // waits its turn
    EXPECT_TRUE(MaskUp());
    // Mask, broadcast and sound belong to the first pop-up's entry. Queueing the second adds
    // neither another true nor another sound.
    EXPECT_EQ(backGroundMoves, (std::vector<bool>{true}));
    EXPECT_EQ(sounds, (Strings{"interface"}));
    StepSeconds(0.4);

    ui().CloseUIForms<QueueA>();
    // The turn passes when the close begins, not when it ends: A's entry has left the queue and B
    // is active although A is still animating out.
    EXPECT_TRUE(Active<QueueB>());  // the next one enters at once
    EXPECT_EQ(ui().QueuedPopUps(), (Strings{"TestQueueB"}));
    StepSeconds(0.25);  // A has finished closing
    EXPECT_FALSE(Active<QueueA>());
    EXPECT_TRUE(MaskUp());
    // The end of A's exit must not disturb B, which stays the last child and so above the mask. No
    // false is broadcast between the two, since the pop-up layer never became empty.
    EXPECT_EQ(Index(Window<QueueB>()->node()), root()->popupRoot->ChildCount() - 1);
    EXPECT_EQ(backGroundMoves, (std::vector<bool>{true}));

    ui().CloseUIForms<QueueB>();
    StepSeconds(0.25);
    EXPECT_FALSE(MaskUp());
    EXPECT_EQ(backGroundMoves, (std::vector<bool>{true, false}));
    EXPECT_EQ(ui().GetPopUpCount(), 0);
}

TEST_F(UIManagerTest, StackedPopUpOverQueuedOneLiesAboveTheMask) {
    ui().ShowUIForms<QueueA>();
    ui().ShowUIForms<StackA>();
    engine::Node* a = Window<QueueA>()->node();
    engine::Node* s = Window<StackA>()->node();
    engine::Node* mask = root()->popMask;
    // The sibling order is now A, mask, stacked pop-up, with the mask directly beneath the top
    // one, so the queued window is covered without being closed.
    EXPECT_LT(Index(a), Index(mask));
    EXPECT_EQ(Index(s), Index(mask) + 1);
    EXPECT_EQ(ui().StackedPopUps(), (Strings{"TestStackA"}));

    ui().CloseUIForms<StackA>();
    StepSeconds(0.25);
    // With the stacked pop-up gone the mask drops to the bottom but stays up for A, which is still
    // open. The background state has not changed, so nothing new is broadcast.
    EXPECT_EQ(Index(mask), 0);  // under all pop-ups
    EXPECT_EQ(Index(a), root()->popupRoot->ChildCount() - 1);
    EXPECT_TRUE(MaskUp());
    EXPECT_EQ(backGroundMoves, (std::vector<bool>{true}));
}

TEST_F(UIManagerTest, ShowingQueuedPopUpsAgain) {
    ui().ShowUIForms<QueueA>();
    ui().ShowUIForms<QueueB>();
    TakeJournal();
    ui().ShowUIForms<QueueA>();  // on screen: refreshed
    EXPECT_EQ(TakeJournal(), (Strings{"TestQueueA.OnShow", "TestQueueA.Refresh"}));
    // Waiting entries are not merged. The second request for B adds a second entry, so the queue
    // holds A, B, B.
    ui().ShowUIForms<QueueB>();  // waiting: queued once more
    EXPECT_EQ(ui().QueuedPopUps(), (Strings{"TestQueueA", "TestQueueB", "TestQueueB"}));
    ui().ShowUIForms<StackA>();
    TakeJournal();
    ui().ShowUIForms<StackA>();  // open stacked pop-up: refreshed, not reordered
    EXPECT_EQ(TakeJournal(), (Strings{"TestStackA.OnShow", "TestStackA.Refresh"}));
    EXPECT_EQ(ui().StackedPopUps(), (Strings{"TestStackA"}));
}

TEST_F(UIManagerTest, ClosingAWaitingQueuedPopUpRemovesOnlyItsOwnEntry) {
    ui().ShowUIForms<QueueA>();
    ui().ShowUIForms<QueueB>();
    ui().ShowUIForms<QueueC>();
    // B is neither first nor visible, so its close must remove an entry from the middle and leave
    // A's turn alone. Taking the first entry instead would drop A and leave B waiting.
    ui().CloseUIForms<QueueB>();
    EXPECT_EQ(ui().QueuedPopUps(), (Strings{"TestQueueA", "TestQueueC"}));
    EXPECT_TRUE(Active<QueueA>());  // the one on screen stays, and stays first
    EXPECT_FALSE(Active<QueueB>());
    StepSeconds(1);
    EXPECT_TRUE(Active<QueueA>());
    // The turn now goes straight to C, because B's entry is gone.
    ui().CloseUIForms<QueueA>();
    EXPECT_TRUE(Active<QueueC>());
    StepSeconds(1);
    EXPECT_FALSE(Active<QueueB>());  // never shows after its close
    EXPECT_EQ(ui().QueuedPopUps(), (Strings{"TestQueueC"}));
}

TEST_F(UIManagerTest, WindowReopenedWhileClosingEndsShownUnderItsMask) {
    ui().ShowUIForms<StackA>();
    StepSeconds(0.4);
    ui().CloseUIForms<StackA>();
    StepFrames(2);
    // The first close is still pending here. Its late end must not hide the window, drop its stack
    // entry or lower the mask, and the single true below shows that no false slipped out either.
    ui().ShowUIForms<StackA>();  // back while its exit animation runs
    StepSeconds(1);
    EXPECT_TRUE(Active<StackA>());
    EXPECT_EQ(ui().StackedPopUps(), (Strings{"TestStackA"}));
    EXPECT_TRUE(MaskUp());
    EXPECT_EQ(backGroundMoves, (std::vector<bool>{true}));

    ui().ShowUIForms<QueueA>();
    StepSeconds(0.4);
    // Both pop-ups are closing at once and only the queued one comes back a frame later. StackA's
    // end must then hide StackA alone and keep the mask for QueueA.
    ui().CloseUIForms<StackA>();
    ui().CloseUIForms<QueueA>();
    StepFrames(1);
    ui().ShowUIForms<QueueA>();
    StepSeconds(1);
    EXPECT_TRUE(Active<QueueA>());
    EXPECT_FALSE(Active<StackA>());
    EXPECT_TRUE(MaskUp());
    EXPECT_EQ(ui().QueuedPopUps(), (Strings{"TestQueueA"}));

    ui().CloseUIForms<QueueA>();
    StepSeconds(1);
    EXPECT_FALSE(MaskUp());  // no pop-up left: no mask
    EXPECT_EQ(backGroundMoves, (std::vector<bool>{true, false}));
}

TEST_F(UIManagerTest, PopUpClosedWhileHiddenTakesTheMaskDownAtOnce) {
    ui().ShowUIForms<StackA>();
    StepSeconds(0.4);
    Window<StackA>()->OnHide();  // hidden by someone else: it will never finish closing
    ui().CloseUIForms<StackA>();
    // No frame is stepped before this check, so the mask must fall inside the close call itself.
    // Waiting for an exit animation would leave it up for good.
    EXPECT_FALSE(MaskUp());
    EXPECT_EQ(backGroundMoves, (std::vector<bool>{true, false}));
}

TEST_F(UIManagerTest, ClosingAllPopUpsBroadcastsOnceForEach) {
    ui().ShowUIForms<StackA>();
    ui().ShowUIForms<StackB>();
    ui().ShowUIForms<StackC>();
    ui().ShowUIForms<QueueA>();
    ui().ShowUIForms<QueueB>();
    int waitingClosed = 0;
    // A waiting pop-up is already loaded, so its window can be fetched and given a callback before
    // it has ever been on screen.
    Window<QueueB>()->onClosedAction = [&] { ++waitingClosed; };
    ui().CloseAllUIToPopShow();
    EXPECT_EQ(ui().StackedPopUps(), Strings{});
    EXPECT_EQ(ui().QueuedPopUps(), Strings{});
    StepSeconds(1);
    EXPECT_FALSE(MaskUp());
    EXPECT_FALSE(Active<StackA>() || Active<StackB>() || Active<StackC>() || Active<QueueA>());
    EXPECT_EQ(waitingClosed, 0);  // a waiting pop-up never opened, so it never finishes closing
    // Five pop-ups were requested but four entered. The first opening gives the one true and the
    // four that were on screen give a false each, while the waiting QueueB gives none.
    EXPECT_EQ(backGroundMoves, (std::vector<bool>{true, false, false, false, false}));
}

TEST_F(UIManagerTest, LastPopUpUnderTheGuideKeepsTheMapLocked) {
    tutorialViewActive = true;
    ui().ShowUIForms<StackC>();
    ui().CloseUIForms<StackC>();
    StepFrames(2);
    EXPECT_FALSE(MaskUp());
    // The mask goes down as usual, but the false that would normally follow the last pop-up is
    // held back while the tutorial hook returns true.
    EXPECT_EQ(backGroundMoves, (std::vector<bool>{true}));
}

// A window hidden before its enter wait ends must not leave every touch blocked.
TEST_F(UIManagerTest, TheInputBlockerComesDownWhenAWindowHidesBeforeItHasEntered) {
    struct Case {
        const char* what;
        std::function<void()> showAndClose;
    };
    const Case cases[] = {
        {"guide closed in the frame it opened", [&] { ui().ShowUIForms<Guide>(), ui().CloseUIForms<Guide>(); }},
        {"page closed in the frame it opened", [&] { ui().ShowUIForms<PageA>(), ui().CloseUIForms<PageA>(); }},
        {"exit clip shorter than the rest of the enter clip",
         [&] {
             // One frame into the entrance the window starts to close, so its exit ends while the
             // wait for the entrance would still be running. The blocker must not depend on that
             // wait finishing.
             ui().ShowUIForms<StackA>();
             StepFrames(1);
             ui().CloseUIForms<StackA>();
         }},
    };
    // The cases share one manager without a reset. The second of stepping lets each close finish
    // before the next case begins.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.showAndClose();
        StepSeconds(1);
        EXPECT_FALSE(root()->OpenMask->ActiveSelf());
    }
}

TEST_F(UIManagerTest, ClosingAPopUpThatIsNotOpenDoesNothing) {
    ui().ShowUIForms<StackA>();
    ui().CloseUIForms<StackA>();
    // The first close must be complete before the second call, otherwise the test would exercise a
    // window that is still closing.
    StepSeconds(1);
    TakeJournal();
    ui().CloseUIForms<StackA>();
    EXPECT_EQ(TakeJournal(), Strings{});
    EXPECT_EQ(backGroundMoves, (std::vector<bool>{true, false}));
}

TEST_F(UIManagerTest, PagesShowOneAtATimeAndGuideWindowsAtOnce) {
    ui().ShowUIForms<PageA>();
    ui().ShowUIForms<PageB>();
    // Opening B hides A within the same call, as no frame has been stepped yet.
    EXPECT_FALSE(Active<PageA>());
    EXPECT_TRUE(Active<PageB>());
    EXPECT_EQ(Window<PageB>()->node()->parent(), root()->pageRoot);
    TakeJournal();
    ui().CloseUIForms<PageB>();
    // A page skips OnExit, OnClosing and OnClosed, so code that must run when a page goes away has
    // to hang on OnHide.
    EXPECT_EQ(TakeJournal(), (Strings{"TestPageB.OnHide"}));  // no exit animation
    ui().ShowUIForms<PageA>();
    EXPECT_TRUE(Active<PageA>());
    // Reopening moves the page to the end of its layer, although PageB was loaded after it.
    EXPECT_EQ(Index(Window<PageA>()->node()), root()->pageRoot->ChildCount() - 1);

    ui().ShowUIForms<Guide>();
    EXPECT_EQ(Window<Guide>()->node()->parent(), root()->tutorialRoot);
    TakeJournal();
    ui().CloseUIForms<Guide>();
    EXPECT_EQ(TakeJournal(), (Strings{"TestGuide.OnHide"}));
}

TEST_F(UIManagerTest, LoadFailuresAreLoggedAndNothingOpens) {
    struct Case {
        const char* name;
        const char* error;
    } cases[] = {
        {"TestNoPath", "加载的UI路径为空  UIName:TestNoPath"},
        {"NotInTheMap", "加载的UI路径为空  UIName:NotInTheMap"},
        {"TestMissingFile", "UIPrefab is null PrefabName:Assets/Test/Nowhere.json  UIBaseName:TestMissingFile"},
        {"TestNoWindow", "UIBase is null! 请先确认窗体预设对象上是否加载了UIBase的子类脚本！ UIBaseName:TestNoWindow"},
    };
    // Each failure leaves two log entries, one with the specific cause and one general entry
    // naming the window, and the manager keeps no record of a half-loaded window.
    for (auto& c : cases) {
        ui().ShowUIForms(c.name);
        EXPECT_TRUE(Logged(engine::LogType::Error, c.error)) << c.name;
        EXPECT_TRUE(Logged(engine::LogType::Error, std::string("加载的UI不存在 请检查:") + c.name)) << c.name;
        EXPECT_EQ(ui().FindLoaded(c.name), nullptr);
    }
    EXPECT_EQ(ui().LoadUIBaseAsync("TestNoPath"), nullptr);
}

TEST_F(UIManagerTest, DestroyedWindowIsLoadedAfresh) {
    ui().ShowUIForms<Normal>();
    Normal* first = Window<Normal>();
    first->DestroySelf();
    StepFrames(1);
    // The window is already destroyed here, so the close must cope with one that no longer exists.
    ui().CloseUIForms<Normal>();
    TakeJournal();
    ui().ShowUIForms<Normal>();
    EXPECT_NE(Window<Normal>(), nullptr);
    // SetViewToControl comes first only for a newly loaded window. Comparing addresses with the
    // old pointer would prove little, since a new object may be given the same address.
    EXPECT_EQ(TakeJournal().front(), "TestNormal.SetViewToControl");
}

TEST_F(UIManagerTest, PreloadedWindowsWaitHiddenAndEmbeddedViewsEnterUnderTheirParent) {
    auto* w = ui().PreloadUIForms<Normal>(std::string("early"));
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->node()->ActiveSelf());
    // Preloading runs the setup calls and stops before OnEnter, so the window is ready but neither
    // shown nor counted as shown.
    EXPECT_EQ(TakeJournal(), (Strings{"TestNormal.SetViewToControl", "TestNormal.InitDoneAction"}));
    ui().PreloadUIForms<Normal>();
    EXPECT_EQ(TakeJournal(), Strings{});  // loaded once
    EXPECT_FALSE(ui().IsShown("TestNormal"));

    engine::Node* slot = engine::Node::Create("Slot", root()->normalRoot);
    // The last argument chooses between a new view for each call (false) and one shared page view
    // (true).
    auto* a = ui().ShowUIPrefabs<Embedded>(slot, 1, false);
    auto* b = ui().ShowUIPrefabs<Embedded>(slot, 2, false);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);  // one view per call
    EXPECT_EQ(a->node()->parent(), slot);
    EXPECT_EQ(a->node()->rect().sizeDelta, (engine::Vec2{200, 100}));  // not fitted to the screen
    EXPECT_EQ(std::any_cast<int>(b->data), 2);
    // Embedded views are not entered among the loaded windows, so callers must keep the returned
    // pointer.
    EXPECT_EQ(ui().FindLoaded("TestEmbedded"), nullptr);
    auto* page = ui().ShowUIPrefabs<Embedded>(slot, 3, true);
    // The same view comes back, but its data is replaced: 3 becomes 4.
    EXPECT_EQ(ui().ShowUIPrefabs<Embedded>(slot, 4, true), page);  // a page view is reused
    EXPECT_EQ(std::any_cast<int>(page->data), 4);
    EXPECT_EQ(ui().ShowUIPrefabs("TestNoPath", slot, {}, false), nullptr);
    EXPECT_TRUE(Logged(engine::LogType::Error, "加载的baseView 为空！"));
}

// Expected anchors are the safe area divided by the screen size. In the first case the area spans
// 60 to 1860. The bottom inset is halved to 30 and the top edge moves down by the same 30, giving
// 30/1920 and 1830/1920. For the side insets, 50/1000 is 0.05, and both 950/1000 and 1900/2000 are
// 0.95. An area without width or height is ignored in favour of the whole screen.
TEST_F(UIManagerTest, SafeAreaFitting) {
    struct Case {
        const char* what;
        engine::SizeF screen;
        engine::Rect safe;
        engine::Vec2 min, max;
    } cases[] = {
        {"bottom inset of 60 is halved", {1080, 1920}, {0, 60, 1080, 1800}, {0, 30 / 1920.f}, {1, 1830 / 1920.f}},
        {"zero height: whole screen", {1080, 1920}, {0, 0, 1080, 0}, {0, 0}, {1, 1}},
        {"zero width: whole screen", {1080, 1920}, {0, 60, 0, 1800}, {0, 0}, {1, 1}},
        {"side insets", {1000, 2000}, {50, 0, 900, 1900}, {0.05f, 0}, {0.95f, 0.95f}},
    };
    for (auto& c : cases) {
        engine::Screen::SetSize(c.screen);
        engine::Screen::SetSafeArea(c.safe);
        ui().ShowUIForms<Normal>();
        auto& rt = Window<Normal>()->node()->rect();
        // After the first pass the window is already loaded and showing it is only a refresh, so
        // the fitting is called directly to apply each new screen.
        Framework::UIManager::ScreenAdaptation(Window<Normal>());
        EXPECT_NEAR(rt.anchorMin.x, c.min.x, 1e-6) << c.what;
        EXPECT_NEAR(rt.anchorMin.y, c.min.y, 1e-6) << c.what;
        EXPECT_NEAR(rt.anchorMax.x, c.max.x, 1e-6) << c.what;
        EXPECT_NEAR(rt.anchorMax.y, c.max.y, 1e-6) << c.what;
        // A zero size delta means that the anchors alone decide the window's size.
        EXPECT_EQ(rt.sizeDelta, (engine::Vec2{0, 0}));
    }
}

// The height is first converted to a width of 720 and then divided by 1280, with 1 as the lower
// limit. For 1080 by 2340 that is 2340 * 720 / 1080 = 1560, so the scale is 1.21875. For 1200 by
// 1600 the height becomes 960, and the result stays at 1 instead of falling to 0.75.
TEST(ScreenScaleTest, TallScreensScaleByTheirHeightAtReferenceWidth) {
    EXPECT_FLOAT_EQ(Framework::ScreenScale::ScaleFor(720, 1280), 1);
    EXPECT_FLOAT_EQ(Framework::ScreenScale::ScaleFor(1080, 1920), 1);
    EXPECT_FLOAT_EQ(Framework::ScreenScale::ScaleFor(1200, 1600), 1);  // wider than the reference
    EXPECT_FLOAT_EQ(Framework::ScreenScale::ScaleFor(1080, 2340), 1560.0f / 1280);
}

}  // namespace
