// The content update against the real server over loopback: downloads with progress, matching
// files, the built-in copy, network loss and return, trips to the background, refused lists and
// refused files, and the one scene load after the completion.
#include <gmock/gmock.h>

#include <regex>

#include "engine/assets/content_archive.h"
#include "engine/assets/text_asset.h"
#include "engine/core/application.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/net/downloader.h"
#include "engine/net/http_client.h"
#include "framework/update_screen.h"
#include "tests/framework/startup_fixture.h"

namespace Framework::testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

const std::string kChinese = "Assets/GameAssets/Language/chinese.txt";

class UpdateManagerTest : public StartupTest {
protected:
    // The update scene on its own: the updater and its screen, the game scene counting its loads,
    // and an activation hook that answers yes.
    void StartUpdater() {
        engine::SceneManager::Register("Main", [this](engine::Scene&) {
            ++mainLoads_;
            engine::Node::Create("Main");
        });
        UpdateManager::loadGameSceneAsync = [] { return true; };
        engine::Node* root = engine::Node::Create("UpdateManager");
        updater_ = root->AddComponent<UpdateManager>();
        screen_ = engine::Node::Create("UpdateScreen", root)->AddComponent<UpdateScreen>();
        screen_->Attach(updater_.Get());
    }

    bool InGame() const { return engine::SceneManager::Active().name() == "Main"; }
    // Keeps the screen's messages past the end of the update scene.
    bool StepToGame() {
        bool reached = StepUntil([this] {
            if (auto* s = screen_.Get()) messages_ = s->messages();
            return InGame();
        });
        return reached;
    }
    static std::string Read(const fs::path& p) { return engine::file::ReadAll(p).value_or("<missing>"); }

    engine::Handle<UpdateManager> updater_;
    engine::Handle<UpdateScreen> screen_;
    std::vector<std::string> messages_;
    int mainLoads_ = 0;
};

TEST(DownloadTexts, SizeAndSpeedTexts) {
    struct Case {
        double bytes;
        const char* size;
    } cases[] = {{0, "0.00B"},           {1023, "1023.00B"},  {1024, "1.00KB"},         {1536, "1.50KB"},
                 {1048575, "1024.00KB"}, {1048576, "1.00MB"}, {5.5 * 1048576, "5.50MB"}};
    for (const auto& c : cases) {
        EXPECT_EQ(engine::net::SizeText(c.bytes), c.size) << c.bytes;
        EXPECT_EQ(engine::net::SpeedText(c.bytes), std::string(c.size) + "/s") << c.bytes;
    }
}

TEST(DownloadNames, OnlyPlainRelativeNamesAreSafe) {
    for (const char* good : {"ver", "res", "Assets/GameAssets/Language/chinese.txt", "a b/c.txt", "x..y"})
        EXPECT_TRUE(engine::net::IsSafeFileName(good)) << good;
    for (const char* bad : {"", "../evil.txt", "a/../../b", "..", "/etc/passwd", "C:/Windows/x", "c:evil", "a\\b",
                            "a//b", "a/./b", "dir/", "tab\there"})
        EXPECT_FALSE(engine::net::IsSafeFileName(bad)) << bad;
}

