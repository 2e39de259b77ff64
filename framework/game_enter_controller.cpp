#include "framework/game_enter_controller.h"

#include <ctime>

#include "config/config_helper.h"
#include "engine/assets/asset_manager.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/prefs.h"
#include "engine/core/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "framework/encrypt_tool.h"
#include "framework/game_mgr.h"
#include "framework/localization.h"
#include "framework/log_system.h"
#include "framework/media/atlas_mgr.h"
#include "framework/media/audio_manager.h"
#include "framework/message_box.h"
#include "framework/my_log.h"
#include "framework/opening_controller.h"
#include "framework/startup_steps.h"
#include "framework/system_control.h"
#include "framework/ui/ui_manager.h"
#include "framework/update_manager.h"

namespace Framework {

namespace {
void Call(const Slot<void()>& hook) { hook(); }

double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}
}  // namespace

GameEnterController::GameEnterController() = default;
GameEnterController::~GameEnterController() = default;

void GameEnterController::Awake() {
    MonoSingleton::Awake();
    if (_instance != this) return;  // a second entry object goes; the first one runs start-up
    LoadGameDataEnd = false;
    // Multi-touch stays off: the game reads one pointer (the engine's input has no other mode).
    LogSystem::Instance().Init();
    engine::SceneManager::MarkSurvivesSceneChanges(node());
    loadEnd = false;
    ownsHooks_ = true;
    UpdateManager::loadGameData = [this] { SetLoadGameAction(); };
    UpdateManager::loadGameSceneAsync = [this] { return LoadGameSceneAsync(); };
    engine::Resets::Register(&UpdateManager::loadGameData, [] { UpdateManager::ResetHooks(); });
    Call(StartupHooks::Get().adsInitSDK);
    Call(StartupHooks::Get().adsLoadRewardAd);
}

void GameEnterController::OnDestroy() {
    MonoSingleton::OnDestroy();
    if (ownsHooks_) UpdateManager::ResetHooks();  // they would call into this object
}

void GameEnterController::Start() {
    StartTask(OpenGameScene());
    // The frame rate is the host's: 30 frames a second (kFrameRate) for the whole game.
    toolsInitList.clear();
    toolsInitList.emplace_back([this] { LocalizationInit(); });
    otherModuleList.clear();
    otherModuleList.emplace_back([this] { AudioManagerInit(); });
    otherModuleList.emplace_back([this] { AtlasMgrInit(); });
    otherModuleList.emplace_back([this] { UIManagerInit(); });
}

void GameEnterController::SetLoadGameAction() {
    if (LoadGameDataEnd) return;
    // (A full garbage collection would go here; memory is freed as it goes.)
    const double start = ThreadCpuSeconds();
    // Playing on without tables or without the save key would start an empty village and save
    // it over the player's: start-up stops here with the reason instead.
    std::string problem;
    if (!TolvaneConfig::ConfigHelper::Init())
        problem = "配置表加载失败：" + TolvaneConfig::ConfigHelper::error();
    else if (!EncryptTool::KeyUsable())
        problem = "存档密钥设置无法使用，存档没有读取也没有改动";
    if (!problem.empty()) {
        StopStartup(problem);
        return;
    }
    const double tablesLoaded = ThreadCpuSeconds();
    SystemControl::SystemInit();
    tableLoadCpuSeconds = tablesLoaded - start;
    systemInitCpuSeconds = ThreadCpuSeconds() - tablesLoaded;
    LoadStart();
    LoadGameDataEnd = true;
    UpdateManager::loadGameData = nullptr;
}

void GameEnterController::StopStartup(const std::string& problem) {
    MyLog::LogError(problem);
    LoadGameDataEnd = true;  // the game scene is never let in
    MessageBox::Show("提示", problem, "退出", "", [](MessageBox::EventId) {
        MyLog::LogStackInfo("加载游戏数据失败  退出");
        engine::Application::Quit();
    });
}

void GameEnterController::LoadStart() {
    StartTask(LoadActionList(&toolsInitList, [this] { OnComplete(); }));
}

