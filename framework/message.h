#pragma once
// The toast: a short notice that fades out by itself. Message holds the toasts on screen; a view
// subscribes to hear each toast appear and vanish and reads RemindMessage::Alpha every frame.
//  - every Push shows its own item at once: there is no queue and no limit, toasts pushed while
//    others are visible lie at the same place and each fades on its own clock;
//  - an item's opacity goes from 1 to 0.1 over vanishTime seconds of game time, slow at first and
//    fast at the end (quadratic ease-in), and then the item vanishes.
// Game time is the engine clock's, so a stepped clock replays toasts exactly. Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Framework {

// One toast on screen.
struct RemindMessage {
    static constexpr float kDefaultVanishTime = 5.0f;
    static constexpr float kEndAlpha = 0.1f;

    std::uint64_t id = 0;  // unique per push
    std::string content;
    float pushTime = 0;  // game time of the push
    float vanishTime = kDefaultVanishTime;

    // The opacity at game time `now`.
    float Alpha(float now) const;
    bool Vanished(float now) const { return now - pushTime >= vanishTime; }
};

class Message {
public:
    enum class Change { Shown, Vanished };
    using Listener = std::function<void(const RemindMessage&, Change)>;

    static void Push(std::string_view msg);

    // The toasts on screen, oldest first.
    static const std::vector<RemindMessage>& Visible();
    // Listeners hear a toast when it is pushed and when it vanishes. Remove with the returned id.
    static int Subscribe(Listener listener);
    static void Unsubscribe(int id);
    // How long new toasts last (the toast template's value; 5 s by default).
    static void SetVanishTime(float seconds);
};

}  // namespace Framework
