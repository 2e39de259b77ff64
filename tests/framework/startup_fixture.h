#pragma once
// Start-up and content-update tests: a headless game with its own copy of the built content (so a
// test can change the built-in version list), the real village-server on a free loopback port
// serving an update folder the test fills, and the network switched on by the test override.
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/frame_loop.h"
#include "engine/core/paths.h"
#include "engine/crypto/crypto.h"
#include "engine/io/file.h"
#include "engine/net/downloader.h"
#include "engine/net/reachability.h"
#include "engine/ui/selectable.h"
#include "framework/game_enter_controller.h"
#include "framework/log_system.h"
#include "framework/message_box.h"
#include "framework/server_host.h"
#include "framework/update_manager.h"
#include "framework/version_list.h"
#include "tests/server/server_support.h"
#include "tests/support/headless_fixture.h"

namespace Framework::testing {

namespace fs = std::filesystem;

inline std::string Md5Of(const std::string& text) {
    return engine::crypto::Md5Hex(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

// A folder of content files with its version list "ver".
class BundleFolder {
public:
    explicit BundleFolder(fs::path root) : root_(std::move(root)) { fs::create_directories(root_); }
    // Adds a file; `listedLength` / `listedHash` override what the list says about it.
    BundleFolder& File(const std::string& name, const std::string& content,
                       std::optional<std::uint64_t> listedLength = {}, std::optional<std::string> listedHash = {}) {
        if (engine::net::IsSafeFileName(name)) engine::file::WriteAll(root_ / name, content);
        lines_.push_back(name + " " + std::to_string(listedLength.value_or(content.size())) + " " +
                         listedHash.value_or(Md5Of(content)));
        return *this;
    }
    void WriteList(int version) {
        std::string text = std::to_string(version) + "\n";
        for (const auto& line : lines_) text += line + "\n";
        engine::file::WriteAll(root_ / "ver", text);
    }
    const fs::path& Root() const { return root_; }

private:
    fs::path root_;
    std::vector<std::string> lines_;
};

class StartupTest : public test_support::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        LogSystem::DestroyInstance();
        engine::net::Reachability::Reset();
        engine::net::Reachability::SetOverride(engine::net::NetworkReach::ViaLocalArea);
        content_ = DataDir().parent_path() / (DataDir().filename().string() + "-content");
        fs::remove_all(content_);
        fs::copy(VILLAGE_CONTENT_DIR, content_, fs::copy_options::recursive);
        engine::Paths::SetContentRoot(content_);
        serverDir_ = std::make_unique<GameServer::testing::TempDir>();
        fs::create_directories(serverDir_->Path() / "data");
    }

    void TearDown() override {
        LogSystem::DestroyInstance();
        HeadlessTest::TearDown();  // closes the game's connections first: the server then stops at once
        server_.reset();
        engine::net::Reachability::Reset();
        ServerHost::ClearOverride();
        engine::Paths::SetContentRoot(VILLAGE_CONTENT_DIR);
        std::error_code ec;
        fs::remove_all(content_, ec);
    }

    // The built-in bundles of this test's content copy.
    BundleFolder BuiltIn() { return BundleFolder(content_ / "StreamingAssets" / "Bundles"); }
    // The folder the server serves at /update/.
    BundleFolder Served() { return BundleFolder(serverDir_->Path() / "update"); }
    // The game's downloaded content.
    fs::path Local() const { return DataDir() / "Bundles"; }

    // Starts the server on the served folder (the default: the built-in bundles of the build);
    // `clockStartMs` starts its clock at that moment (the machine's clock when none).
    void StartServer(std::optional<fs::path> folder = {}, std::optional<std::int64_t> clockStartMs = {}) {
        server_.reset();  // the database is one server's at a time: the old one goes first
        server_ = std::make_unique<GameServer::testing::ServerProcess>(
            serverDir_->Path() / "data", folder.value_or(content_ / "StreamingAssets" / "Bundles"), clockStartMs);
        ASSERT_TRUE(server_->Started());
        ServerHost::SetOverride("http://127.0.0.1:" + std::to_string(server_->Port()));
    }

    // Steps frames (giving the loopback server a moment between them) until `done` or the limit.
    static bool StepUntil(const std::function<bool()>& done, int maxFrames = 900) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            engine::FrameLoop::Step();
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        return done();
    }

    // Steps until the game scene is open, skipping the opening film as a player would.
    static bool SkipToTheVillage(int maxFrames = 3000) {
        return StepUntil(
            [] {
                auto* entry = GameEnterController::Existing();
                if (entry && entry->moviePrefab()) {
                    if (auto* skip = entry->moviePrefab()->Find("SkipBtn"))
                        if (auto* button = skip->GetComponent<engine::Button>()) button->Press();
                }
                return entry && entry->openGameSceneDone();
            },
            maxFrames);
    }

    static std::shared_ptr<MessageBox> WaitForBox(int maxFrames = 900) {
        StepUntil([] { return MessageBox::Top() != nullptr; }, maxFrames);
        return MessageBox::Top();
    }

    fs::path content_;
    std::unique_ptr<GameServer::testing::TempDir> serverDir_;
    std::unique_ptr<GameServer::testing::ServerProcess> server_;
};

}  // namespace Framework::testing