TEST(VersionListFormat, ParsesAndRefuses) {
    auto list = VersionList::Parse(
        "3\n\na/b.txt 12 0123456789abcdef0123456789abcdef\r\nname with space 0 "
        "d41d8cd98f00b204e9800998ecf8427e\n");
    ASSERT_TRUE(list);
    EXPECT_EQ(list->version, 3);
    ASSERT_EQ(list->entries.size(), 2u);
    EXPECT_EQ(list->entries[0].name, "a/b.txt");
    EXPECT_EQ(list->entries[0].len, 12u);
    EXPECT_EQ(list->entries[1].name, "name with space");
    EXPECT_EQ(VersionList::Parse(list->ToText())->entries[1].hash, "d41d8cd98f00b204e9800998ecf8427e");

    for (const char* bad :
         {"", "x\n", "1\nfile 12\n", "1\nfile -1 d41d8cd98f00b204e9800998ecf8427e\n",
          "1\nfile 1 D41D8CD98F00B204E9800998ECF8427E\n", "1\nfile 1 abc\n",
          "1\n../up 1 d41d8cd98f00b204e9800998ecf8427e\n", "1\n/abs 1 d41d8cd98f00b204e9800998ecf8427e\n"}) {
        std::string error;
        EXPECT_FALSE(VersionList::Parse(bad, &error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
}

TEST_F(UpdateManagerTest, LocalFileIsNewWhenMissingOrItsLengthOrHashDiffers) {
    engine::file::WriteAll(Local() / "same.txt", "hello");
    engine::file::WriteAll(Local() / "other.txt", "hellO");
    EXPECT_FALSE(IsNew(Local(), {"same.txt", 5, Md5Of("hello")}));
    EXPECT_TRUE(IsNew(Local(), {"missing.txt", 5, Md5Of("hello")}));
    EXPECT_TRUE(IsNew(Local(), {"same.txt", 6, Md5Of("hello")}));
    EXPECT_TRUE(IsNew(Local(), {"other.txt", 5, Md5Of("hello")}));
}

TEST_F(UpdateManagerTest, NewerServerFilesDownloadWithProgressThenTheGameSceneLoads) {
    const std::string big(300 * 1024, 'x');
    auto served = Served();
    served.File(kChinese, "k=新的文字|").File("Extra/big.bin", big);
    served.WriteList(7);
    StartServer(served.Root());
    StartUpdater();

    auto box = WaitForBox();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->title, "提示");
    EXPECT_EQ(box->content, "发现内容更新，总计需要下载 " + engine::net::SizeText(big.size() + 15.0) + " 内容");
    EXPECT_EQ(box->okText, "下载");
    EXPECT_EQ(box->noText, "退出");
    EXPECT_EQ(updater_->step(), UpdateManager::Step::Prepared);
    box->Press(MessageBox::EventId::Ok);
    EXPECT_EQ(updater_->step(), UpdateManager::Step::Prepared);  // the waiting check goes on next frame
    StepFrames(1);
    EXPECT_EQ(updater_->step(), UpdateManager::Step::Download);

    ASSERT_TRUE(StepToGame());
    EXPECT_EQ(Read(Local() / kChinese), "k=新的文字|");
    EXPECT_EQ(Read(Local() / "Extra/big.bin"), big);
    EXPECT_EQ(VersionList::LoadVersion(Local() / "ver"), 7);

    // Progress lines: sizes done and in total, and the speed, in the update's own texts.
    const std::regex progress(R"(下载中\.\.\.\d+\.\d\d(MB|KB|B)/300\.01KB, 速度：\d+\.\d\d(MB|KB|B)/s)");
    int progressLines = 0;
    for (const auto& m : messages_) progressLines += std::regex_match(m, progress) ? 1 : 0;
    EXPECT_GE(progressLines, 1);
    EXPECT_THAT(messages_, Contains("更新完成"));
    EXPECT_THAT(messages_, Contains("加载游戏场景"));
    EXPECT_EQ(mainLoads_, 1);
}

TEST_F(UpdateManagerTest, MatchingFilesDownloadNothingAndAskNothing) {
    StartServer();  // serves exactly the built-in bundles
    StartUpdater();
    int boxes = 0;
    ASSERT_TRUE(StepUntil([&] {
        boxes += MessageBox::Top() ? 1 : 0;
        if (auto* s = screen_.Get()) messages_ = s->messages();
        return InGame();
    }));
    EXPECT_EQ(boxes, 0);
    // First run: the built-in content is copied, then the server list finds every file current.
    EXPECT_THAT(messages_, ElementsAre("正在复制文件：0/1", "正在获取版本信息...", "正在检查版本信息...", "更新完成",
                                       "正在初始化", "加载游戏场景"));
    EXPECT_EQ(Read(Local() / kChinese), Read(content_ / kChinese));
}

TEST_F(UpdateManagerTest, BuiltInListIsCopiedOnlyWhenNewerThanTheLocalOne) {
    struct Case {
        int localVersion;  // -1: no local list
        bool copies;
    } cases[] = {{-1, true}, {0, true}, {1, false}, {2, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.localVersion);
        fs::remove_all(Local());
        if (c.localVersion >= 0) {
            BundleFolder local(Local());
            local.File(kChinese, "old");
            local.WriteList(c.localVersion);
        }
        messages_.clear();
        StartServer();
        StartUpdater();
        int boxes = 0;
        ASSERT_TRUE(StepUntil([&] {
            if (auto box = MessageBox::Top()) {
                ++boxes;
                box->Press(MessageBox::EventId::Ok);  // a skipped copy leaves the old file to download
            }
            if (auto* s = screen_.Get()) messages_ = s->messages();
            return InGame();
        }));
        ASSERT_FALSE(messages_.empty());
        EXPECT_EQ(messages_.front() == "正在复制文件：0/1", c.copies);
        EXPECT_EQ(boxes, c.copies ? 0 : 1);
        EXPECT_EQ(Read(Local() / kChinese), Read(content_ / kChinese));
        // The game's kept-alive connections would hold the server's stop.
        engine::SceneManager::Reset();
        engine::RunDeferredDestroys();
        engine::net::HttpClient::ResetMain();
        server_.reset();
        MessageBox::DestroyAll();
    }
}

// With a local list at least as new as the built-in one, a file missing locally whose built-in
// copy is the server's file is read from the built-in content instead of being downloaded.
TEST_F(UpdateManagerTest, AMissingFileThatMatchesTheBuiltInCopyIsNotDownloaded) {
    struct Case {
        const char* name;
        bool builtInDamaged;    // the built-in file no longer matches its own list
        bool serverHasAnother;  // the server lists another version of the file
        bool downloads;
    } cases[] = {
        {"matches the built-in copy", false, false, false},
        {"the built-in file is damaged", true, false, true},
        {"the server has another version", false, true, true},
    };
    const std::string builtIn = Read(content_ / "StreamingAssets/Bundles" / kChinese);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(Local());
        BundleFolder(Local()).WriteList(1);  // as new as the built-in list, and no files
        engine::file::WriteAll(content_ / "StreamingAssets/Bundles" / kChinese, c.builtInDamaged ? "damaged" : builtIn);
        fs::remove_all(Served().Root());
        auto served = Served();
        served.File(kChinese, c.serverHasAnother ? "k=服务器的|" : builtIn);
        served.WriteList(2);
        StartServer(served.Root());
        StartUpdater();
        int boxes = 0;
        ASSERT_TRUE(StepUntil([&] {
            if (auto box = MessageBox::Top()) {
                ++boxes;
                box->Press(MessageBox::EventId::Ok);
            }
            return InGame();
        }));
        EXPECT_EQ(boxes, c.downloads ? 1 : 0);
        EXPECT_EQ(fs::exists(Local() / kChinese), c.downloads);
        engine::SceneManager::Reset();
        engine::RunDeferredDestroys();
        engine::net::HttpClient::ResetMain();
        server_.reset();
        MessageBox::DestroyAll();
    }
}

TEST_F(UpdateManagerTest, NoNetworkAsksToRetryAndGoesOnWhenTheNetworkIsBack) {
    StartServer();
    engine::net::Reachability::SetOverride(engine::net::NetworkReach::NotReachable);
    StartUpdater();
    auto box = WaitForBox();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->content, "请检查网络连接状态");
    EXPECT_EQ(box->okText, "重试");
    EXPECT_EQ(box->noText, "退出");

    // "重试" without the network repeats only the version request, and asks again.
    box->Press(MessageBox::EventId::Ok);
    auto again = WaitForBox();
    ASSERT_TRUE(again);
    EXPECT_NE(again, box);
    EXPECT_EQ(again->content, "请检查网络连接状态");
    EXPECT_EQ(std::count(screen_->messages().begin(), screen_->messages().end(), "正在复制文件：0/1"), 1);

    // The network comes back: the prompt closes and the update goes on to the game scene.
    engine::net::Reachability::SetOverride(engine::net::NetworkReach::ViaLocalArea);
    EXPECT_TRUE(again->Closed());
    EXPECT_EQ(MessageBox::Top(), nullptr);
    ASSERT_TRUE(StepToGame());
    EXPECT_THAT(messages_, Contains("更新完成"));
    EXPECT_FALSE(engine::Application::IsQuitRequested());
}

