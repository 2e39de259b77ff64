#pragma once
// The game's delay and countdown facility: one-shot, looping and interval timers in game time
// (stands still while the application is in the background) or real time, with pause, resume,
// cancel, restart and elapsed / remaining queries. An owner component ends the timer when it is
// destroyed. One hidden manager node ("TimerManager", survives scene changes) advances every timer
// once a frame; a timer registered during that update gets its first update in the next frame.
//
//   auto t = Timer::Register(3, [this] { button->SetInteractable(true); });
//   label->SetText(FormatSeconds(t->GetTimeRemaining()));
//
// A callback that throws is logged as an exception and its timer is cancelled; the other timers
// of that update still run.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace Framework {

class Timer {
public:
    using Action = std::function<void()>;
    using UpdateAction = std::function<void(float)>;

    static std::shared_ptr<Timer> Register(float duration, Action onComplete, UpdateAction onUpdate = nullptr,
                                           bool isLooped = false, bool useRealTime = false,
                                           engine::Component* autoDestroyOwner = nullptr);
    static std::shared_ptr<Timer> RegisterInterval(float duration, Action onComplete, float intervalTime,
                                                   Action intervalComplete, bool useRealTime = false,
                                                   bool isLooped = false);

    // The static forms accept no timer.
    static void Cancel(const std::shared_ptr<Timer>& timer);
    static void Pause(const std::shared_ptr<Timer>& timer);
    static void Resume(const std::shared_ptr<Timer>& timer);
    static void CancelAllRegisteredTimers();
    static void PauseAllRegisteredTimers();
    static void ResumeAllRegisteredTimers();

    void Cancel();
    void Pause();
    void Resume();
    // Restarts the current run from now; does not revive a done timer.
    void ResetTimer();

    float GetTimeElapsed() const;
    float GetTimeRemaining() const;
    float GetRatioComplete() const;
    float GetRatioRemaining() const;
    float GetFireTime() const { return _startTime + duration; }

    bool isPaused() const { return _timeElapsedBeforePause.has_value(); }
    bool isCancelled() const { return _timeElapsedBeforeCancel.has_value(); }
    bool isOwnerDestroyed() const { return _hasAutoDestroyOwner && !_autoDestroyOwner; }
    bool isDone() const { return isCompleted || isCancelled() || isOwnerDestroyed(); }

    float duration = 0;
    bool isLooped = false;
    bool isCompleted = false;
    bool usesRealTime = false;
    float intervalTime = 0;

    Timer(float duration, Action onComplete, UpdateAction onUpdate, bool isLooped, bool usesRealTime,
          engine::Component* autoDestroyOwner);

    class TimerManager;

private:
    float GetWorldTime() const;
    float GetTimeDelta() const { return GetWorldTime() - _lastUpdateTime; }
    void Update();
    static TimerManager& Manager();
    static TimerManager* ExistingManager();

    Action _onComplete;
    UpdateAction _onUpdate;
    Action _intervalComplete;
    float _startTime = 0;
    float _lastUpdateTime = 0;
    float _runIntervalTime = 0;
    std::optional<float> _timeElapsedBeforeCancel;
    std::optional<float> _timeElapsedBeforePause;
    engine::Handle<engine::Component> _autoDestroyOwner;
    bool _hasAutoDestroyOwner = false;
};

class Timer::TimerManager : public engine::Component {
public:
    void Awake() override;
    void Update() override;

private:
    friend class Timer;
    std::vector<std::shared_ptr<Timer>> _timers;
    std::vector<std::shared_ptr<Timer>> _timersToAdd;
};

// The timers an object starts whose callbacks reach into it, cancelled when it goes: a member that
// keeps each timer added and cancels the ones still running at CancelAll() or its destruction. A
// component can instead make itself the timer's owner (TimerExtensions::AttachTimer); this is for
// models, controllers and interval timers, which have no owner of their own.
//
//   Framework::TimerScope timers_;   // member of the model
//   endTimer = timers_.Add(Timer::Register(1.0f, [this] { OnEndAuction(); }));
class TimerScope {
public:
    TimerScope() = default;
    TimerScope(const TimerScope&) = delete;
    TimerScope& operator=(const TimerScope&) = delete;
    ~TimerScope() { CancelAll(); }

    // Keeps `timer` (done ones are let go on the way) and answers it.
    std::shared_ptr<Timer> Add(std::shared_ptr<Timer> timer);
    void CancelAll();

private:
    std::vector<std::shared_ptr<Timer>> timers_;
};

struct TimerExtensions {
    // Register with `owner` as the auto-destroy owner.
    static std::shared_ptr<Timer> AttachTimer(engine::Component* owner, float duration, Timer::Action onComplete,
                                              Timer::UpdateAction onUpdate = nullptr, bool isLooped = false,
                                              bool useRealTime = false);
};

}  // namespace Framework
