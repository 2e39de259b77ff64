/*
 * Runs the player's turn: the finger moves first, then, when it is free and the wait is over, a
 * screen snapshot goes to the observer and on to the rounds, which act through the shared Hands.
 */
#include "app/autoplay/player.h"

#include "app/autoplay/rounds/rounds.h"
#include "engine/sdk/rewarded_video.h"

namespace Autoplay {

Player::Player(Observer& observer, std::uint32_t seed) : hands_(observer, seed), rounds_(MakeRounds(hands_)) {}

Player::~Player() = default;

void Player::Frame() {
    hands_.finger.Frame();
    // Busy is tested first, so the wait stands still during a gesture; a wait of 3 skips two free
    // frames and looks on the third.
    if (hands_.finger.Busy() || --hands_.wait > 0) return;
    hands_.wait = Hands::kLookFrames;
    // A video being watched fills the screen: wait for its end.
    if (engine::sdk::RewardedVideo::IsPlaying()) return;
    // A claimed reward is watched until it has landed.
    if (hands_.observer.ClaimPending()) return;
    const ScreenSnapshot screen = ScreenSnapshot::Take();
    hands_.observer.Saw(screen);
    if (Decide(screen) == Outcome::Useful) hands_.Useful(hands_.Now());
}

Outcome Player::Decide(const ScreenSnapshot& screen) {
    // The rounds all see the screen before one may act, so a round not reached below still keeps
    // up.
    for (auto& round : rounds_) round->Look(screen);
    for (auto& round : rounds_) {
        const Outcome outcome = round->Step(screen);
        if (outcome != Outcome::Nothing) return outcome;
    }
    return Outcome::Nothing;
}

void Player::Finish(PlayReport& report) {
    const double now = hands_.Now();
    if (now - hands_.lastUseful > PlayReport::kIdleListed) hands_.idle.push_back({hands_.lastUseful, now});
    report.idle.insert(report.idle.end(), hands_.idle.begin(), hands_.idle.end());
    hands_.idle.clear();
    // Added rather than assigned, so several sessions can share one report.
    report.taps += hands_.finger.Gestures();
}

}  // namespace Autoplay
