#pragma once
// The analytics SDK stand-in: started with an app key and a channel id, a log switch and a
// profile sign-in. It keeps what it was told and writes it to the log; no event is sent anywhere.
#include <string>

namespace engine::sdk {

class Analytics {
public:
    static void Start(const std::string& appKey, const std::string& channelId);
    static void SetLogEnabled(bool on);
    static void ProfileSignIn(const std::string& userId);

    static bool Started();
    static const std::string& ChannelId();
    static const std::string& SignedInUser();
    static bool LogEnabled();
    static void Reset();
};

}  // namespace engine::sdk
