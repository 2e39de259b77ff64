#include "engine/sdk/analytics.h"

#include "engine/core/log.h"
#include "engine/core/reset.h"

namespace engine::sdk {
namespace {
struct State {
    bool started = false;
    bool logEnabled = false;
    std::string channel;
    std::string user;
};
State& S() {
    static State state;
    static bool registered = false;
    if (!registered) {
        registered = true;
        Resets::Register(&state, [] {
            state = State{};
            registered = false;
        });
    }
    return state;
}
}  // namespace

void Analytics::Start(const std::string& appKey, const std::string& channelId) {
    auto& s = S();
    s.started = !appKey.empty();
    s.channel = channelId;
    if (!s.started)
        Log::Error("analytics: start without an app key");
    else
        Log::Info("analytics: started, channel " + channelId);
}
void Analytics::SetLogEnabled(bool on) {
    S().logEnabled = on;
    Log::Info(std::string("analytics: log ") + (on ? "on" : "off"));
}
void Analytics::ProfileSignIn(const std::string& userId) {
    S().user = userId;
    Log::Info("analytics: profile signed in");
}
bool Analytics::Started() { return S().started; }
const std::string& Analytics::ChannelId() { return S().channel; }
const std::string& Analytics::SignedInUser() { return S().user; }
bool Analytics::LogEnabled() { return S().logEnabled; }
void Analytics::Reset() { S() = State{}; }

}  // namespace engine::sdk