TEST_F(UpdateManagerTest, QuitButtonOfTheNetworkPromptQuits) {
    StartServer();
    engine::net::Reachability::SetOverride(engine::net::NetworkReach::NotReachable);
    StartUpdater();
    auto box = WaitForBox();
    ASSERT_TRUE(box);
    box->Press(MessageBox::EventId::No);
    StepFrames(1);
    EXPECT_TRUE(engine::Application::IsQuitRequested());
}

TEST_F(UpdateManagerTest, NetworkLostDuringTheDownloadStopsItAndItsReturnRestartsIt) {
    auto served = Served();
    served.File(kChinese, "k=新|").File("Extra/a.bin", std::string(64 * 1024, 'a'));
    served.WriteList(3);
    StartServer(served.Root());
    StartUpdater();
    auto box = WaitForBox();
    ASSERT_TRUE(box);
    box->Press(MessageBox::EventId::Ok);
    StepFrames(1);  // the download starts; its first transfer step comes with the next frame
    ASSERT_EQ(updater_->step(), UpdateManager::Step::Download);

    engine::net::Reachability::SetOverride(engine::net::NetworkReach::NotReachable);
    EXPECT_FALSE(updater_->downloader().IsRunning());
    auto lost = MessageBox::Top();
    ASSERT_TRUE(lost);
    EXPECT_EQ(lost->title, "提示！");
    EXPECT_EQ(lost->content, "找不到网络，请确保手机已经联网");
    EXPECT_EQ(lost->okText, "确定");
    EXPECT_EQ(lost->noText, "退出");
    StepUntil([] { return false; }, 20);
    EXPECT_FALSE(fs::exists(Local() / "Extra/a.bin"));
    EXPECT_FALSE(InGame());

    // Back before the player answers: the download restarts and the prompt closes.
    engine::net::Reachability::SetOverride(engine::net::NetworkReach::ViaLocalArea);
    EXPECT_TRUE(lost->Closed());
    EXPECT_TRUE(updater_->downloader().IsRunning());
    ASSERT_TRUE(StepToGame());
    EXPECT_EQ(Read(Local() / "Extra/a.bin"), std::string(64 * 1024, 'a'));
}

