/*
 * Checks the game's host from its command line to its exit code. Option parsing is tested as a
 * plain table, and RunHost is called inside the test process with a start callback, where a test
 * registers quit listeners, sends requests or hooks the frame loop before the frames run. The
 * remaining tests start the built executable, through a shell or by fork and exec, and judge it by
 * its exit code, its printed lines and the files it leaves in its data folder. Tests that need the
 * real server start it first and pass its port to the game.
 */
#include "app/host.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "engine/core/clock.h"
#include "engine/core/frame_loop.h"
#include "engine/core/paths.h"
#include "engine/core/prefs.h"
#include "engine/io/file.h"
#include "engine/net/http_client.h"
#include "engine/ui/ui_host.h"
#include "framework/data_store.h"
#include "framework/game_mgr.h"
#include "tests/server/server_support.h"
#include "tests/support/headless_fixture.h"

namespace Game {
namespace {

class HostTest : public test_support::HeadlessTest {};

TEST_F(HostTest, OptionsTable) {
    // A row gives what parsing must yield. The defaults mean "not given": -1 for the run length
    // and an empty string for the server, so a row names a field just when its options set it.
    struct Case {
        std::vector<std::string> args;
        std::string error;
        bool headless = false;
        double seconds = -1;
        std::string server = "";
    };
    // The server rows fix the accepted form: http or https, a host and an explicit port. A single
    // trailing slash is dropped from the result, while a longer path, a user name, a missing port,
    // port 0 or port 70000 is refused.
    const Case cases[] = {
        {{}, ""},
        {{"--headless", "--run-seconds", "5", "--data-dir", "/tmp/x"}, "", true, 5},
        {{"--run-seconds", "0.5"}, "", false, 0.5},
        {{"--fullscreen"}, "unknown option: --fullscreen"},
        {{"--data-dir"}, "--data-dir needs a folder"},
        {{"--run-seconds", "soon"}, "--run-seconds needs a number of seconds (0 or more)"},
        {{"--run-seconds", "-1"}, "--run-seconds needs a number of seconds (0 or more)"},
        {{"--run-seconds"}, "--run-seconds needs a number of seconds (0 or more)"},
        {{"--screenshot"}, "--screenshot needs a file name"},
        {{"--headless", "--screenshot", "last.png"}, "", true},
        {{"--server", "http://10.0.0.5:9000"}, "", false, -1, "http://10.0.0.5:9000"},
        {{"--server", "https://game.example:443/"}, "", false, -1, "https://game.example:443"},
        {{"--server", "http://[::1]:18620"}, "", false, -1, "http://[::1]:18620"},
        {{"--server", "http://127.0.0.1"}, "--server needs http://HOST:PORT"},
        {{"--server", "http://127.0.0.1:0"}, "--server needs http://HOST:PORT"},
        {{"--server", "http://127.0.0.1:70000"}, "--server needs http://HOST:PORT"},
        {{"--server", "http://127.0.0.1:80/api/"}, "--server needs http://HOST:PORT"},
        {{"--server", "http://user@host:80"}, "--server needs http://HOST:PORT"},
        {{"--server", "ftp://host:21"}, "--server needs http://HOST:PORT"},
        {{"--server"}, "--server needs http://HOST:PORT"},
        {{"--content"}, "--content needs a folder"},
        {{"--content", "/srv/content", "--headless"}, "", true},
    };
    for (const auto& k : cases) {
        auto parse = ParseHostOptions(k.args);
        EXPECT_EQ(parse.error, k.error);
        // A refused command line is judged by its message alone; the options parsed so far are not
        // looked at.
        if (!k.error.empty()) continue;
        EXPECT_EQ(parse.options.headless, k.headless);
        // -1 can stand for an absent run length because a negative number is itself refused, as
        // the "-1" row shows.
        EXPECT_EQ(parse.options.runSeconds.value_or(-1), k.seconds);
        EXPECT_EQ(parse.options.server.value_or(""), k.server);
    }
}

// A save and quit listener, as the game's systems are.
struct Recorder : Framework::IDataSave, Framework::IOnApplicationQuit {
    std::vector<std::string> calls;
    // Game time at the quit call; -1 as long as no quit has come.
    float quitAt = -1;
    void LoadData() override {}
    void SaveData() override { calls.push_back("save"); }
    void MyApplicationQuit() override {
        calls.push_back("quit");
        quitAt = engine::Time::GameTime();
    }
};

TEST_F(HostTest, HeadlessRunQuitsThroughTheQuitNotificationAfterItsGameTime) {
    Recorder recorder;
    HostOptions options;
    options.headless = true;
    options.runSeconds = 2;
    options.dataDir = (DataDir() / "run").string();
    int code = RunHost(options, [&] {
        recorder.AddSaveEvent();
        recorder.AddApplicationQuitListener();
    });
    EXPECT_EQ(code, 0);
    // The whole list is compared, so a second save, a second quit or a quit before the save fails
    // here.
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"save", "quit"}));
    EXPECT_FLOAT_EQ(recorder.quitAt, 2.0f);
    // Two seconds of game time in 60 frames means a step of 1/30 second, however fast the frames
    // really ran.
    EXPECT_EQ(engine::Time::FrameCount(), 60);
    EXPECT_EQ(engine::Paths::PersistentDataPath(), (DataDir() / "run").string());
}