void GameEnterController::OnComplete() {
    StartTask(LoadActionList(&otherModuleList, [this] { GameInit(); }));
}

void GameEnterController::GameInit() {
    if (auto* mgr = GameMgr::Instance()) mgr->GameInit();
}

void GameEnterController::LocalizationInit() { localization = std::make_unique<Localization>(); }

void GameEnterController::AudioManagerInit() {
    if (auto* audio = AudioManager::Instance()) audio->Init();
    AudioPause();
}

// The music stays silent while the game loads.
void GameEnterController::AudioPause() {
    if (auto* audio = AudioManager::Instance()) {
        audio->SetMainMusicMute(true);
        audio->SetClipMusicMute(true);
    }
}

void GameEnterController::AtlasMgrInit() { AtlasMgr::Instance().Init(); }

void GameEnterController::UIManagerInit() { UIManager::Instance().Init(); }

void GameEnterController::GameLoadEnd() {
    if (engine::Prefs::GetInt(kFirstEnterGame, 0) <= 0) {
        StartupHooks::Get().newUserGuideEvent(2, "开始片头动画");
        if (engine::Prefs::GetInt(kFirstEnterGame, 0) <= 0) {
            // The black layer covers the screen before the game scene activates; the opening
            // plays over it. (Overlay canvas order 1000, reference 720 x 1280.)
            openingCanvas_ = node()->AddComponent<engine::Canvas>();
            openingCanvas_->sortingOrder = 1000;
            openingCanvas_->referenceResolution = {720, 1280};
            engine::Node* image = engine::Node::Create("Image", node());
            image->rect().sizeDelta = {720, 1700};
            image->AddComponent<engine::Image>()->color = engine::Color::Black();
            Image = image;
            StartTask(LoadMovie());
        }
    } else {
        isPlayAudio = true;
    }
    loadEnd = true;
}

engine::Task GameEnterController::LoadMovie() {
    OpeningController::RegisterTypes();
    // The template is read on a later frame, as an asynchronous load would be.
    co_await engine::NextFrame{};
    engine::Node* movie = engine::AssetManager::InstantiateResource(MOVIE_PREFAB_PATH, node(), &_request);
    if (!movie) {
        // Without its opening the first run would never end: count it as played.
        engine::Log::Error(std::string("InstantiateGameObject obj is null Path:") + MOVIE_PREFAB_PATH);
        MovieEndCallBack();
        co_return;
    }
    _moviePrefab = movie;
}

void GameEnterController::MovieEndCallBack() {
    if (isPlayAudio) return;  // the opening ends once
    StartupHooks::Get().newUserGuideEvent(3, "动画结束");
    if (auto* movie = _moviePrefab.Get()) engine::Node::Destroy(movie);
    if (_request) engine::AssetManager::Release(_request);
    _request.reset();
    if (auto* canvas = openingCanvas_.Get()) node()->RemoveComponent(canvas);
    if (auto* image = Image.Get()) engine::Node::Destroy(image);
    engine::Prefs::SetInt(kFirstEnterGame, 1);
    isPlayAudio = true;
}

engine::Task GameEnterController::OpenGameScene() {
    while (!(loadEnd && isPlayAudio)) co_await engine::NextFrame{};
    LoadRelatedData();
    AudioPlay();
    co_await engine::NextFrame{};
    Call(StartupHooks::Get().sceneUnlockModelInit);
    co_await engine::NextFrame{};
    StartupHooks::Get().newDayNotify();
    Call(StartupHooks::Get().preloadRewardsWindow);
    _openGameSceneDone = true;
}

void GameEnterController::LoadRelatedData() {
    Call(StartupHooks::Get().merchantsInitCacheEntIdList);
    Call(StartupHooks::Get().merchantsLoadAllEnterpriseInfo);
}

void GameEnterController::AudioPlay() {
    if (auto* audio = AudioManager::Instance()) {
        audio->SetMainMusicMute(false);
        audio->SetClipMusicMute(false);
        audio->AudioStop();
        audio->AudioPlay();
    }
}

}  // namespace Framework