TEST_F(UpdateManagerTest, BackgroundDuringTheDownloadResumesWithoutANewPrompt) {
    auto served = Served();
    served.File(kChinese, "k=新|");
    served.WriteList(3);
    StartServer(served.Root());
    StartUpdater();
    auto box = WaitForBox();
    ASSERT_TRUE(box);
    box->Press(MessageBox::EventId::Ok);
    StepFrames(1);
    ASSERT_EQ(updater_->step(), UpdateManager::Step::Download);
    engine::Application::Pause(true);
    EXPECT_FALSE(updater_->downloader().IsRunning());
    engine::Application::Pause(false);
    EXPECT_TRUE(updater_->downloader().IsRunning());
    int boxes = 0;
    ASSERT_TRUE(StepUntil([&] {
        boxes += MessageBox::Top() ? 1 : 0;
        return InGame();
    }));
    EXPECT_EQ(boxes, 0);
    EXPECT_EQ(Read(Local() / kChinese), "k=新|");
}

// Without the server the prompt says so in Chinese; the connection error is only logged.
TEST_F(UpdateManagerTest, AnUnreachableServerIsToldInChineseAndTheDetailIsLogged) {
    StartServer();
    server_.reset();  // nothing listens on its port any more
    StartUpdater();
    auto box = WaitForBox();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->content, "获取服务器版本失败：无法连接到服务器");
    EXPECT_EQ(box->okText, "重试");
    EXPECT_TRUE(Logged(engine::LogType::Error, "获取服务器版本失败："));
}

TEST_F(UpdateManagerTest, AListWithAnUnsafeNameIsRefusedAndWritesNothing) {
    auto served = Served();
    served.File(kChinese, "k=新|").File("../escaped.txt", "evil");
    served.WriteList(9);
    StartServer(served.Root());
    StartUpdater();
    auto box = WaitForBox();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->content, "版本文件加载失败");
    EXPECT_EQ(box->okText, "重试");
    EXPECT_TRUE(Logged(engine::LogType::Error, "refused file name"));
    // The local list stays the copied built-in one; nothing lands beside the folder.
    EXPECT_EQ(VersionList::LoadVersion(Local() / "ver"), -1);
    EXPECT_FALSE(fs::exists(DataDir() / "escaped.txt"));
    EXPECT_EQ(updater_->downloader().Items().size(), 0u);
}

