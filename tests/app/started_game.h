#pragma once
// The real game as a player starts it: the game server, the game's own install list, and start-up
// through to the village map.
#include <gtest/gtest.h>

#include "app/features.h"
#include "framework/startup_scenes.h"
#include "tests/framework/startup_fixture.h"

namespace Game {

class StartedGameTest : public Framework::testing::StartupTest {
protected:
    // Call through ASSERT_NO_FATAL_FAILURE: a village that never shows ends the test.
    void StartTheGame() {
        StartServer();
        InstallAllFeatures();
        Framework::StartupScenes::StartGame();
        ASSERT_TRUE(SkipToTheVillage());
    }
};

}  // namespace Game
