/*
 * Posts heartbeats through ServerPort, the first from the constructor and the rest from a looping
 * timer. `started` says that the timer was registered and `beating` that the game is not paused; a
 * timed beat needs both. Pausing holds the timer, and quitting cancels it.
 */
#include "player/net/heart_beat_system.h"

#include "framework/const_define.h"
#include "player/net/server_port.h"

namespace Game {

HeartBeatSystem::HeartBeatSystem() {
    beatDurationSeconds = Framework::ConstDefine::DEFAULT_BEAT_DURATION;
    beating = true;
    AddApplicationPauseListener();
    AddApplicationQuitListener();
    LoadConfig();
    InitTimer();
}

HeartBeatSystem::~HeartBeatSystem() = default;

void HeartBeatSystem::LoadConfig() {
    address = ServerPort::Address(TolvaneConfig::RequestType::HeartBeat);
    // Beat rather than SendHeartBeat: during construction `started` is still false here, so the
    // checked call would send nothing.
    Beat();
}

void HeartBeatSystem::InitTimer() {
    if (started) return;
    heartBeatTimer = timers_.Add(Framework::Timer::Register(
        static_cast<float>(beatDurationSeconds), [this] { SendHeartBeat(); }, nullptr, /*isLooped=*/true));
    started = true;
}

void HeartBeatSystem::SendHeartBeat() {
    if (started && beating) Beat();
}

void HeartBeatSystem::Beat() {
    ServerPort::Request beat{"POST", address, std::nullopt, std::nullopt, ServerPort::Request::Series::Heartbeat};
    ServerPort::Ask(std::move(beat), nullptr);
}

void HeartBeatSystem::MyApplicationPause(bool isPause) {
    beating = !isPause;
    if (heartBeatTimer && !heartBeatTimer->isDone()) {
        // The seconds counted before the pause still count after it.
        if (isPause) {
            heartBeatTimer->Pause();
        } else {
            heartBeatTimer->Resume();
        }
        return;
    }
    // InitTimer does nothing while `started` is set, so it is cleared to let a finished or dropped
    // timer be replaced.
    started = false;
    InitTimer();
}

void HeartBeatSystem::MyApplicationQuit() {
    Framework::Timer::Cancel(heartBeatTimer);
    heartBeatTimer.reset();
}

}  // namespace Game
