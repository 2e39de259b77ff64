/*
 * Registers a builder for each start-up scene and starts the first one. The builders create their
 * nodes and components in code and wire them together: the logo controller gets its logo node, the
 * updater gets the name of the game scene, and the update screen is attached to the updater.
 * Creation order matters, since components are wired to objects made before them.
 */
#include "framework/startup_scenes.h"

#include "engine/assets/asset_manager.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/templates/builtin_components.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "framework/game_enter_controller.h"
#include "framework/logo_controller.h"
#include "framework/update_manager.h"
#include "framework/update_screen.h"

namespace Framework {

void StartupScenes::Register() {
    engine::SceneManager::Register(kLogo, [](engine::Scene&) {
        engine::Node* root = engine::Node::Create("Logo");
        root->rect().Stretch();
        root->AddComponent<engine::Canvas>();
        root->AddComponent<engine::Image>()->color = engine::Color::Black();
        engine::Node* logo = engine::Node::Create("logo", root);
        logo->rect().sizeDelta = {360, 360};
        logo->AddComponent<engine::Image>()->color = {46, 104, 58, 255};
        root->AddComponent<LogoController>()->logo = logo;
    });
    engine::SceneManager::Register(kAssetsUpdate, [](engine::Scene&) {
        // The entry object wakes first, so its hooks are in before the updater starts.
        engine::Node::Create("GameEnterController")->AddComponent<GameEnterController>();
        engine::Node* root = engine::Node::Create("UpdateManager");
        auto* updater = root->AddComponent<UpdateManager>();
        updater->gameScene = kMain;
        engine::RegisterEngineComponents();
        engine::Node* screen = engine::AssetManager::InstantiateResource(UpdateScreen::kResourcePath, nullptr);
        // Without the resource a bare node takes its place, so the updater still gets a screen
        // component attached.
        if (!screen) screen = engine::Node::Create("UpdateScreen");
        screen->AddComponent<UpdateScreen>()->Attach(updater);
    });
    engine::SceneManager::Register(kMain, [](engine::Scene&) { engine::Node::Create("Main"); });
}

void StartupScenes::StartGame() {
    // Registration comes first because the load refers to the scene by name.
    Register();
    engine::SceneManager::LoadSceneAsync(kLogo);
}

}  // namespace Framework
