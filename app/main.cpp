// The game's executable: the host options, then the game, from its logo on, until it quits.
#include <cstdio>
#include <string>
#include <vector>

#include "app/game_setup.h"
#include "app/headless_status.h"
#include "app/host.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const Game::HostParse parse = Game::ParseHostOptions(args);
    if (!parse.error.empty()) {
        std::fprintf(stderr, "village-game: %s\n%s\n", parse.error.c_str(), Game::HostUsage().c_str());
        return 2;
    }
    return Game::RunHost(parse.options, [] {
        Game::StartGame();
        if (!Game::HostHasWindow()) Game::InstallHeadlessStatus();
    });
}