// What a quit listener posts (the offline moment, at the end of every session) reaches the server
// before the process ends, and a headless run meets a reply on the frame after its request.
TEST_F(HostTest, TheLastPostsReachTheServerAndRepliesMeetTheNextFrame) {
    httplib::Server server;
    // Atomic because the handler counts on a server thread, not on the test's own.
    std::atomic<int> posts{0};
    server.Post("/offline", [&](const httplib::Request&, httplib::Response& res) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        ++posts;
        res.set_content("{}", "application/json");
    });
    server.Get("/time", [](const httplib::Request&, httplib::Response& res) {
        // The reply is held for 50 ms of real time, so a host that stepped on without waiting
        // would meet it later than the next frame.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        res.set_content("now", "text/plain");
    });
    const int port = server.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port, 0);
    // From here to the join the test uses EXPECT, not ASSERT: an early return would destroy a
    // thread that is still joinable, which ends the whole process.
    std::thread serving([&] { server.listen_after_bind(); });
    const std::string base = "http://127.0.0.1:" + std::to_string(port);

    // Sends its post from inside the quit notification, when the frames of the run are over, and
    // without a callback, so the server's count is the evidence that it arrived.
    struct Poster : Framework::IOnApplicationQuit {
        std::string url;
        void MyApplicationQuit() override {
            engine::net::HttpRequest post;
            post.method = engine::net::HttpMethod::Post;
            post.url = url + "/offline";
            post.timeout = std::chrono::milliseconds(1500);
            engine::net::HttpClient::Main().Send(post);
        }
    } poster;
    poster.url = base;
    // If no proper reply comes, answeredAt stays -1 and cannot equal sentAt + 1.
    std::int64_t sentAt = -1, answeredAt = -1;
    HostOptions options;
    options.headless = true;
    options.runSeconds = 1;
    options.dataDir = (DataDir() / "run").string();
    EXPECT_EQ(RunHost(options,
                      [&] {
                          poster.AddApplicationQuitListener();
                          engine::net::HttpRequest get;
                          get.url = base + "/time";
                          get.timeout = std::chrono::milliseconds(1500);
                          sentAt = engine::Time::FrameCount();
                          engine::net::HttpClient::Main().Send(get, [&](const engine::net::HttpResponse& r) {
                              if (r.body == "now") answeredAt = engine::Time::FrameCount();
                          });
                      }),
              0);
    engine::net::HttpClient::ResetMain();  // closes the kept-alive connections the server waits on
    // Stopping makes listen_after_bind return on the serving thread; without it the join would
    // wait forever.
    server.stop();
    serving.join();
    EXPECT_EQ(posts, 1);
    EXPECT_EQ(answeredAt, sentAt + 1);
}