TEST_F(UpdateManagerTest, AFileThatDoesNotMatchItsListIsRefusedAndReplacesNothing) {
    struct Case {
        const char* what;
        std::optional<std::uint64_t> length;
        std::optional<std::string> hash;
    } cases[] = {{"wrong MD5", {}, Md5Of("something else")}, {"longer than listed", 3, {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(Local());
        fs::remove_all(Served().Root());
        auto served = Served();
        served.File(kChinese, "k=新的文字|", c.length, c.hash);
        served.WriteList(4);
        StartServer(served.Root());
        StartUpdater();
        auto box = WaitForBox();
        ASSERT_TRUE(box);
        box->Press(MessageBox::EventId::Ok);
        auto refused = WaitForBox();
        ASSERT_TRUE(refused);
        EXPECT_EQ(refused->content, "下载文件失败：" + kChinese);
        EXPECT_EQ(refused->okText, "重试");
        // The copied built-in file is still there, untouched, and no partial file is left.
        EXPECT_EQ(Read(Local() / kChinese), Read(content_ / kChinese));
        EXPECT_FALSE(fs::exists(Local() / (kChinese + ".download")));
        EXPECT_FALSE(InGame());
        EXPECT_THAT(screen_->messages(), Not(Contains("更新完成")));
        // The game's kept-alive connections would hold the server's stop.
        engine::SceneManager::Reset();
        engine::RunDeferredDestroys();
        engine::net::HttpClient::ResetMain();
        server_.reset();
        MessageBox::DestroyAll();
    }
}

TEST_F(UpdateManagerTest, AfterTheCompletionPauseAndNetworkChangesLoadNothingAgain) {
    StartServer();
    StartUpdater();
    UpdateManager::loadGameSceneAsync = [] { return false; };  // the game is still loading
    ASSERT_TRUE(StepUntil([&] { return updater_ && updater_->completed(); }));
    engine::Application::Pause(true);
    engine::Application::Pause(false);
    engine::net::Reachability::SetOverride(engine::net::NetworkReach::NotReachable);
    engine::net::Reachability::SetOverride(engine::net::NetworkReach::ViaLocalArea);
    StepUntil([] { return false; }, 30);
    EXPECT_EQ(MessageBox::Top(), nullptr);
    EXPECT_FALSE(InGame());  // held until the game says it has loaded
    UpdateManager::loadGameSceneAsync = [] { return true; };
    ASSERT_TRUE(StepToGame());
    StepUntil([] { return false; }, 30);
    EXPECT_EQ(mainLoads_, 1);
    EXPECT_EQ(std::count(messages_.begin(), messages_.end(), "更新完成"), 1);
}

TEST_F(UpdateManagerTest, ClearingAsksFirstThenDeletesTheDownloadedContent) {
    StartServer();
    StartUpdater();
    UpdateManager::loadGameSceneAsync = [] { return false; };
    ASSERT_TRUE(StepUntil([&] { return updater_ && updater_->completed(); }));
    ASSERT_TRUE(fs::exists(Local() / kChinese));

    updater_->Clear();
    auto box = MessageBox::Top();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->content, "清除数据后所有数据需要重新下载，请确认！");
    EXPECT_EQ(box->okText, "清除");
    EXPECT_EQ(box->noText, "取消");
    box->Press(MessageBox::EventId::No);
    EXPECT_TRUE(fs::exists(Local() / kChinese));

    updater_->Clear();
    MessageBox::Top()->Press(MessageBox::EventId::Ok);
    EXPECT_FALSE(fs::exists(Local()));
    EXPECT_EQ(updater_->step(), UpdateManager::Step::Wait);
    EXPECT_EQ(screen_->progressText(), "数据清除完毕");
}

TEST_F(UpdateManagerTest, AStoppedDownloadGoesOnFromWhatArrived) {
    const std::string body(256 * 1024, 'z');
    auto served = Served();
    served.File("Extra/z.bin", body);
    served.WriteList(2);
    StartServer(served.Root());
    // Half of the file arrived before the last stop.
    engine::file::WriteAll(Local() / "Extra/z.bin.download", body.substr(0, body.size() / 2));
    engine::net::Downloader downloader;
    bool done = false;
    std::string error;
    downloader.onComplete = [&] { done = true; };
    downloader.onError = [&](const engine::net::DownloadItem&, const std::string& e) { error = e; };
    downloader.Add(server_->Base() + "update/Extra/z.bin", "Extra/z.bin", Local() / "Extra/z.bin", Md5Of(body),
                   body.size());
    EXPECT_EQ(downloader.Size(), body.size());
    downloader.Start();
    EXPECT_EQ(downloader.Position(), body.size() / 2);
    ASSERT_TRUE(StepUntil([&] { return done || !error.empty(); }));
    EXPECT_EQ(error, "");
    EXPECT_EQ(Read(Local() / "Extra/z.bin"), body);
    EXPECT_FALSE(fs::exists(Local() / "Extra/z.bin.download"));
}

}  // namespace
}  // namespace Framework::testing

