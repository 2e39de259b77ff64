/*
 * Gives reward and ad tests a recorded, controllable game. SetUp puts lambdas into the game's
 * hooks and events that write flights, failed and toasts, and that read plotTalking and
 * goldPerSecond at each call, so a test can change those two midway. StartGameServer is a separate
 * step after SetUp: it runs a server inside the test process and then starts the systems against
 * it. WaitForPosts needs that server.
 */
#include "tests/player/services_fixture.h"

#include "engine/io/file.h"
#include "framework/event_center.h"
#include "framework/media/audio_manager.h"
#include "framework/message.h"
#include "framework/system_control.h"
#include "framework/ui/ui_hooks.h"
#include "framework/ui/ui_manager.h"
#include "player/ads/ads_system.h"
#include "player/player_hooks.h"
#include "player/player_system.h"
#include "player/player_systems.h"
#include "player/rewards/ui_show_rewards_view.h"
#include "player/service_hooks.h"

namespace Game::testing {

// A missing manager or source counts as not muted.
bool ServicesTest::Muted() {
    auto* audio = Framework::AudioManager::Instance();
    return audio && audio->MusicSource && audio->MusicSource->mute() && audio->AudioClipSource &&
           audio->AudioClipSource->mute();
}

void ServicesTest::SetUp() {
    NetTest::SetUp();
    RegisterRewardWindows();
    auto& video = Video();
    video.loadDelaySeconds = 0.5;
    video.videoSeconds = 2;

    // Every reward icon's flight to its counter starts with its sound.
    Framework::UIHooks::Get().playShortSound = [this](const std::string& name) {
        // Each matching name adds 1, any other adds 0; a test that installs its own playShortSound
        // stops this count.
        flights += name == "get_cash" || name == "get_diamond" || name == "get_GDP";
    };
    ServiceHooks::Current().PlotsIsTalking = [this] { return plotTalking; };
    // An income item of 10 minutes asks for 600 seconds and gets goldPerSecond * 600.
    PlayerHooks::Current().GetCurPBGold = [this](int seconds) { return goldPerSecond * seconds; };
    Framework::EventCenter::AddListener(Framework::EventMsgType::AdsPlayFailed,
                                        Framework::CallBack<AdsType>([this](AdsType t) { failed.push_back(t); }));
    Framework::Message::Subscribe([this](const Framework::RemindMessage& m, Framework::Message::Change change) {
        if (change == Framework::Message::Change::Shown) toasts.push_back(m.content);
    });
}

void ServicesTest::TearDown() {
    NetTest::TearDown();
    // Does nothing when StartGameServer was not called.
    inProcess_.reset();
}

void ServicesTest::StartGameServer(std::map<std::string, double> switches) {
    GameServer::ServerSettings settings;
    settings.adSwitches = std::move(switches);
    engine::file::CreateDirectories(dir_.Path() / "server");
    inProcess_ = std::make_unique<InProcessServer>(dir_.Path() / "server", settings);
    ASSERT_GT(inProcess_->Port(), 0);
    // The port is known only once the server exists, and must be set before SystemInit starts the
    // systems.
    UseServerPort(inProcess_->Port());
    RegisterPlayerSystems();
    Framework::SystemControl::SystemInit();
    Framework::UIManager::Instance().Init();
    StepFrames(1);
}

void ServicesTest::PreloadVideo() {
    AdsSystem::Entry();
    // With SetUp's delay of 0.5 this steps 0.6 seconds, just past the load.
    StepSeconds(Video().loadDelaySeconds + 0.1);
    ASSERT_TRUE(AdsSystem::Entry().IsReady());
}

std::string ServicesTest::Gold() { return Framework::SystemControl::Get<PlayerSystem>()->GetGold().TokenCountText(); }
int ServicesTest::Diamond() { return Framework::SystemControl::Get<PlayerSystem>()->GetDiamond(); }

bool ServicesTest::WaitForPosts(const std::string& kind, int item, std::int64_t count) {
    // More posts than count also pass, so this cannot prove that something was posted only once.
    return RunUntil([&] { return inProcess_->Service().StatisticCount(kind, item) >= count; }, std::chrono::seconds(3));
}

}  // namespace Game::testing