// A headless run draws no frame while it runs, nor builds what a frame would draw (a software-drawn
// frame costs far more than a stepped one): with a screenshot asked for, the last frame is drawn
// once, just before it is written; without one, none at all.
TEST_F(HostTest, HeadlessRunsDrawOnlyTheFrameAScreenshotWrites) {
    for (bool screenshot : {true, false}) {
        SCOPED_TRACE(screenshot ? "screenshot" : "no screenshot");
        // RunHost runs twice in this process, so the singletons are reset before either pass.
        test_support::ResetAllSingletons();
        HostOptions options;
        options.headless = true;
        options.runSeconds = 1;
        options.dataDir = (DataDir() / "run").string();
        if (screenshot) options.screenshot = (DataDir() / "last.png").string();
        // Starts at -1, so the later check for 0 also proves that the hook ran. The hook
        // overwrites it on every frame, leaving the count as the last frame's Render phase saw it,
        // before the screenshot is drawn.
        int drawnDuringRun = -1, hook = 0;
        int code = RunHost(options, [&] {
            hook = engine::FrameLoop::AddHook(engine::FramePhase::Render,
                                              [&] { drawnDuringRun = engine::UiHost::RenderedFrames(); });
        });
        // The hook holds a reference to a local of this pass and must be gone before the pass
        // ends.
        engine::FrameLoop::RemoveHook(hook);
        EXPECT_EQ(code, 0);
        EXPECT_EQ(drawnDuringRun, 0);
        if (screenshot) {
            EXPECT_GT(std::filesystem::file_size(DataDir() / "last.png"), 0u);
        }
    }
}

// Runs the built game through the shell with its output thrown away and returns its exit code, or
// -1 if the command did not exit normally. The arguments are pasted in as they are, so callers put
// single quotes round paths.
int RunGame(const std::string& args) {
    const std::string command = std::string(VILLAGE_BIN_DIR) + "/village-game " + args + " >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(HostTest, TheGameExecutableRunsHeadlessAndRefusesUnknownOptions) {
    EXPECT_EQ(RunGame("--headless --run-seconds 5 --data-dir '" + DataDir().string() + "'"), 0);
    EXPECT_TRUE(std::filesystem::exists(DataDir() / "prefs.json"));  // written on quit
    EXPECT_EQ(RunGame("--headless --bogus"), 2);
}

// The run command of the README: the server, then the game, which goes from its logo through the
// content update into the game scene and plays the first run's opening. Headless, the stepped
// clock waits for every reply, so the opening's length is enough whatever the machine's load.
TEST_F(HostTest, TheGameStartsAgainstTheRealServerIntoTheGameScene) {
    // Declared before the server so that it is destroyed after it: the folder outlasts the process
    // object that uses it.
    GameServer::testing::TempDir serverData;
    GameServer::testing::ServerProcess server(
        serverData.Path(), std::filesystem::path(VILLAGE_CONTENT_DIR) / "StreamingAssets" / "Bundles");
    ASSERT_TRUE(server.Started());
    const std::string base = "http://127.0.0.1:" + std::to_string(server.Port());
    EXPECT_EQ(RunGame("--headless --run-seconds 15 --server " + base + " --data-dir '" + DataDir().string() + "'"), 0);
    // The log folder may hold several files, so their texts are joined in no set order; the checks
    // below ask whether a line is there, not which came first.
    std::string log;
    for (const auto& file : std::filesystem::directory_iterator(DataDir() / "Log"))
        log += engine::file::ReadAll(file.path()).value_or("");
    EXPECT_NE(log.find("Update: 更新完成"), std::string::npos);
    EXPECT_NE(log.find("GameScene  Enter"), std::string::npos);
    engine::Prefs::Reset();  // read the game's preference file
    EXPECT_EQ(engine::Prefs::GetInt("FirstEnterGame"), 1);
    EXPECT_TRUE(std::filesystem::exists(DataDir() / "Bundles" / "ver"));
}

