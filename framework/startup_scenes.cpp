#include "framework/startup_scenes.h"

#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "framework/game_enter_controller.h"
#include "framework/logo_controller.h"
#include "framework/update_manager.h"
#include "framework/update_screen.h"

namespace Framework {

void StartupScenes::Register() {
    engine::SceneManager::Register(kLogo, [](engine::Scene&) {
        engine::Node* root = engine::Node::Create("Logo");
        engine::Node* logo = engine::Node::Create("logo", root);
        root->AddComponent<LogoController>()->logo = logo;
    });
    engine::SceneManager::Register(kAssetsUpdate, [](engine::Scene&) {
        // The entry object wakes first, so its hooks are in before the updater starts.
        engine::Node::Create("GameEnterController")->AddComponent<GameEnterController>();
        engine::Node* root = engine::Node::Create("UpdateManager");
        auto* updater = root->AddComponent<UpdateManager>();
        updater->gameScene = kMain;
        engine::Node::Create("UpdateScreen", root)->AddComponent<UpdateScreen>()->Attach(updater);
    });
    engine::SceneManager::Register(kMain, [](engine::Scene&) { engine::Node::Create("Main"); });
}

void StartupScenes::StartGame() {
    Register();
    engine::SceneManager::LoadSceneAsync(kLogo);
}

}  // namespace Framework
