#pragma once
// Tells the game server that the player is in the game: one heartbeat when created, then one
// every 60 seconds of game time while the game is in the foreground. Replies are not read.
#include <memory>
#include <string>

#include "framework/game_mgr_listeners.h"
#include "framework/timer.h"

namespace Game {

class HeartBeatSystem : public Framework::IOnApplicationPause, public Framework::IOnApplicationQuit {
public:
    HeartBeatSystem();
    ~HeartBeatSystem() override;

    void LoadConfig();
    void InitTimer();
    void SendHeartBeat();

    void MyApplicationPause(bool isPause) override;
    void MyApplicationQuit() override;

    bool IsBeating() const { return beating; }

private:
    void Beat();

    bool started = false;
    bool beating = false;
    int beatDurationSeconds = 0;
    std::string address;
    std::shared_ptr<Framework::Timer> heartBeatTimer;
    Framework::TimerScope timers_;  // ends the timers above with this object: their callbacks reach into it
};

}  // namespace Game
