#pragma once
// The fixture of the top bar, menu and village-info tests: the game's content and tables, the
// window manager on the real UI root, the red-dot tree and the menu, top-bar and village-info
// controllers started as at start-up, and a small wallet of the test's own behind the services
// (gold, GDP, diamonds, the player's name) that broadcasts the change events as the real one does.
#include <string>
#include <vector>

#include "framework/ui/ui_manager.h"
#include "player/token_num.h"
#include "tests/support/headless_fixture.h"

namespace Game::testing {

class VillageUiTest : public test_support::HeadlessTest {
protected:
    void SetUp() override;
    void TearDown() override;

    Framework::UIManager& ui() { return Framework::UIManager::Instance(); }
    template <class T>
    T* Open() {
        ui().ShowUIForms<T>();
        StepFrames(2);  // the first-frame hooks run
        return ui().FindLoaded<T>();
    }

    // The loading window is among the open pop-ups.
    bool LoadingShown() {
        for (auto& name : ui().StackedPopUps())
            if (name == "UILoadingView") return true;
        return false;
    }

    // Wallet changes, each followed by its event.
    void SetGold(const TokenNum& v);
    void SetGdp(const TokenNum& v);
    void SetDiamond(int v);

    TokenNum gold;
    TokenNum gdp;
    int diamond = 0;
    int diamondsSpent = 0;
    std::string playerName;
    int titleId = 0;
    std::vector<std::string> toasts;
};

}  // namespace Game::testing
