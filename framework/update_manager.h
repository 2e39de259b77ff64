#pragma once
// The content updater of the update scene: brings the downloadable content under the persistent
// data path's "Bundles" folder up to date, then loads the game scene with its activation held
// until the game says it has finished loading.
//
//   Wait -> Copy -> (Coping ->) Versions -> Prepared -> Download -> completion -> game scene
//
// Every failure asks the player to retry or quit. Once the completion has run, the updater no
// longer reacts to trips to the background or network changes, so the game scene loads once.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/task.h"
#include "engine/net/reachability.h"
#include "framework/version_list.h"

namespace engine::net {
class Downloader;
struct DownloadItem;
}  // namespace engine::net

namespace Framework {

// What the update screen hears.
class IUpdateManager {
public:
    virtual ~IUpdateManager() = default;
    virtual void OnStart() = 0;
    virtual void OnMessage(const std::string& msg) = 0;
    virtual void OnProgress(float progress) = 0;
    virtual void OnVersion(const std::string& ver) = 0;
    virtual void OnClear() = 0;
};

class UpdateManager : public engine::Component {
public:
    enum class Step { Wait = 0, Copy = 1, Coping = 2, Versions = 3, Prepared = 4, Download = 5 };

    // The update server used until start-up reads the built-in "Address".
    static constexpr const char* kDefaultDownloadUrl = "http://127.0.0.1:18620/update/";
    static constexpr const char* kAddressResource = "Address";

    UpdateManager();
    ~UpdateManager() override;

    // Set in the scene.
    std::string gameScene = "Main";
    // The content is one archive "res" (the first entry of the version list) holding the files,
    // with the files updated since downloaded beside it, instead of loose files.
    bool enableVFS = false;
    bool development = false;
    IUpdateManager* Listener = nullptr;

    // Installed by the game-entry object: the game's loading step, run once after the update, and
    // its answer whether the game scene may activate.
    static inline std::function<void()> loadGameData;
    static inline std::function<bool()> loadGameSceneAsync;
    static void ResetHooks();

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool hasPause) override;

    void StartUpdate();
    // Asks the player, then deletes the downloaded content (not called by the update itself).
    void Clear();
    void Quit();
    bool GetLoadGameSceneAsync() const { return loadGameSceneAsync && loadGameSceneAsync(); }

    // The network monitor's report.
    void OnReachablityChanged(engine::net::NetworkReach reach);

    Step step() const { return _step; }
    const std::string& downloadUrl() const { return _downloadUrl; }
    const std::string& savePath() const { return _savePath; }
    const std::vector<VersionEntry>& versions() const { return _versions; }
    engine::net::Downloader& downloader() { return *_downloader; }
    // The completion has run: the game scene is being loaded.
    bool completed() const { return _completed; }

private:
    void OnStart();
    void OnMessage(const std::string& msg);
    void OnProgress(float progress);
    void OnClear();

    void OnUpdate(std::uint64_t progress, std::uint64_t size, double speed);
    void OnComplete();
    void OnDownloadError(const engine::net::DownloadItem& item, const std::string& error);

    engine::Task Checking();
    engine::Task CopyCheck();
    engine::Task UpdateCopy();
    engine::Task RequestVersions();
    engine::Task Prompt();
    engine::Task LoadGameScene();
    engine::Task LoadGameSceneAsync();
    void PrepareDownloads();
    void PrepareArchiveDownloads();
    void Queue(const VersionEntry& entry);
    // Opens "res" and makes it the content archive the game reads from.
    void MountArchive();
    // Starts the asset manager on the updated content; an error text when it cannot.
    std::optional<std::string> InitAssetManager();

    Step _step = Step::Wait;
    std::string _downloadUrl = kDefaultDownloadUrl;
    std::unique_ptr<engine::net::Downloader> _downloader;
    std::string _savePath;
    std::vector<VersionEntry> _versions;
    std::optional<VersionList> _baseVersions;  // the built-in list, when it is not newer
    // Whether the built-in list holds `entry` as it is and its built-in file matches it.
    bool MatchesBuiltIn(const VersionEntry& entry) const;
    bool _reachabilityChanged = false;
    engine::TaskRef checking;

    bool _completed = false;
    bool _queued = false;  // the last preparation queued downloads
    int _monitorId = 0;
    engine::net::NetworkReach _lastReach = engine::net::NetworkReach::ViaLocalArea;
    float _nextNetworkCheck = 0;
};

const char* ToString(UpdateManager::Step step);

}  // namespace Framework
