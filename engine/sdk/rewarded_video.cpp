/*
 * Simulates rewarded videos from a script: loads that end after a delay, and a playback that ends
 * on the clock or when closed. Calls change one shared VideoState and queue notices; Tick, run by
 * a frame hook, finishes loads and videos and then delivers the queue, so a listener is not called
 * from inside the call that caused the notice. A placement goes through LoadRewardedVideo, IsReady
 * and Show, and must be loaded again before its next Show.
 */
#include "engine/sdk/rewarded_video.h"

#include <deque>
#include <memory>
#include <optional>

#include "engine/core/clock.h"
#include "engine/core/frame_loop.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/reset.h"
#include "engine/core/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"

namespace engine::sdk {
namespace {

// The script's outcome is copied into succeeds when the load starts, so changing the script later
// does not alter a load under way. Once ready is true, arrived is true as well.
struct Load {
    double readyAt = 0;
    bool succeeds = true;
    bool arrived = false;  // the load has ended (ready, or the failure was reported)
    bool ready = false;
};

struct Video {
    std::string placement;
    double startedAt = 0;
};

struct VideoState {
    bool initialised = false;
    std::string appId;
    // Not owned: it must stay alive while registered, or be replaced with null first, since
    // notices call through it.
    RewardedVideoListener* listener = nullptr;
    RewardedVideo::VideoScript script;
    std::map<std::string, Load> loads;
    std::map<std::string, std::map<std::string, std::string>> customData;
    std::string lastUserId;
    std::optional<Video> playing;
    bool overlayEnabled = false;
    // The countdown and progress pointers below lead into this overlay's nodes, so RemoveOverlay
    // clears all three together.
    Handle<Node> overlay;
    Text* countdown = nullptr;
    Image* progress = nullptr;
    std::deque<std::function<void()>> notices;
    int hook = 0;
    std::function<void(bool)> locationAnswer;
};

VideoState& Videos();

double Now() { return Time::RealTime(); }

// The listener is looked up on delivery, not when posting, so a notice goes to the one registered
// by then and is dropped if there is none.
void Post(std::function<void(RewardedVideoListener&)> notice) {
    Videos().notices.push_back([notice = std::move(notice)] {
        if (auto* l = Videos().listener) notice(*l);
    });
}

void RemoveOverlay() {
    auto& s = Videos();
    if (Node* n = s.overlay.Get()) Node::Destroy(n);
    s.overlay = {};
    s.countdown = nullptr;
    s.progress = nullptr;
}

void EndVideo(bool watched) {
    auto& s = Videos();
    if (!s.playing) return;
    // Copied because the reset below destroys the string. Playback is cleared before any notice
    // goes out, so a listener can show another loaded video from its callback.
    const std::string placement = s.playing->placement;
    s.playing.reset();
    RemoveOverlay();
    // A full view sends play end, reward and closed, in that order; an early close sends only
    // closed, with false.
    if (watched) {
        Post([placement](RewardedVideoListener& l) { l.OnRewardedVideoPlayEnd(placement); });
        Post([placement](RewardedVideoListener& l) { l.OnReward(placement); });
    }
    Post([placement, watched](RewardedVideoListener& l) { l.OnRewardedVideoClosed(placement, watched); });
}

// The stand-in's screen: a dark page with a "video" panel in the middle, the seconds left under
// it with a bar that fills as the video plays, and a close button at the top right.
void MakeOverlay() {
    auto& s = Videos();
    Node* root = Node::Create("RewardedVideoOverlay");
    // Playback runs on the clock whatever the scene does, so its overlay must not vanish with a
    // scene change.
    SceneManager::MarkSurvivesSceneChanges(root);
    auto* canvas = root->AddComponent<Canvas>();
    canvas->sortingOrder = 32000;
    root->AddComponent<Image>()->color = Color{18, 22, 34, 255};
    auto box = [](Node* parent, const char* name, Vec2 pos, Vec2 size) {
        Node* n = Node::Create(name, parent);
        n->rect().anchoredPosition = pos;
        n->rect().SetSize(size);
        return n;
    };
    auto label = [](Node* n, const char* text, int size, Color color) {
        auto* t = n->AddComponent<Text>();
        t->text = text;
        t->fontSize = size;
        t->color = color;
        t->hAlign = HAlign::Center;
        t->vAlign = VAlign::Middle;
        return t;
    };
    Node* screen = box(root, "Screen", {0, 120}, {640, 360});
    screen->AddComponent<Image>()->color = Color{44, 52, 74, 255};
    label(box(screen, "Playing", {0, 0}, {640, 360}), "视频播放中", 44, Color{200, 210, 230, 255});
    s.countdown = label(box(root, "Countdown", {0, -120}, {600, 80}), "", 44, Color::White());
    Node* track = box(root, "Track", {0, -200}, {560, 16});
    track->AddComponent<Image>()->color = Color{70, 78, 100, 255};
    Node* fill = Node::Create("Fill", track);
    fill->rect().Stretch();
    s.progress = fill->AddComponent<Image>();
    s.progress->color = Color{255, 196, 60, 255};
    s.progress->type = Image::Type::Filled;
    s.progress->SetFillAmount(0);
    Node* close = Node::Create("CloseButton", root);
    close->rect().SetAnchors({1, 1}, {1, 1});
    close->rect().anchoredPosition = {-100, -70};
    close->rect().SetSize({150, 64});
    close->AddComponent<Image>()->color = Color{90, 98, 120, 255};
    label(box(close, "Label", {0, 0}, {150, 64}), "关闭", 30, Color::White());
    auto* button = close->AddComponent<Button>();
    button->onClick.AddListener([] { RewardedVideo::CloseVideo(); });
    s.overlay = root;
}

void Tick() {
    auto& s = Videos();
    const double now = Now();
    for (auto& [placement, load] : s.loads) {
        // Ended loads stay in the map until shown or loaded again; arrived keeps them from being
        // reported every frame.
        if (load.arrived || now < load.readyAt) continue;
        load.arrived = true;
        load.ready = load.succeeds;
        const std::string p = placement;
        if (load.succeeds)
            Post([p](RewardedVideoListener& l) { l.OnRewardedVideoLoadSuccess(p); });
        else
            Post([p](RewardedVideoListener& l) { l.OnRewardedVideoLoadFail(p, "no fill"); });
    }
    if (s.playing) {
        const double played = now - s.playing->startedAt;
        using Viewer = RewardedVideo::VideoScript::Viewer;
        // Full length is tested first, so when one slow frame passes both limits the video counts
        // as watched.
        if (played >= s.script.videoSeconds)
            EndVideo(true);
        else if (s.script.viewer == Viewer::CloseEarly && played >= s.script.closeAfterSeconds)
            EndVideo(false);
        else if (s.countdown) {
            // Adding 0.999 rounds up: with 15 seconds in all and 3.2 played, 11.8 becomes 12.799
            // and shows as 12.
            s.countdown->text =
                "广告 " + std::to_string(static_cast<int>(s.script.videoSeconds - played + 0.999)) + " 秒";
            if (s.progress && s.script.videoSeconds > 0)
                s.progress->SetFillAmount(static_cast<float>(played / s.script.videoSeconds));
        }
    }
    if (s.locationAnswer) {
        // Moved out and cleared before the call, so an answer that asks again is kept for the next
        // Tick.
        auto answer = std::move(s.locationAnswer);
        s.locationAnswer = nullptr;
        answer(s.script.inEU);
    }
    // Notices posted while these run wait for the next frame, as the SDK's thread hop would.
    auto batch = std::move(s.notices);
    // A moved-from deque has no guaranteed contents, so it is emptied before the callbacks post
    // into it.
    s.notices.clear();
    // The batch includes what this Tick posted above, so a finished load is reported in the same
    // frame.
    for (auto& n : batch) n();
}

VideoState& Videos() {
    // Kept until the engine reset, never torn down at process exit: listeners and ad systems in
    // other static objects may still talk to it then.
    static VideoState* state = nullptr;
    if (!state) {
        state = new VideoState();
        // The id is kept so that an engine reset can remove the hook before deleting the state. A
        // hook left behind would call Tick, which would create the state anew.
        state->hook = FrameLoop::AddHook(FramePhase::Services, [] { Tick(); });
        Resets::Register(&state, [] {
            if (state->hook) FrameLoop::RemoveHook(state->hook);
            delete state;
            state = nullptr;
        });
    }
    return *state;
}

}  // namespace

void RewardedVideo::Init(const std::string& appId, const std::string& appKey) {
    auto& s = Videos();
    s.initialised = !appId.empty() && !appKey.empty();
    s.appId = appId;
    if (!s.initialised)
        Log::Error("rewarded video: init without an app id or key");
    else
        Log::Info("rewarded video: initialised " + appId);
}
bool RewardedVideo::IsInitialised() { return Videos().initialised; }
const std::string& RewardedVideo::AppId() { return Videos().appId; }
void RewardedVideo::SetDebugLog(bool) {}
ConsentLevel RewardedVideo::GetConsentLevel() { return ConsentLevel::Unknown; }
bool RewardedVideo::IsEUTraffic() { return Videos().script.inEU; }
void RewardedVideo::RequestUserLocation(std::function<void(bool)> answer) {
    // Held until the next Tick, which answers with the script's inEU.
    Videos().locationAnswer = std::move(answer);
}
void RewardedVideo::ShowConsentDialog() { Log::Info("rewarded video: consent dialog"); }

void RewardedVideo::SetRewardedVideoListener(RewardedVideoListener* listener) { Videos().listener = listener; }

void RewardedVideo::SetCustomData(const std::string& placementId, std::map<std::string, std::string> data) {
    // Replaces the placement's earlier data as a whole; nothing is merged.
    Videos().customData[placementId] = std::move(data);
}

void RewardedVideo::LoadRewardedVideo(const std::string& placementId, std::map<std::string, std::string> extras) {
    auto& s = Videos();
    // Recorded even when the load is turned down below; extras without a UserId keep the previous
    // one.
    if (auto it = extras.find("UserId"); it != extras.end()) s.lastUserId = it->second;
    auto& load = s.loads[placementId];
    // An entry just created has readyAt 0 and goes on, as does a failed load, which can therefore
    // be tried again.
    if (load.ready || (!load.arrived && load.readyAt > 0)) return;  // ready, or a load already runs
    load = Load{};
    if (!s.initialised) {
        // Without this, Tick would find readyAt 0 already past and report a success as well.
        load.arrived = true;
        Post([placementId](RewardedVideoListener& l) { l.OnRewardedVideoLoadFail(placementId, "not initialised"); });
        return;
    }
    load.readyAt = Now() + s.script.loadDelaySeconds;
    load.succeeds = s.script.loadSucceeds;
}

bool RewardedVideo::IsReady(const std::string& placementId) {
    auto& s = Videos();
    auto it = s.loads.find(placementId);
    // A loaded video is not ready while another plays, so Show cannot start two at once.
    return it != s.loads.end() && it->second.ready && !s.playing;
}

void RewardedVideo::Show(const std::string& placementId) {
    auto& s = Videos();
    if (!IsReady(placementId)) {
        Post([placementId](RewardedVideoListener& l) { l.OnRewardedVideoPlayFail(placementId, "not ready"); });
        return;
    }
    s.loads.erase(placementId);  // a video is shown once
    // A scripted play failure comes after the erase, so it uses up the load too.
    if (!s.script.playSucceeds) {
        Post([placementId](RewardedVideoListener& l) { l.OnRewardedVideoPlayFail(placementId, "play error"); });
        if (s.script.closeAfterPlayFailure)
            Post([placementId](RewardedVideoListener& l) { l.OnRewardedVideoClosed(placementId, false); });
        return;
    }
    s.playing = Video{placementId, Now()};
    if (s.overlayEnabled) MakeOverlay();
    Post([placementId](RewardedVideoListener& l) { l.OnRewardedVideoPlayStart(placementId); });
}

bool RewardedVideo::IsPlaying() { return Videos().playing.has_value(); }
double RewardedVideo::PlayedSeconds() { return Videos().playing ? Now() - Videos().playing->startedAt : 0; }
void RewardedVideo::CloseVideo() {
    auto& s = Videos();
    if (!s.playing) return;
    // A close after the full length but before the next Tick still earns the reward.
    EndVideo(Now() - s.playing->startedAt >= s.script.videoSeconds);
}
std::string RewardedVideo::LastUserId() { return Videos().lastUserId; }
RewardedVideo::VideoScript& RewardedVideo::Script() { return Videos().script; }
void RewardedVideo::SetOverlayEnabled(bool on) { Videos().overlayEnabled = on; }

void RewardedVideo::Reset() {
    auto& s = Videos();
    // The state holds only a handle to the overlay, so the nodes are destroyed before it is
    // overwritten.
    RemoveOverlay();
    // The hook stays in place through this reset. Without its id an engine reset could not remove
    // it, and the next state would add another, running Tick twice per frame.
    const int hook = s.hook;
    s = VideoState{};
    s.hook = hook;
}

}  // namespace engine::sdk
