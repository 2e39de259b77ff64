#pragma once
// The fixture of the top bar, menu and village-info tests: the game's content and tables, the
// player's core systems (wallet, titles) created as at start-up with their server requests
// silenced, the window manager on the real UI root, the red-dot tree and the menu and top-bar
// controllers started, and the toasts recorded.
#include <string>
#include <vector>

#include "framework/ui/ui_manager.h"
#include "player/player_system.h"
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

    PlayerSystem& player();
    // Wallet totals set outright (the windows only read them), each followed by its event.
    void SetGold(const TokenNum& v);
    void SetGdp(const TokenNum& v);
    void SetDiamond(int v);
    int Diamonds() { return player().GetDiamond(); }
    void SetPlayerName(const std::string& name) { player().Player().PlayerName = name; }
    std::string PlayerName() { return player().Player().PlayerName.value_or(""); }
    void SetTitle(int titleId);

    std::vector<std::string> toasts;
};

}  // namespace Game::testing
