#pragma once
// The autoplayer: plays the real game (the game executable's own set-up, start-up and content
// update included) on the headless host with the stepped clock, against a game server on
// loopback, through the touch input only; quits and starts again as asked, with the wall clock
// moved on by the away time in between; and reports what it reached (report.h).
#include <cstdint>

#include "app/autoplay/options.h"
#include "app/autoplay/report.h"

namespace Autoplay {

PlayReport Play(const Options& options);

// The local morning every played game starts on (2026-03-02 09:30), in wall-clock milliseconds, so
// a seed replays the same day.
std::int64_t StartWallMs();

}  // namespace Autoplay
