#pragma once
// The autoplayer: plays the real game (the game executable's own set-up, start-up and content
// update included) on the headless host with the stepped clock, against a game server on
// loopback, through the touch input only; quits and starts again as asked, with the wall clock
// moved on by the away time in between; and reports what it reached (report.h).
#include "app/autoplay/options.h"
#include "app/autoplay/report.h"

namespace Autoplay {

PlayReport Play(const Options& options);

}  // namespace Autoplay
