/*
 * Keeps the toasts and their listeners in one shared state, and retires each toast when its time
 * is up. The first Push, Subscribe or SetVanishTime installs Retire as a frame hook, along with a
 * reset that removes the hook and empties the state. Push and Retire both report through Tell,
 * after they have changed the visible list.
 */
#include "framework/message.h"

#include <algorithm>
#include <map>

#include "engine/core/clock.h"
#include "engine/core/frame_loop.h"
#include "engine/core/reset.h"

namespace Framework {
namespace {

struct Toasts {
    std::vector<RemindMessage> visible;
    std::map<int, Message::Listener> listeners;
    int nextListener = 0;
    std::uint64_t nextId = 0;
    float vanishTime = RemindMessage::kDefaultVanishTime;
    int hook = 0;  // the frame hook that retires finished toasts
};

Toasts& ToastQueue() {
    static Toasts state;
    return state;
}

void Tell(const RemindMessage& item, Message::Change change) {
    // A listener may subscribe or unsubscribe while it is told: walk a copy.
    auto listeners = ToastQueue().listeners;
    // A listener removed during this walk is still called once more; one added hears only later
    // changes.
    for (auto& [id, listener] : listeners) listener(item, change);
}

// Runs with the animations of each frame, as the fade tween of a toast would.
void Retire() {
    auto& visible = ToastQueue().visible;
    const float now = engine::Time::GameTime();
    // Searches from the beginning after each removal, because a listener told by Tell may push a
    // toast and invalidate any iterator into the list.
    while (true) {
        auto it = std::find_if(visible.begin(), visible.end(), [now](const auto& m) { return m.Vanished(now); });
        if (it == visible.end()) break;
        RemindMessage gone = std::move(*it);
        visible.erase(it);
        Tell(gone, Message::Change::Vanished);
    }
}

void EnsureRunning() {
    auto& state = ToastQueue();
    if (state.hook) return;
    state.hook = engine::FrameLoop::AddHook(engine::FramePhase::Animation, Retire);
    engine::Resets::Register(&state, [] {
        if (ToastQueue().hook) engine::FrameLoop::RemoveHook(ToastQueue().hook);
        ToastQueue() = Toasts{};
    });
}

}  // namespace

float RemindMessage::Alpha(float now) const {
    // Also keeps a zero vanishTime out of the division below.
    if (vanishTime <= 0) return kEndAlpha;
    // With vanishTime 5, a toast 2.5 seconds old has t = 0.5 and opacity 1 - 0.9 * 0.25 = 0.775.
    const float t = std::clamp((now - pushTime) / vanishTime, 0.0f, 1.0f);
    return 1.0f + (kEndAlpha - 1.0f) * t * t;
}

void Message::Push(std::string_view msg) {
    EnsureRunning();
    auto& state = ToastQueue();
    RemindMessage item;
    item.id = ++state.nextId;
    item.content = std::string(msg);
    item.pushTime = engine::Time::GameTime();
    // Copied into the toast, so a later SetVanishTime leaves toasts already shown alone.
    item.vanishTime = state.vanishTime;
    state.visible.push_back(item);
    Tell(item, Change::Shown);
}

const std::vector<RemindMessage>& Message::Visible() { return ToastQueue().visible; }

int Message::Subscribe(Listener listener) {
    EnsureRunning();
    auto& state = ToastQueue();
    const int id = ++state.nextListener;
    state.listeners.emplace(id, std::move(listener));
    return id;
}

void Message::Unsubscribe(int id) { ToastQueue().listeners.erase(id); }

void Message::SetVanishTime(float seconds) {
    EnsureRunning();
    ToastQueue().vanishTime = seconds;
}

}  // namespace Framework
