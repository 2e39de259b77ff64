#pragma once
// The fixture of the village tests: the player's systems on the default tables (see PlayerTest),
// the village started as start-up does, toasts and short sounds recorded, and helpers to set
// the wallet and read the saved village document.
#include <optional>
#include <string>
#include <vector>

#include "player/token_num.h"
#include "tests/player/player_fixture.h"
#include "village/building_data.h"

namespace Game::testing {

class VillageTest : public PlayerTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // BackGroundController.BackgroundInit, then BuildingController.Init, as the start-up list runs them.
    void StartVillage();
    // Saves as on quit, starts a fresh process on the same data folder and starts the village again.
    void RestartVillage();

    static void SetGold(std::string_view amount);
    static void SetGdp(std::string_view amount);
    static TokenNum Gold();
    static TokenNum Gdp();
    // The saved village document as written (nothing when absent).
    static std::optional<BuildingData> SavedVillage();
    // Founds a product building at once, as the end of a founding does.
    static void Found(int buildingId);
    // Every save listener writes its document.
    static void SaveGameForTest();

    std::vector<std::string> toasts;

private:
    void Wire();
    int toastListener_ = 0;
};

}  // namespace Game::testing
