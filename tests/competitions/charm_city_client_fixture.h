#pragma once
// The charm city's client tests: the game server's handlers in-process with the season clock in
// the test's hand, the charm city installed and started as at start-up, the player's GDP set
// outright, the slots of the charms, the daily tasks and the live sale recorded, and the events
// 53, 54 and 55 in the order they came.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "competitions/charm_city/charm_city_controller.h"
#include "competitions/charm_city/charm_city_rank_controller.h"
#include "engine/net/form.h"
#include "framework/ui/my_button.h"
#include "framework/ui/ui_manager.h"
#include "player/token_num.h"
#include "tests/player/services_fixture.h"

namespace Game::testing {

class CharmCityClientTest : public ServicesTest {
public:
    template <class T>
    static T* Shown();

protected:
    static constexpr std::int64_t kHourMs = 3600LL * 1000;

    // Starts everything with the server's clock `hoursIn` hours into season 2.
    void StartCharmCity(double hoursIn = 10);
    // Season 2's start plus `hours` on the server's clock.
    void SetServerHours(double hours);
    std::int64_t SeasonStartMs(int n) const;

    void SetGdp(const TokenNum& gdp);
    // Presses the menu's charm-city tab once unlocked (the loading window, then the entry chain)
    // and steps until the chain has closed the loading window.
    void PressTab();
    static bool LoadingShown();
    static CharmCityModel& season() { return *CharmCityController::Instance().charmCityModel; }
    static CharmCityRankModel& arena() { return *CharmCityRankController::Instance().rankModel; }
    // A tap as the pointer delivers it; nothing on a button that cannot be clicked.
    static void Tap(Framework::MyButton* button);

    // Another village on the same server, as its own device would ask.
    nlohmann::json Other(const std::string& method, const std::string& target,
                         const engine::net::FormFields& form = {});

    std::vector<std::pair<int, int>> events;  // (kind, value) of 53, 54, 55
    std::vector<int> tasks;                   // daily-task kinds reported
};

template <class T>
T* CharmCityClientTest::Shown() {
    auto* w = Framework::UIManager::Instance().FindLoaded<T>();
    return w && w->node()->ActiveInHierarchy() ? w : nullptr;
}

}  // namespace Game::testing
