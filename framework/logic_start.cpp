/*
 * Runs the start-up as a chain of two lists, with a poller beside it. GameLogicStart builds both
 * lists, then starts the poller and the controller list. The end of the controller list starts the
 * window list, and the end of that one broadcasts GameInitDone. The jobs hold this object's
 * address and the addresses of its lists, so it must outlive them.
 */
#include "framework/logic_start.h"

#include "engine/core/prefs.h"
#include "framework/event_center.h"
#include "framework/game_enter_controller.h"
#include "framework/startup_steps.h"

namespace Framework {

void LogicStart::GameLogicStart() {
    AddMethodList();
    // Cleared before the poller starts: flags left true by an earlier run would end it at once.
    loadControllerEnd = false;
    loadUIEnd = false;
    engine::Jobs::Start(SetLoadEnd());
    engine::Jobs::Start(LoadActionList(&_controllerActionList, [this] { OnCompleteLoadControllerEnd(); }));
    auto* entry = GameEnterController::Existing();
    // A key that was never saved reads as 0, so it counts as a first entry.
    if (engine::Prefs::GetInt(GameEnterController::kFirstEnterGame, 0) <= 0) {
        if (entry) entry->IsFirst = true;
        StartupHooks::Get().newUserGuideEvent(1, "进入游戏");
    } else if (entry) {
        entry->IsFirst = false;
    }
}

void LogicStart::AddMethodList() {
    // Each controller is fetched (created) here, in the list's order; its Init runs on its frame.
    _controllerActionList.clear();
    // The enum is reached by casting 1 up to the count, so its values must have no gaps.
    for (int order = 1; order <= kStartupControllerCount; ++order) {
        const auto& fetch = StartupSteps::Controller(static_cast<StartupController>(order));
        // A controller without a fetch function still takes its place, as an empty function.
        _controllerActionList.emplace_back(fetch ? fetch() : std::function<void()>());
    }
    _uiActoinList.clear();
    _uiActoinList.emplace_back([this] { OpenUIBackGround(); });
    _uiActoinList.emplace_back([this] { OpenUIMenu(); });
    _uiActoinList.emplace_back([this] { OpenUITopInfoView(); });
    _uiActoinList.emplace_back([this] { OpenUIArrow(); });
    _uiActoinList.emplace_back([this] { LoadFXManager(); });
}

engine::Task LogicStart::SetLoadEnd() {
    for (;;) {
        if (loadControllerEnd && loadUIEnd) {
            if (auto* entry = GameEnterController::Existing()) entry->GameLoadEnd();
            co_return;
        }
        co_await engine::NextFrame{};
    }
}

void LogicStart::OnCompleteLoadControllerEnd() {
    loadControllerEnd = true;
    engine::Jobs::Start(LoadActionList(&_uiActoinList, [this] { OnCompleteLoadUIEnd(); }));
}

void LogicStart::OnCompleteLoadUIEnd() {
    // Set before the broadcast, in the same call, so the poller reports GameLoadEnd after
    // GameInitDone has been sent.
    loadUIEnd = true;
    EventCenter::Broadcast(EventMsgType::GameInitDone);
}

namespace {
void OpenWindow(StartupWindow slot) {
    // An empty slot is skipped.
    if (const auto& open = StartupSteps::Window(slot)) open();
}
}  // namespace

void LogicStart::OpenUIBackGround() { OpenWindow(StartupWindow::UIBackGround); }
void LogicStart::OpenUIMenu() { OpenWindow(StartupWindow::UIMenu); }
void LogicStart::OpenUITopInfoView() { OpenWindow(StartupWindow::UITopInfoView); }
void LogicStart::OpenUIArrow() { OpenWindow(StartupWindow::UIArrow); }
void LogicStart::LoadFXManager() { OpenWindow(StartupWindow::FXManager); }

}  // namespace Framework
