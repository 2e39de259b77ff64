/*
 * Keeps the analytics settings in one static record and logs the calls that set them. Reports
 * registers the record with the engine's resets on first use, and the methods read and write
 * through it.
 */
#include "engine/sdk/analytics.h"

#include "engine/core/log.h"
#include "engine/core/reset.h"

namespace engine::sdk {
namespace {
struct ReportState {
    bool started = false;
    bool logEnabled = false;
    std::string channel;
    std::string user;
};
ReportState& Reports() {
    static ReportState state;
    static bool registered = false;
    if (!registered) {
        registered = true;
        Resets::Register(&state, [] {
            state = ReportState{};
            // Makes the next use register again after an engine reset.
            registered = false;
        });
    }
    return state;
}
}  // namespace

void Analytics::Start(const std::string& appKey, const std::string& channelId) {
    auto& s = Reports();
    // An empty key leaves it not started, even after an earlier successful start; the channel is
    // stored either way.
    s.started = !appKey.empty();
    s.channel = channelId;
    if (!s.started)
        Log::Error("analytics: start without an app key");
    else
        Log::Info("analytics: started, channel " + channelId);
}
void Analytics::SetLogEnabled(bool on) {
    Reports().logEnabled = on;
    Log::Info(std::string("analytics: log ") + (on ? "on" : "off"));
}
void Analytics::ProfileSignIn(const std::string& userId) {
    Reports().user = userId;
    Log::Info("analytics: profile signed in");
}
bool Analytics::Started() { return Reports().started; }
// Refers into the static record, so a later Start or reset changes what the caller sees.
const std::string& Analytics::ChannelId() { return Reports().channel; }
const std::string& Analytics::SignedInUser() { return Reports().user; }
bool Analytics::LogEnabled() { return Reports().logEnabled; }
void Analytics::Reset() { Reports() = ReportState{}; }

}  // namespace engine::sdk
