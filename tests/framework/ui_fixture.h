#pragma once
// A UI test: the real UI root template plus the test windows of tests/framework/data/ui on a
// content root of the test's own, a journal of every window's lifecycle calls, and records of
// the sounds played and the BackGroundMove broadcasts.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/paths.h"
#include "framework/ui/my_button.h"
#include "framework/ui/ui_base.h"
#include "framework/ui/ui_binder.h"
#include "framework/ui/ui_components.h"
#include "framework/ui/ui_hooks.h"
#include "framework/ui/ui_manager.h"
#include "tests/support/headless_fixture.h"

namespace ui_test {

std::vector<std::string>& Journal();

// A test window that writes each lifecycle call to the journal as "Name.Call".
template <const char* Name>
class TestWindow : public Framework::UIBase {
public:
    static constexpr std::string_view kUIName = Name;
    std::string_view UIName() const override { return kUIName; }
    void Refresh() override { Note("Refresh"); }
    void SetViewToControl() override { Note("SetViewToControl"); }
    void InitDoneAction() override { Note("InitDoneAction"); }
    void OnEnter() override { Note("OnEnter"), UIBase::OnEnter(); }
    void OnExit() override { Note("OnExit"), UIBase::OnExit(); }
    void OnHide() override { Note("OnHide"), UIBase::OnHide(); }
    void OnShow() override { Note("OnShow"), UIBase::OnShow(); }
    void OnShowed() override { Note("OnShowed"), UIBase::OnShowed(); }
    void OnClosing() override { Note("OnClosing"); }
    void OnClosed() override { Note("OnClosed"), UIBase::OnClosed(); }

private:
    void Note(const char* call) { Journal().push_back(std::string(Name) + "." + call); }
};

inline constexpr char kNormal[] = "TestNormal";
inline constexpr char kFixed[] = "TestFixed";
inline constexpr char kMenu[] = "TestMenu";
inline constexpr char kQueueA[] = "TestQueueA";
inline constexpr char kQueueB[] = "TestQueueB";
inline constexpr char kQueueC[] = "TestQueueC";
inline constexpr char kStackA[] = "TestStackA";
inline constexpr char kStackB[] = "TestStackB";
inline constexpr char kStackC[] = "TestStackC";
inline constexpr char kPageA[] = "TestPageA";
inline constexpr char kPageB[] = "TestPageB";
inline constexpr char kGuide[] = "TestGuide";
inline constexpr char kEmbedded[] = "TestEmbedded";

using Normal = TestWindow<kNormal>;
using Fixed = TestWindow<kFixed>;
using Menu = TestWindow<kMenu>;
using QueueA = TestWindow<kQueueA>;
using QueueB = TestWindow<kQueueB>;
using QueueC = TestWindow<kQueueC>;
using StackA = TestWindow<kStackA>;
using StackB = TestWindow<kStackB>;
using StackC = TestWindow<kStackC>;
using PageA = TestWindow<kPageA>;
using PageB = TestWindow<kPageB>;
using Guide = TestWindow<kGuide>;
using Embedded = TestWindow<kEmbedded>;

// The screenshot window: binds a title, an icon and a close button from its template.
class ShotView : public Framework::UIBase {
public:
    static constexpr std::string_view kUIName = "TestShotView";
    engine::Text* titleText = nullptr;
    engine::Image* iconImage = nullptr;
    Framework::MyButton* closeBtn = nullptr;
    std::string_view UIName() const override { return kUIName; }
    void Refresh() override {}
    void SetViewToControl() override {}

protected:
    void BindMembers(Framework::UIBinder& b) override {
        b.Bind(titleText, "titleText");
        b.Bind(iconImage, "iconImage");
        b.Bind(closeBtn, "closeBtn");
    }
};

void RegisterTestWindows();

class UiFixture : public test_support::HeadlessTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Inits the window manager on the test content.
    void InitManager();
    Framework::UIManager& ui() { return Framework::UIManager::Instance(); }
    Framework::UIRoot* root() { return Framework::UIRoot::Instance(); }
    template <class T>
    T* Window() {
        return ui().FindLoaded<T>();
    }
    // The journal since the last call.
    std::vector<std::string> TakeJournal();

    std::vector<std::string> sounds;
    std::vector<bool> backGroundMoves;
    bool tutorialViewActive = false;

private:
    std::string savedRoot_;
};

}  // namespace ui_test
