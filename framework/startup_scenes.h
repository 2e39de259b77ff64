#pragma once
// The three scenes of start-up and the call that starts the game:
//   "Logo"          the logo (LogoController), which loads the update scene;
//   "AssetsUpdate"  the game-entry object, the content updater and its screen;
//   "Main"          the game scene, where the village opens.
namespace Framework {

struct StartupScenes {
    static constexpr const char* kLogo = "Logo";
    static constexpr const char* kAssetsUpdate = "AssetsUpdate";
    static constexpr const char* kMain = "Main";

    static void Register();
    // Registers the scenes and loads the logo scene: the host's start-of-game call.
    static void StartGame();
};

}  // namespace Framework
