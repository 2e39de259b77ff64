#pragma once
// The fixture of the ad, reward and offline-revenue tests: the build's content, the game server's
// handlers served in-process (its clock and switches set by the test), the player's core systems,
// the window manager with the reward windows, the scripted video SDK, and recorders for the
// AdsPlayFailed events, toasts, reward flights (each icon's flight plays its sound) and plot talks.
#include <memory>
#include <string>
#include <vector>

#include "engine/sdk/rewarded_video.h"
#include "player/ads/ads_type.h"
#include "player/token_num.h"
#include "tests/player/net_fixture.h"

namespace Game::testing {

class ServicesTest : public NetTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the in-process server with these switches (before anything talks to it).
    void StartGameServer(std::map<std::string, double> switches = {{"SwitchForce", 0}, {"UFOAD", 1}});
    InProcessServer& Server() { return *inProcess_; }

    static engine::sdk::RewardedVideo::VideoScript& Video() { return engine::sdk::RewardedVideo::Script(); }
    // Steps until the SDK has a video ready (the preload of the game-entry ad system).
    void PreloadVideo();

    static std::string Gold();
    static int Diamond();
    std::int64_t Posted(const std::string& kind, int item) { return inProcess_->Service().StatisticCount(kind, item); }
    // Steps frames (with real time for the sockets) until the server has counted `count` posts.
    bool WaitForPosts(const std::string& kind, int item, std::int64_t count);

    std::vector<AdsType> failed;  // AdsPlayFailed, in order
    std::vector<std::string> toasts;
    int flights = 0;  // reward icons sent flying to a counter
    // The audio manager's sound is off (a video plays).
    static bool Muted();
    bool plotTalking = false;
    TokenNum goldPerSecond{10};

private:
    std::unique_ptr<InProcessServer> inProcess_;
};

}  // namespace Game::testing
