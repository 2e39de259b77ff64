/*
 * Turns the command line into an Options value or into a message saying what was wrong.
 * ParseOptions walks the arguments once, overwriting defaults as it goes, and returns at the first
 * bad one. The caller must look at the error text first, because a failed parse hands back plain
 * defaults.
 */
#include "app/autoplay/options.h"

#include <cmath>

#include "app/host.h"
#include "framework/server_host.h"

namespace Autoplay {

std::string Usage() {
    return "usage: village-autoplay [--game-minutes N] [--seed S] [--data-dir D] [--restarts K] "
           "[--away-minutes M] [--report FILE] [--server http://HOST:PORT] [--every-feature]";
}

OptionsParse ParseOptions(const std::vector<std::string>& args) {
    OptionsParse parse;
    Options& o = parse.options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Takes no value, so it is handled before the next argument is consumed below.
        if (arg == "--every-feature") {
            o.everyFeature = true;
            continue;
        }
        // Moves i past the value so that the loop does not read it again as an option; at the end
        // of the list there is no value.
        const std::optional<std::string> value =
            i + 1 < args.size() ? std::optional<std::string>(args[++i]) : std::nullopt;
        // A missing value and a rejected one both give nothing, so one message covers the two.
        auto number = [&](double low, double high) {
            return value ? Game::ParseNumber(*value, low, high) : std::nullopt;
        };
        if (arg == "--game-minutes") {
            auto n = number(0.1, 1e6);
            if (!n) return {{}, "--game-minutes needs a number of minutes above 0"};
            o.gameMinutes = *n;
        } else if (arg == "--seed") {
            auto n = number(0, 4294967295.0);
            // A fraction such as 1.5 fails because its floor is 1. The upper bound is the largest
            // 32-bit value, so the cast below loses nothing.
            if (!n || std::floor(*n) != *n) return {{}, "--seed needs a whole number from 0"};
            o.seed = static_cast<std::uint32_t>(*n);
        } else if (arg == "--data-dir") {
            if (!value || value->empty()) return {{}, "--data-dir needs a folder"};
            o.dataDir = *value;
        } else if (arg == "--restarts") {
            auto n = number(0, 1000);
            if (!n || std::floor(*n) != *n) return {{}, "--restarts needs a whole number from 0 to 1000"};
            o.restarts = static_cast<int>(*n);
        } else if (arg == "--away-minutes") {
            auto n = number(0, 1e7);
            if (!n) return {{}, "--away-minutes needs a number of minutes (0 or more)"};
            o.awayMinutes = *n;
        } else if (arg == "--report") {
            if (!value || value->empty()) return {{}, "--report needs a file name"};
            o.report = *value;
        } else if (arg == "--server") {
            auto server = value ? Framework::ServerHost::ParseOption(*value) : std::nullopt;
            if (!server) return {{}, "--server needs http://HOST:PORT"};
            o.server = *server;
        } else {
            return {{}, "unknown option: " + arg};
        }
    }
    return parse;
}

}  // namespace Autoplay
