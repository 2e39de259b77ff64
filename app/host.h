#pragma once
// The host: parses the platform's options and runs the frame loop until the game quits.
//   --headless        no window, null audio, stepped clock (1/30 s a frame, as fast as it goes
//                     when --run-seconds is given, otherwise paced to real time; a frame waits
//                     for the server replies on the way, so the clock never runs ahead of them)
//   --data-dir DIR    the persistent data path
//   --run-seconds S   run S seconds of game time, then quit through the normal quit notification
//   --screenshot FILE write the last frame as PNG before quitting (headless too, through SDL's
//                     software renderer)
//   --content DIR     another content root
//   --server http://HOST:PORT
//                     reach the game server and the update server at this host and port,
//                     keeping the paths of their configured addresses
// Without --headless the game opens its window (see backend.h) and runs on the real clock.
// At quit the requests still on the way get up to 2 s to reach the server.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Game {

struct HostOptions {
    bool headless = false;
    std::optional<std::string> dataDir;
    std::optional<double> runSeconds;
    std::optional<std::string> screenshot;
    std::optional<std::string> contentDir;
    std::optional<std::string> server;  // "http://HOST:PORT"
};

struct HostParse {
    HostOptions options;
    std::string error;  // empty when the options are good
};

HostParse ParseHostOptions(const std::vector<std::string>& args);
std::string HostUsage();
// The whole text as a number within [low, high] (NaN never is), or nothing.
std::optional<double> ParseNumber(const std::string& text, double low, double high);

// Runs the game: `startGame` runs once before the first frame (the start-up sequence hooks in
// here). Returns the process exit code.
int RunHost(const HostOptions& options, const std::function<void()>& startGame = {});
// Whether the running host has a window (false headless, and when no window could be opened).
bool HostHasWindow();

}  // namespace Game
