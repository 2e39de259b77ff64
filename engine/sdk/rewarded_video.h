#pragma once
// The rewarded-video ad SDK stand-in. It behaves like a real one: initialise with an app id and
// key, load a placement (the video arrives after a delay), ask whether it is ready, show it. A
// shown video plays for a few seconds as a full-screen overlay on top of every window; the player
// watches it to the end or closes it early. Loads and plays can fail. Every listener notice is
// queued and delivered from the frame loop on the main thread, never inside Load() or Show().
//
// Tests script the outcomes (Script()): load result and delay, play result, whether the player
// watches to the end or closes early, and whether the SDK reports a close after a play failure.
// Timing runs on real (unscaled) time, as a video does not stop with the game's time scale.
#include <functional>
#include <map>
#include <string>

namespace engine::sdk {

class RewardedVideoListener {
public:
    virtual ~RewardedVideoListener() = default;
    virtual void OnRewardedVideoLoadSuccess(const std::string& placementId) {}
    virtual void OnRewardedVideoLoadFail(const std::string& placementId, const std::string& error) {}
    virtual void OnRewardedVideoPlayStart(const std::string& placementId) {}
    virtual void OnRewardedVideoPlayEnd(const std::string& placementId) {}
    virtual void OnRewardedVideoPlayFail(const std::string& placementId, const std::string& error) {}
    // `isReward`: the video was watched to the end.
    virtual void OnRewardedVideoClosed(const std::string& placementId, bool isReward) {}
    virtual void OnRewardedVideoClicked(const std::string& placementId) {}
    virtual void OnReward(const std::string& placementId) {}
};

enum class ConsentLevel { Unknown, Personalized, NonPersonalized };

class RewardedVideo {
public:
    struct VideoScript {
        bool loadSucceeds = true;
        double loadDelaySeconds = 1.0;
        bool playSucceeds = true;
        // Whether the SDK follows a play failure with a close (without reward).
        bool closeAfterPlayFailure = false;
        double videoSeconds = 5.0;
        // WatchToEnd: the video closes with the reward when it has played; CloseEarly: the player
        // closes it after `closeAfterSeconds`; Manual: only the overlay's close button (or
        // CloseVideo()) ends it before its end.
        enum class Viewer { WatchToEnd, CloseEarly, Manual } viewer = Viewer::WatchToEnd;
        double closeAfterSeconds = 1.0;
        bool inEU = false;
    };

    static void Init(const std::string& appId, const std::string& appKey);
    static bool IsInitialised();
    static const std::string& AppId();
    static void SetDebugLog(bool on);
    static ConsentLevel GetConsentLevel();
    static bool IsEUTraffic();
    // Answers (from the frame loop) whether the user is in the EU.
    static void RequestUserLocation(std::function<void(bool inEU)> answer);
    static void ShowConsentDialog();

    // One listener for every placement; the SDK does not own it.
    static void SetRewardedVideoListener(RewardedVideoListener* listener);
    static void SetCustomData(const std::string& placementId, std::map<std::string, std::string> data);
    static void LoadRewardedVideo(const std::string& placementId, std::map<std::string, std::string> extras);
    static bool IsReady(const std::string& placementId);
    static void Show(const std::string& placementId);

    // The video on screen now.
    static bool IsPlaying();
    static double PlayedSeconds();
    // The player taps the overlay's close button: early, the video closes without reward.
    static void CloseVideo();
    // The last user id a load carried (for checks).
    static std::string LastUserId();

    static VideoScript& Script();
    // Whether a full-screen overlay is drawn while a video plays (the desktop host turns it on).
    static void SetOverlayEnabled(bool on);

    // Drops every load, video, queued notice and the script (tests; also engine::Resets).
    static void Reset();
};

}  // namespace engine::sdk
