#pragma once
// The game-entry object: lives across the scenes and runs start-up. It hooks its loading step and
// its activation test into the content updater, loads the tables, creates the core systems, runs
// the two load lists of framework modules, hands over to game-logic start, lets the game scene
// activate, plays the opening on the very first run and then runs the last start-up tasks.
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/asset_manager.h"
#include "engine/core/object.h"
#include "engine/core/task.h"
#include "framework/load_engine.h"
#include "framework/mono_singleton.h"

namespace engine {
class Canvas;
}

namespace Framework {

class Localization;

class GameEnterController : public MonoSingleton<GameEnterController> {
public:
    static constexpr const char* kFirstEnterGame = "FirstEnterGame";
    static constexpr const char* MOVIE_PREFAB_PATH = "Prefab/TimeLine";
    static constexpr int kFrameRate = 30;

    std::vector<LoadEngine> toolsInitList;
    std::vector<LoadEngine> otherModuleList;
    bool loadEnd = false;
    bool isPlayAudio = false;
    bool IsFirst = false;
    bool IsCanMessagePush = false;
    bool LoadGameDataEnd = false;
    std::unique_ptr<Localization> localization;
    // The black full-screen layer under the opening (first run only).
    engine::Handle<engine::Node> Image;

    // The entry object if it exists (never creates one).
    static GameEnterController* Existing() { return _applicationIsQuitting ? nullptr : _instance; }

    GameEnterController();
    ~GameEnterController() override;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void SetLoadGameAction();
    bool LoadGameSceneAsync() const { return loadEnd; }
    void LoadStart();
    void OnComplete();
    void GameInit();
    void LocalizationInit();
    void AudioManagerInit();
    void AudioPause();
    void AtlasMgrInit();
    void UIManagerInit();
    void GameLoadEnd();
    void MovieEndCallBack();
    void LoadRelatedData();
    void AudioPlay();
    // Asks the game server for the offline seconds and hands them to the game clock. No start-up
    // step calls it. Defined with the game-server client it uses (player/load_interval_time.cpp).
    void LoadIntervalTime();

    // CPU seconds of this thread spent in the loading step's table load and in creating the core
    // systems (which read their save documents), for the start-up benchmark.
    double tableLoadCpuSeconds = 0;
    double systemInitCpuSeconds = 0;

    // The opening instance while it plays.
    engine::Node* moviePrefab() const { return _moviePrefab.Get(); }
    // The last start-up tasks have run.
    bool openGameSceneDone() const { return _openGameSceneDone; }

private:
    // Shows why the game cannot load, with "退出"; nothing is created or saved.
    void StopStartup(const std::string& problem);
    engine::Task OpenGameScene();
    engine::Task LoadMovie();

    engine::AssetRequestPtr _request;
    engine::Handle<engine::Node> _moviePrefab;
    engine::Handle<engine::Canvas> openingCanvas_;
    bool _openGameSceneDone = false;
    bool ownsHooks_ = false;
};

}  // namespace Framework