// A player at a bare terminal: the game says it runs headless, prints a status line a game
// minute and, on Ctrl-C, writes its saves and ends with 0.
TEST_F(HostTest, AHeadlessGameReportsEachMinuteAndSavesOnInterrupt) {
    GameServer::testing::TempDir serverData;
    GameServer::testing::ServerProcess server(
        serverData.Path(), std::filesystem::path(VILLAGE_CONTENT_DIR) / "StreamingAssets" / "Bundles");
    ASSERT_TRUE(server.Started());
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    // The strings are built before the fork, which leaves the child nothing to do but rewire its
    // output and call execl.
    const std::string exe = std::string(VILLAGE_BIN_DIR) + "/village-game";
    const std::string base = "http://127.0.0.1:" + std::to_string(server.Port());
    const std::string data = DataDir().string();
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        // A long limit: the frames run as fast as they go, and only the interrupt ends the run.
        execl(exe.c_str(), exe.c_str(), "--headless", "--run-seconds", "100000", "--server", base.c_str(), "--data-dir",
              data.c_str(), static_cast<char*>(nullptr));
        // Reached only if execl failed. _exit leaves without running the test program's own exit
        // handlers, and 127 fails the exit code check below.
        _exit(127);
    }
    // The parent must give up its copy of the write end, or reading would never meet the end of
    // the file after the game has gone.
    close(out[1]);
    FILE* stream = fdopen(out[0], "r");
    std::string printed, status;
    char line[512];
    // Stops at the first line that begins with the minute mark. If the game ends early, the loop
    // ends with the output and status stays empty, which fails the comparison below.
    while (status.empty() && std::fgets(line, sizeof line, stream)) {
        printed += line;
        if (std::string(line).rfind("[1 min]", 0) == 0) status = line;
    }
    // The output is then read to its end before the stream is closed, so the game can print its
    // last lines without blocking on a full pipe or writing to a closed one.
    kill(pid, SIGINT);
    while (std::fgets(line, sizeof line, stream)) printed += line;
    std::fclose(stream);
    int wstatus = 0;
    ASSERT_EQ(waitpid(pid, &wstatus, 0), pid);

    // WIFEXITED tells a game that handled the interrupt and returned from one that the signal
    // killed.
    EXPECT_TRUE(WIFEXITED(wstatus) && WEXITSTATUS(wstatus) == 0) << printed;
    EXPECT_NE(printed.find("runs headless"), std::string::npos) << printed;
    EXPECT_NE(printed.find("data: " + data), std::string::npos) << printed;
    EXPECT_NE(printed.find("log:  " + data + "/Log/"), std::string::npos) << printed;
    // A fresh village: the starting gold, no founded building, the committee's first rank.
    EXPECT_EQ(status, "[1 min] gold 200 | GDP 0 | diamonds 0 | buildings 0 | committee rank 1 (村民小组)\n");

    Framework::DS_File saves((DataDir() / "Saving").string());
    for (const char* key : {"PlayerData", "BuildingData"}) {
        auto text = saves.Read(key);
        ASSERT_TRUE(text) << key;
        // This checks that the save is well-formed JSON, not what it contains.
        EXPECT_TRUE(nlohmann::json::accept(*text)) << key;
    }
    // The loop above has already asserted that this key can be read, so the result is used without
    // another check.
    EXPECT_NE(saves.Read("PlayerData")->find("goldNum"), std::string::npos);
}

TEST_F(HostTest, HeadlessScreenshotWritesTheLastFrame) {
    // The test does not create the "shots" folder, so the game has to make it before writing the
    // picture.
    const auto shot = DataDir() / "shots" / "last.png";
    EXPECT_EQ(RunGame("--headless --run-seconds 0.2 --data-dir '" + DataDir().string() + "' --screenshot '" +
                      shot.string() + "'"),
              0);
    ASSERT_TRUE(std::filesystem::exists(shot));
    EXPECT_GT(std::filesystem::file_size(shot), 0u);
}

}  // namespace
}  // namespace Game
