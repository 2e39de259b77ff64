#pragma once
// The task-and-charm window: a task tab that hosts the daily-task page and a charm tab that hosts
// the charm panel (the page window "UIRuneView", when the game has it; until then the charm tab
// stays locked). Every opening shows the task tab.
#include <string_view>

#include "engine/core/node.h"
#include "framework/base_controller.h"
#include "framework/ui/my_button.h"
#include "framework/ui/ui_base.h"

namespace Game {

class UITask_Rune;

class UITask_RuneController : public Framework::BaseController<UITask_RuneController> {
public:
    engine::Handle<UITask_Rune> view;
};

class UITask_Rune : public Framework::UIBase {
public:
    static constexpr std::string_view kUIName = "UITask_Rune";
    static constexpr const char* kRunePage = "UIRuneView";
    static constexpr const char* kTaskPage = "UITaskView";
    std::string_view UIName() const override { return kUIName; }

    Framework::MyButton* RuneBtn = nullptr;
    Framework::MyButton* TaskBtn = nullptr;
    Framework::MyButton* CloseBtn = nullptr;
    engine::Node* RunePanel = nullptr;
    engine::Node* TaskPanel = nullptr;

    void Awake() override;
    void OnDestroy() override;
    void Refresh() override;
    void SetViewToControl() override;

    void ShowTaskTab();
    void ShowRuneTab();
    // The game has a charm panel to show.
    static bool HasRunePage();

protected:
    void BindMembers(Framework::UIBinder& b) override;
};

}  // namespace Game
