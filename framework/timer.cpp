/*
 * Runs timers from one manager component that steps them in its Update. Register and
 * RegisterInterval put a new timer in the manager's waiting list; the next manager step moves it
 * to the running list, calls Timer::Update on the running timers and drops those that are done. A
 * timer keeps no running count: elapsed time is worked out from its start time, so pausing and
 * looping work by moving that start. Cancel and Pause freeze the elapsed value at the moment of
 * the call.
 */
#include "framework/timer.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"

namespace Framework {
namespace {

engine::Handle<Timer::TimerManager> g_manager;

}  // namespace

Timer::Timer(float duration_, Action onComplete, UpdateAction onUpdate, bool isLooped_, bool usesRealTime_,
             engine::Component* autoDestroyOwner)
    : duration(duration_),
      isLooped(isLooped_),
      usesRealTime(usesRealTime_),
      _onComplete(std::move(onComplete)),
      _onUpdate(std::move(onUpdate)),
      _autoDestroyOwner(autoDestroyOwner),
      _hasAutoDestroyOwner(autoDestroyOwner != nullptr) {
    _startTime = _lastUpdateTime = GetWorldTime();
}

Timer::TimerManager* Timer::ExistingManager() {
    if (!g_manager) g_manager = engine::SceneManager::FindComponent<TimerManager>();
    return g_manager.Get();
}

Timer::TimerManager& Timer::Manager() {
    if (auto* m = ExistingManager()) return *m;
    engine::Node* node = engine::Node::Create("TimerManager");
    g_manager = node->AddComponent<TimerManager>();
    return *g_manager.Get();
}

std::shared_ptr<Timer> Timer::Register(float duration, Action onComplete, UpdateAction onUpdate, bool isLooped,
                                       bool useRealTime, engine::Component* autoDestroyOwner) {
    auto& manager = Manager();
    auto timer = std::make_shared<Timer>(duration, std::move(onComplete), std::move(onUpdate), isLooped, useRealTime,
                                         autoDestroyOwner);
    // The start time was taken in the constructor, so the wait for the next manager step already
    // counts as elapsed time.
    manager._timersToAdd.push_back(timer);
    return timer;
}

std::shared_ptr<Timer> Timer::RegisterInterval(float duration, Action onComplete, float intervalTime,
                                               Action intervalComplete, bool useRealTime, bool isLooped) {
    auto& manager = Manager();
    auto timer = std::make_shared<Timer>(duration, std::move(onComplete), nullptr, isLooped, useRealTime, nullptr);
    timer->intervalTime = intervalTime;
    timer->_intervalComplete = std::move(intervalComplete);
    timer->_runIntervalTime = timer->GetTimeElapsed();
    manager._timersToAdd.push_back(timer);
    return timer;
}

std::shared_ptr<Timer> TimerScope::Add(std::shared_ptr<Timer> timer) {
    std::erase_if(timers_, [](const std::shared_ptr<Timer>& t) { return t->isDone(); });
    if (timer) timers_.push_back(timer);
    return timer;
}

void TimerScope::CancelAll() {
    for (const auto& timer : timers_) timer->Cancel();
    timers_.clear();
}

std::shared_ptr<Timer> TimerExtensions::AttachTimer(engine::Component* owner, float duration, Timer::Action onComplete,
                                                    Timer::UpdateAction onUpdate, bool isLooped, bool useRealTime) {
    return Timer::Register(duration, std::move(onComplete), std::move(onUpdate), isLooped, useRealTime, owner);
}

void Timer::Cancel(const std::shared_ptr<Timer>& timer) {
    if (timer) timer->Cancel();
}
void Timer::Pause(const std::shared_ptr<Timer>& timer) {
    if (timer) timer->Pause();
}
void Timer::Resume(const std::shared_ptr<Timer>& timer) {
    if (timer) timer->Resume();
}

void Timer::CancelAllRegisteredTimers() {
    auto* m = ExistingManager();
    if (!m) return;
    for (auto& t : m->_timers) t->Cancel();
    m->_timers.clear();
    m->_timersToAdd.clear();  // dropped without being marked cancelled
}

// Reaches only the running list; timers still waiting in _timersToAdd go on.
void Timer::PauseAllRegisteredTimers() {
    if (auto* m = ExistingManager())
        for (auto& t : m->_timers) t->Pause();
}

void Timer::ResumeAllRegisteredTimers() {
    if (auto* m = ExistingManager())
        for (auto& t : m->_timers) t->Resume();
}

void Timer::Cancel() {
    if (isDone()) return;
    // Read before the pause value is dropped: a paused timer then keeps its paused time, not the
    // time since its start.
    _timeElapsedBeforeCancel = GetTimeElapsed();
    _timeElapsedBeforePause.reset();
}

void Timer::Pause() {
    if (isPaused() || isDone()) return;
    _timeElapsedBeforePause = GetTimeElapsed();
}

void Timer::Resume() {
    if (!isPaused() || isDone()) return;
    // Update has been moving _startTime along during the pause, so the count goes on from where it
    // stood: paused at 3 seconds for 5, it continues from 3.
    _timeElapsedBeforePause.reset();
}

void Timer::ResetTimer() {
    _startTime = GetWorldTime();
    _runIntervalTime = GetTimeElapsed();
}

float Timer::GetWorldTime() const { return usesRealTime ? engine::Time::RealTime() : engine::Time::GameTime(); }

float Timer::GetTimeElapsed() const {
    // From the fire time on this is exactly duration, so a late frame's overshoot does not show in
    // the remaining time or the ratios.
    if (isCompleted || GetWorldTime() >= GetFireTime()) return duration;
    if (_timeElapsedBeforeCancel) return *_timeElapsedBeforeCancel;
    if (_timeElapsedBeforePause) return *_timeElapsedBeforePause;
    return GetWorldTime() - _startTime;
}

float Timer::GetTimeRemaining() const { return duration - GetTimeElapsed(); }
float Timer::GetRatioComplete() const { return GetTimeElapsed() / duration; }
float Timer::GetRatioRemaining() const { return (duration - GetTimeElapsed()) / duration; }

void Timer::Update() {
    if (isDone()) return;
    if (isPaused()) {
        _startTime += GetTimeDelta();  // the run is extended by the paused time
        _lastUpdateTime = GetWorldTime();
        return;
    }
    _lastUpdateTime = GetWorldTime();
    // Each callback may cancel this timer or destroy its owner: it then stops before the next.
    if (_intervalComplete && GetTimeElapsed() - _runIntervalTime > intervalTime) {
        _intervalComplete();
        // The tick is due at the whole interval: what the frame overshot counts toward the next
        // tick, so n seconds of 1-second ticks give n ticks (production pays the table's rate).
        _runIntervalTime += intervalTime;
        if (isDone()) return;
    }
    if (_onUpdate) {
        _onUpdate(GetTimeElapsed());
        if (isDone()) return;
    }
    if (GetWorldTime() >= GetFireTime()) {
        // The tick due exactly at the end: elapsed stops at duration, so for 3 seconds of 1-second
        // ticks the check above sees 3 - 2, which is not more than 1, and the third tick is given
        // here.
        if (_intervalComplete) {
            _intervalComplete();
            if (isDone()) return;
        }
        if (_onComplete) {
            _onComplete();
            if (isDone()) return;
        }
        if (isLooped) {
            // Restarts from now, not from the fire time, so a late loop pushes later ones back.
            // The start has to move before the next line, or the tick base would be read as
            // duration.
            _startTime = GetWorldTime();
            _runIntervalTime = GetTimeElapsed();
        } else {
            isCompleted = true;
        }
    }
}

void Timer::TimerManager::Awake() { engine::SceneManager::MarkSurvivesSceneChanges(node()); }

void Timer::TimerManager::Update() {
    if (!_timersToAdd.empty()) {
        _timers.insert(_timers.end(), _timersToAdd.begin(), _timersToAdd.end());
        _timersToAdd.clear();
    }
    // Indexing a list that does not change: registrations during this step wait in _timersToAdd.
    const std::size_t count = _timers.size();
    // A callback may empty _timers through CancelAllRegisteredTimers, hence the second bound; the
    // copied pointer keeps the current timer alive in that case.
    for (std::size_t i = 0; i < count && i < _timers.size(); ++i) {
        auto timer = _timers[i];
        try {
            timer->Update();
        } catch (const std::exception& e) {
            engine::Log::Exception(std::string("Timer callback failed: ") + e.what());
            // Cancelling stops the failing timer from throwing again on later steps, while the
            // others still run.
            timer->Cancel();
        } catch (...) {
            engine::Log::Exception("Timer callback failed with an unknown exception");
            timer->Cancel();
        }
    }
    std::erase_if(_timers, [](const std::shared_ptr<Timer>& t) { return t->isDone(); });
}

}  // namespace Framework