namespace Framework::testing {
namespace {

// The content as one archive: the first run fetches the archive alone and the game reads its files
// from it; a later list with one file changed fetches that file alone, read in place of the
// archive's copy; an archive that cannot be read stops at the initialisation prompt.
class ArchiveUpdateTest : public UpdateManagerTest {
protected:
    // Serves the archive of `files` first in the list, then each file loose beside it.
    void Serve(const std::vector<std::pair<std::string, std::string>>& files, int version,
               std::optional<std::string> archiveBytes = {}) {
        const fs::path made = serverDir_->Path() / "made.res";
        ASSERT_TRUE(engine::assets::ContentArchive::Write(made, files));
        auto served = Served();
        served.File("res", archiveBytes.value_or(Read(made)));
        for (const auto& [name, bytes] : files) served.File(name, bytes);
        served.WriteList(version);
    }
    // One run of the update scene to the game, pressing "下载" on the prompt.
    void RunUpdate() {
        StartServer(Served().Root());
        StartUpdater();
        updater_->enableVFS = true;
        prompts_.clear();
        ASSERT_TRUE(StepUntil([&] {
            if (auto box = MessageBox::Top()) {
                prompts_.push_back(box->content);
                box->Press(MessageBox::EventId::Ok);
            }
            if (auto* s = screen_.Get()) messages_ = s->messages();
            return InGame();
        }));
    }
    void EndRun() {
        engine::SceneManager::Reset();
        engine::RunDeferredDestroys();
        engine::net::HttpClient::ResetMain();
        server_.reset();
        MessageBox::DestroyAll();
    }
    std::vector<std::string> prompts_;
};

TEST_F(ArchiveUpdateTest, TheArchiveComesWholeAndThenOnlyItsChangedFiles) {
    fs::remove(BuiltIn().Root() / "ver");  // nothing built in: the server's content is all there is
    const std::string words = "k=档案里的文字|";
    Serve({{kChinese, words}, {"Extra/a.txt", "aaa"}}, 1);
    RunUpdate();
    const std::uint64_t archiveSize = fs::file_size(Served().Root() / "res");
    EXPECT_THAT(prompts_, ElementsAre("发现内容更新，总计需要下载 " +
                                      engine::net::SizeText(static_cast<double>(archiveSize)) + " 内容"));
    EXPECT_TRUE(fs::exists(Local() / "res"));
    EXPECT_FALSE(fs::exists(Local() / kChinese));  // only the archive was fetched
    EXPECT_EQ(engine::assets::LoadText(kChinese), words);
    auto extra = engine::assets::Resolve("Extra/a.txt");
    ASSERT_TRUE(extra);
    EXPECT_EQ(Read(*extra), "aaa");
    EXPECT_EQ(mainLoads_, 1);
    EndRun();

    // One file changes on the server: only it is fetched, and it is read instead of the archive's.
    Serve({{kChinese, words}, {"Extra/a.txt", "bbbb"}}, 2);
    RunUpdate();
    EXPECT_THAT(prompts_, ElementsAre("发现内容更新，总计需要下载 4.00B 内容"));
    EXPECT_THAT(messages_, Contains("更新本地版本信息"));
    EXPECT_EQ(engine::assets::LoadText("Extra/a.txt"), "bbbb");
    EXPECT_EQ(engine::assets::LoadText(kChinese), words);
    EndRun();

    // Nothing changed: no prompt, the archive and the downloaded file are read as they are.
    RunUpdate();
    EXPECT_TRUE(prompts_.empty());
    EXPECT_EQ(engine::assets::LoadText("Extra/a.txt"), "bbbb");
}

TEST_F(ArchiveUpdateTest, AnArchiveThatCannotBeReadStopsAtTheInitialisationPrompt) {
    fs::remove(BuiltIn().Root() / "ver");
    Serve({{kChinese, "k=v|"}}, 1, std::string("not an archive"));
    StartServer(Served().Root());
    StartUpdater();
    updater_->enableVFS = true;
    std::vector<std::string> prompts;
    StepUntil([&] {
        if (auto box = MessageBox::Top()) {
            prompts.push_back(box->content);
            box->Press(MessageBox::EventId::Ok);
        }
        return prompts.size() >= 2 || InGame();
    });
    EXPECT_FALSE(InGame());
    ASSERT_EQ(prompts.size(), 2u);
    EXPECT_EQ(prompts[1], "初始化异常错误：内容档案 res 无法读取请联系技术支持");
    EXPECT_EQ(engine::assets::MountedArchive(), nullptr);
}

}  // namespace
}  // namespace Framework::testing
