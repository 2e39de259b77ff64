/*
 * Drives the content update as a resumable sequence of steps and then hands over to the game
 * scene. Start() wires the downloader and the network monitor and calls StartUpdate(), which runs
 * Checking(): it copies built-in content if that is newer, fetches the server's version list,
 * queues what differs and asks the player before downloading. `_step` records how far this got, so
 * a retry, a return from the background or a network change resumes there instead of starting
 * over. The paths meet in OnComplete(), which runs its work once; `_completed` then makes the
 * pause and network handlers return at once.
 */
#include "framework/update_manager.h"

#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "engine/assets/content_archive.h"
#include "engine/assets/text_asset.h"
#include "engine/core/application.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/reset.h"
#include "engine/core/scene.h"
#include "engine/io/file.h"
#include "engine/io/file_ops.h"
#include "engine/net/downloader.h"
#include "engine/net/http_client.h"
#include "framework/message_box.h"
#include "framework/my_log.h"
#include "framework/server_host.h"

namespace Framework {

namespace fs = std::filesystem;
using engine::net::NetworkReach;

namespace {

// Fills {0}, {1} and so on in order of the arguments: "{0}/{1}" with "3" and "10" gives "3/10".
// One occurrence of each slot is replaced, and an argument without a slot is ignored.
std::string Format(std::string text, std::initializer_list<std::string> args) {
    int index = 0;
    for (const auto& arg : args) {
        const std::string slot = "{" + std::to_string(index++) + "}";
        if (auto at = text.find(slot); at != std::string::npos) text.replace(at, slot.size(), arg);
    }
    return text;
}

fs::path BuiltInBundles() { return fs::path(engine::Paths::StreamingAssetsPath()) / "Bundles"; }

// The content archive's name, the first entry of its version list.
constexpr const char* kArchive = "res";

// Whether the archive's copy of `entry` differs from it (or the archive lacks it), by the length
// and MD5 its directory holds.
bool IsNewInArchive(const engine::assets::ContentArchive& archive, const VersionEntry& entry) {
    const auto* held = archive.Find(entry.name);
    return !held || held->length != entry.len || held->md5 != entry.hash;
}

}  // namespace

// The switch has no default, so compilers that warn about unhandled enumerators can point at a
// newly added step. The throw is reached for a value outside the enum.
const char* ToString(UpdateManager::Step step) {
    switch (step) {
        case UpdateManager::Step::Wait:
            return "Wait";
        case UpdateManager::Step::Copy:
            return "Copy";
        case UpdateManager::Step::Coping:
            return "Coping";
        case UpdateManager::Step::Versions:
            return "Versions";
        case UpdateManager::Step::Prepared:
            return "Prepared";
        case UpdateManager::Step::Download:
            return "Download";
    }
    throw std::invalid_argument("UpdateManager::Step");
}

UpdateManager::UpdateManager() : _downloader(std::make_unique<engine::net::Downloader>()) {}

// Defined here because the header only forward-declares Downloader, and unique_ptr needs the
// complete type to delete it. The listener captures `this`, so it must be removed before the
// object goes; the id is 0 if OnDestroy() already did so.
UpdateManager::~UpdateManager() {
    if (_monitorId) engine::net::Reachability::RemoveListener(_monitorId);
}

// The hooks are static and outlive any one updater. While no loadGameSceneAsync is installed,
// GetLoadGameSceneAsync() answers false and a loaded game scene stays held.
void UpdateManager::ResetHooks() {
    loadGameData = nullptr;
    loadGameSceneAsync = nullptr;
}

// The listener is optional and not owned: these four forwarders do nothing without one.
void UpdateManager::OnStart() {
    if (Listener) Listener->OnStart();
}
void UpdateManager::OnMessage(const std::string& msg) {
    if (Listener) Listener->OnMessage(msg);
}
void UpdateManager::OnProgress(float progress) {
    if (Listener) Listener->OnProgress(progress);
}
void UpdateManager::OnClear() {
    if (Listener) Listener->OnClear();
}

// The callbacks, the address and the save path must all be in place before StartUpdate(), since
// the check uses them from its first steps.
void UpdateManager::Start() {
    _downloader->onUpdate = [this](std::uint64_t p, std::uint64_t s, double v) { OnUpdate(p, s, v); };
    _downloader->onComplete = [this] { OnComplete(); };
    _downloader->onError = [this](const engine::net::DownloadItem& item, const std::string& e) {
        OnDownloadError(item, e);
    };
    // The network monitor: only real changes after this moment are reported.
    _lastReach = engine::net::Reachability::Current();
    _monitorId = engine::net::Reachability::AddListener([this](NetworkReach reach) {
        // A report that repeats the last known state is dropped, so an unchanged network does not
        // restart the update.
        if (reach == _lastReach) return;
        _lastReach = reach;
        OnReachablityChanged(reach);
    });
    if (auto address = engine::assets::LoadResourceText(kAddressResource)) {
        std::string url = *address;
        while (!url.empty() && (url.back() == '\n' || url.back() == '\r' || url.back() == ' ')) url.pop_back();
        // A resource that is blank after trimming leaves the default address. File names are
        // appended to the address directly, as in _downloadUrl + "ver", so it has to end with a
        // slash.
        if (!url.empty()) _downloadUrl = url;
    } else {
        MyLog::LogError("内置资源 Address 不存在，使用默认更新地址 " + _downloadUrl);
    }
    _downloadUrl = ServerHost::RewriteBaseAddress(_downloadUrl);  // the host's --server
    _savePath = engine::Paths::PersistentDataPath() + "/" + "Bundles" + "/";
    _step = Step::Wait;
    // The asset manager looks in _savePath before the built-in content (see text_asset.h).
    StartUpdate();
    engine::Log::Info(std::string("StartUpdate.Development:") + (development ? "True" : "False"));
}

void UpdateManager::Update() {
    // The monitor looks at the device's network once a second.
    if (engine::Time::RealTime() >= _nextNetworkCheck) {
        // The next check is set from the current time, not the previous due time, so a long stall
        // is followed by one check rather than a burst.
        _nextNetworkCheck = engine::Time::RealTime() + 1.0f;
        engine::net::Reachability::Check();
    }
}

void UpdateManager::OnDestroy() {
    if (_monitorId) engine::net::Reachability::RemoveListener(_monitorId);
    // Zeroed so that the destructor does not remove the listener a second time.
    _monitorId = 0;
    _downloader->Stop();
    // Open boxes may hold callbacks that capture `this`, so they must not outlive the component.
    MessageBox::DestroyAll();
}

// Begins or resumes the check. `_step` is left alone on purpose: after a failed version request it
// is still Versions, so a retry asks the server again without repeating the copy. The earlier task
// is stopped first so that two checks do not work on the same state.
void UpdateManager::StartUpdate() {
    OnStart();
    if (checking) checking.Stop();
    checking = StartTask(Checking());
}

// The steps are tested one after another, not in a switch, because each may move `_step` on to the
// next. With newer built-in content one run goes Wait, Copy, Coping, Versions, Prepared; a run
// started at Prepared goes straight to the prompt.
engine::Task UpdateManager::Checking() {
    engine::file::CreateDirectories(_savePath);
    if (_step == Step::Wait) _step = Step::Copy;
    if (_step == Step::Copy) co_await CopyCheck();
    if (_step == Step::Coping) {
        co_await UpdateCopy();
        // Set only after the whole copy has finished: a run stopped halfway leaves Coping behind,
        // and the next one copies again.
        _step = Step::Versions;
        co_await RequestVersions();
    } else if (_step == Step::Versions) {
        co_await RequestVersions();
    }
    if (_step == Step::Prepared) co_await Prompt();
}

// Chooses between copying and asking the server by comparing version numbers. With local version
// 12 and built-in 10 the built-in list is kept for MatchesBuiltIn() and the step becomes Versions;
// with local 8 it becomes Coping.
engine::Task UpdateManager::CopyCheck() {
    const int localVersion = VersionList::LoadVersion(fs::path(_savePath) / "ver");
    const fs::path tmp = fs::path(_savePath) / "ver.tmp";
    // The built-in list is copied under a temporary name so that the local "ver" stays untouched;
    // UpdateCopy() reads the same file again.
    const bool copied = engine::file::CopyWithProgress(BuiltInBundles() / "ver", tmp);
    co_await engine::NextFrame{};
    auto builtIn = copied ? VersionList::Load(tmp) : std::nullopt;
    // Without a readable built-in list there is nothing to compare or copy, so the server's list
    // decides alone.
    if (!builtIn) {
        _step = Step::Versions;
        co_return;
    }
    if (localVersion >= builtIn->version) {
        _baseVersions = std::move(builtIn);
        _step = Step::Versions;
    } else {
        _step = Step::Coping;
    }
}

engine::Task UpdateManager::UpdateCopy() {
    auto list = VersionList::Load(fs::path(_savePath) / "ver.tmp");
    if (!list) co_return;
    const auto& entries = list->entries;
    // Built-in content in one archive: that one file is all there is to copy.
    if (!entries.empty() && entries.front().name == kArchive) {
        OnMessage("正在复制文件");
        engine::file::CopyWithProgress(
            BuiltInBundles() / kArchive, fs::path(_savePath) / kArchive,
            [this](std::uint64_t done, std::uint64_t total) {
                // A total of zero counts as finished, which also avoids dividing by zero.
                OnProgress(total ? static_cast<float>(done) / static_cast<float>(total) : 1.0f);
            });
        co_await engine::NextFrame{};
        co_return;
    }
    const int count = static_cast<int>(entries.size());
    for (int index = 0; index < count; ++index) {
        const auto& entry = entries[static_cast<std::size_t>(index)];
        // A copy error leaves the file new, so the version check fetches it.
        engine::file::CopyWithProgress(BuiltInBundles() / entry.name, fs::path(_savePath) / entry.name);
        OnMessage(Format("正在复制文件：{0}/{1}", {std::to_string(index), std::to_string(count)}));
        OnProgress(static_cast<float>(index) / static_cast<float>(count));
        // Gives up a frame after each file so that the screen can show the progress.
        co_await engine::NextFrame{};
    }
}

// Ends in one of three ways: downloads prepared and the step set to Prepared, completion at once
// for an empty list, or a box after a failure. In the failure case `_step` stays at Versions,
// which is what makes the retry come back here.
engine::Task UpdateManager::RequestVersions() {
    OnMessage("正在获取版本信息...");
    if (!engine::net::Reachability::CanReach(_downloadUrl)) {
        auto box = MessageBox::Show("提示", "请检查网络连接状态", "重试", "退出");
        co_await box;
        // Tested before isOk(), because a box taken down without an answer, as when the game
        // returns from the background, must not be treated as a choice to quit.
        if (box->Closed()) co_return;
        if (box->isOk()) {
            StartUpdate();
        } else {
            MyLog::LogStackInfo("检查网络连接状态  退出");
            Quit();
        }
        co_return;
    }
    engine::net::HttpRequest get;
    get.url = _downloadUrl + "ver";
    get.timeout = std::chrono::milliseconds(10000);
    auto request = engine::net::HttpClient::Main().Send(std::move(get));
    co_await request;
    const auto& response = request.Response();
    if (!response.Ok()) {
        // The player reads why in Chinese; the transfer's own words go to the log.
        const std::string detail =
            response.networkError ? response.errorText : "HTTP " + std::to_string(response.status);
        MyLog::LogError("获取服务器版本失败：" + detail);
        const std::string reason =
            response.networkError ? "无法连接到服务器" : "服务器返回错误（" + std::to_string(response.status) + "）";
        auto box = MessageBox::Show("提示", Format("获取服务器版本失败：{0}", {reason}), "重试", "退出");
        co_await box;
        if (box->Closed()) co_return;
        if (box->isOk()) {
            StartUpdate();
        } else {
            MyLog::LogStackInfo("获取服务器版本失败  退出");
            Quit();
        }
        co_return;
    }
    std::string error;
    auto list = VersionList::Parse(response.body, &error);
    // The local list is replaced only by a list that passed every check.
    if (list && !engine::file::ReplaceAtomically(fs::path(_savePath) / "ver", response.body, {.keepBackup = false}))
        error = "cannot write " + _savePath + "ver";
    // Covers both a list that did not parse and one that parsed but could not be written; in the
    // second case `list` is set and `error` tells them apart. "ver" is written before the content
    // is fetched, but that does not hide an interrupted download: PrepareDownloads() looks at the
    // content itself, not at the version number.
    if (!list || !error.empty()) {
        MyLog::LogError("版本文件加载失败 " + error);
        auto box = MessageBox::Show("提示", "版本文件加载失败", "重试", "退出");
        co_await box;
        if (box->Closed()) co_return;
        if (box->isOk()) {
            StartUpdate();
        } else {
            MyLog::LogStackInfo("版本文件加载失败  退出");
            Quit();
        }
        co_return;
    }
    _versions = std::move(list->entries);
    // Returning here also guarantees a first entry to PrepareArchiveDownloads(), which calls
    // front() without a check.
    if (_versions.empty()) {
        OnComplete();
        co_return;
    }
    PrepareDownloads();
    _step = Step::Prepared;
}

// Tells whether the game can read the built-in file instead of downloading. The list entry must
// agree in length and hash, and the file itself is checked too. Without a kept built-in list the
// answer is no, so the file is downloaded.
bool UpdateManager::MatchesBuiltIn(const VersionEntry& entry) const {
    if (!_baseVersions) return false;
    for (const auto& base : _baseVersions->entries)
        if (base.name == entry.name)
            return base.len == entry.len && base.hash == entry.hash && !IsNew(BuiltInBundles(), entry);
    return false;
}

void UpdateManager::PrepareDownloads() {
    // A retry comes through here again; clearing first keeps files from being queued twice.
    _downloader->Clear();
    _queued = false;
    if (enableVFS) {
        PrepareArchiveDownloads();
        return;
    }
    // Every entry is a loose file (no single archive): each one the folder lacks is queued, unless
    // it is missing here and the built-in copy is that very file (the game then reads the
    // built-in one). A stale local copy is always replaced: it would hide the built-in one.
    for (const auto& entry : _versions)
        if (IsNew(_savePath, entry) && !(!fs::exists(fs::path(_savePath) / entry.name) && MatchesBuiltIn(entry)))
            Queue(entry);
}

void UpdateManager::Queue(const VersionEntry& entry) {
    // The listed hash and length go with the request so that the received file can be checked
    // against them.
    _downloader->Add(_downloadUrl + entry.name, entry.name, fs::path(_savePath) / entry.name, entry.hash, entry.len);
    _queued = true;
}

// The archive first: without it (or with one that cannot be read) only the archive is fetched.
// With it, each further file of the list that neither a downloaded copy nor the archive holds as
// listed is fetched on its own; the downloaded copy is read in place of the archive's.
void UpdateManager::PrepareArchiveDownloads() {
    if (_versions.front().name != kArchive)
        MyLog::LogError(std::string("内容档案的版本列表第一项应为 ") + kArchive + "，而是 " + _versions.front().name);
    auto archive = engine::assets::ContentArchive::Open(fs::path(_savePath) / _versions.front().name);
    if (!archive) {
        Queue(_versions.front());
        return;
    }
    // Starts at 1 because entry 0 is the archive itself.
    for (std::size_t i = 1; i < _versions.size(); ++i) {
        const VersionEntry& entry = _versions[i];
        const bool downloaded = fs::exists(fs::path(_savePath) / entry.name);
        // A downloaded copy hides the archive's, so when one exists it alone is checked. Suppose
        // the list says 120 bytes and the archive holds 100: with no downloaded copy the file is
        // queued, while with a matching 120-byte copy it is not.
        if (downloaded ? IsNew(_savePath, entry) : IsNewInArchive(*archive, entry)) Queue(entry);
    }
}

// Relies on PrepareDownloads() having filled the downloader, whose total size decides whether
// there is anything to ask. The step becomes Download only after the player agrees, so a resume
// before that shows the prompt again.
engine::Task UpdateManager::Prompt() {
    OnMessage("正在检查版本信息...");
    const std::uint64_t total = _downloader->Size();
    if (total == 0) {
        OnComplete();
        co_return;
    }
    auto box = MessageBox::Show(
        "提示", Format("发现内容更新，总计需要下载 {0} 内容", {engine::net::SizeText(static_cast<double>(total))}),
        "下载", "退出");
    co_await box;
    if (box->Closed()) co_return;
    if (box->isOk()) {
        _downloader->Start();
        _step = Step::Download;
    } else {
        MyLog::LogStackInfo("发现内容更新，总计需要下载   退出");
        Quit();
    }
}

void UpdateManager::OnUpdate(std::uint64_t progress, std::uint64_t size, double speed) {
    OnMessage(Format("下载中...{0}/{1}, 速度：{2}",
                     {engine::net::SizeText(static_cast<double>(progress)),
                      engine::net::SizeText(static_cast<double>(size)), engine::net::SpeedText(speed)}));
    // Divided as doubles and narrowed afterwards, since a float cannot hold large byte counts
    // exactly: 512 of 2048 gives 0.25. An empty download counts as full.
    OnProgress(size > 0 ? static_cast<float>(static_cast<double>(progress) / static_cast<double>(size)) : 1.0f);
}

void UpdateManager::OnDownloadError(const engine::net::DownloadItem& item, const std::string& error) {
    // A file that failed or did not match its list replaced nothing; the player may try again.
    engine::Log::Error("Download of \"" + item.name + "\" refused: " + error);
    MessageBox::Show("提示", Format("下载文件失败：{0}", {item.name}), "重试", "退出",
                     [this](MessageBox::EventId button) {
                         if (button == MessageBox::EventId::Ok) {
                             _downloader->Restart();
                         } else {
                             MyLog::LogStackInfo("下载文件失败  退出");
                             Quit();
                         }
                     });
}

// Reached from the downloader, from an empty version list and from a prompt with nothing to
// download. The flag makes a second call harmless, so the game scene is not loaded twice.
void UpdateManager::OnComplete() {
    if (_completed) return;
    _completed = true;  // from here on the scene loading owns the rest
    if (checking) checking.Stop();
    if (enableVFS && fs::exists(fs::path(_savePath) / kArchive)) {
        // Downloaded files are read in place of the archive's copies; the archive is read anew.
        if (_queued) OnMessage("更新本地版本信息");
        MountArchive();
    }
    OnProgress(1);
    OnMessage("更新完成");
    StartTask(LoadGameScene());
}

void UpdateManager::MountArchive() {
    std::string error;
    auto archive = engine::assets::ContentArchive::Open(fs::path(_savePath) / kArchive, &error);
    // A failure is only logged here; the player hears of it from InitAssetManager(), which finds
    // no mounted archive.
    if (!archive) {
        MyLog::LogError("内容档案无法读取：" + error);
        return;
    }
    engine::assets::MountArchive(std::move(*archive));
}

// Returns no value on success and the text for the player otherwise. The error_code overload keeps
// a file system error from throwing; it then counts as a missing directory.
std::optional<std::string> UpdateManager::InitAssetManager() {
    if (enableVFS && !engine::assets::MountedArchive()) return std::string("内容档案 ") + kArchive + " 无法读取";
    std::error_code ec;
    if (!fs::is_directory(engine::Paths::ContentRoot(), ec)) return "找不到内容目录 " + engine::Paths::ContentRoot();
    return std::nullopt;
}

engine::Task UpdateManager::LoadGameScene() {
    OnMessage("正在初始化");
    auto error = InitAssetManager();
    co_await engine::NextFrame{};
    if (error) {
        auto box = MessageBox::Show("提示", "初始化异常错误：" + *error + "请联系技术支持", "确定", "取消");
        // There is no retry at this point: once the box is done with, the game quits whichever
        // button was pressed.
        co_await box;
        MyLog::LogStackInfo("初始化错误  退出");
        Quit();
        co_return;
    }
    OnProgress(0);
    OnMessage("加载游戏场景");
    co_await LoadGameSceneAsync();
}

// Loads the scene but holds its activation until GetLoadGameSceneAsync() says yes, polling once a
// frame. loadGameData runs before the load begins, with a frame given up on either side of it.
engine::Task UpdateManager::LoadGameSceneAsync() {
    co_await engine::NextFrame{};
    if (loadGameData) loadGameData();
    co_await engine::NextFrame{};
    auto load = engine::SceneManager::LoadSceneAsync(gameScene);
    load->allowSceneActivation = false;
    for (;;) {
        if (load->IsDone()) co_return;
        OnProgress(load->progress());
        if (GetLoadGameSceneAsync()) {
            OnProgress(1);
            co_await engine::NextFrame{};
            load->allowSceneActivation = true;
            engine::Log::Info("GameScene  Enter");
            co_return;
        }
        co_await engine::NextFrame{};
    }
}

// Going to the background stops a running download; coming back restarts it, or resumes the check
// in the other steps. Nothing happens before the update begins, after completion, or while a
// network change is being handled, since that handler does its own restart.
void UpdateManager::OnApplicationPause(bool hasPause) {
    if (_completed || _reachabilityChanged || _step == Step::Wait) return;
    if (hasPause) {
        if (_step == Step::Download) _downloader->Stop();
        return;
    }
    // Closed before resuming, because the resumed check may show its own box and the old one would
    // remain beside it.
    MessageBox::CloseAll();
    if (_step == Step::Download) {
        _downloader->Restart();
    } else {
        StartUpdate();
    }
}

void UpdateManager::OnReachablityChanged(NetworkReach reach) {
    if (_completed || _step == Step::Wait) return;
    // Stays set while the no-network box is open, which keeps OnApplicationPause() from restarting
    // the update behind it. It is cleared when the network returns or the player chooses to go on.
    _reachabilityChanged = true;
    if (_step == Step::Download) _downloader->Stop();
    if (reach != NetworkReach::NotReachable) {
        if (_step == Step::Download) {
            _downloader->Restart();
        } else {
            StartUpdate();
        }
        _reachabilityChanged = false;
        MessageBox::CloseAll();
        return;
    }
    MessageBox::Show("提示！", "找不到网络，请确保手机已经联网", "确定", "退出", [this](MessageBox::EventId button) {
        if (button == MessageBox::EventId::No) {
            MyLog::LogStackInfo("找不到网络，请确保手机已经联网 退出");
            Quit();
            return;
        }
        if (_step == Step::Download) {
            _downloader->Restart();
        } else {
            StartUpdate();
        }
        _reachabilityChanged = false;
    });
}

void UpdateManager::Clear() {
    MessageBox::Show("提示", "清除数据后所有数据需要重新下载，请确认！", "清除", "取消",
                     [this](MessageBox::EventId button) {
                         if (button != MessageBox::EventId::Ok) return;
                         OnMessage("数据清除完毕");
                         OnProgress(0);
                         _versions.clear();
                         _downloader->Clear();
                         _reachabilityChanged = false;
                         // At Wait the pause and network handlers do nothing, so they do not
                         // restart the update by themselves. The next StartUpdate() begins at Copy
                         // and creates the deleted folder again.
                         _step = Step::Wait;
                         OnClear();
                         std::error_code ec;
                         if (fs::exists(_savePath, ec)) fs::remove_all(_savePath, ec);
                     });
}

void UpdateManager::Quit() {
    MyLog::LogStackInfo("UpdateManager Quit");
    engine::Application::Quit();
}

}  // namespace Framework
