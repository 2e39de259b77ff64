/*
 * Runs tweens from a shared list that one animation-phase hook steps through Tweens::Update. The
 * factories wrap a getter and a setter in a ValueTween and register it; Advance then counts time,
 * Begin reads the start value once, and RenderAt finds the loop and hands the time within it to
 * Goto, which eases and applies it. A Sequence takes its children off the shared list and drives
 * them from its own Goto. Ended tweens are marked killed first and swept from the list later.
 */
#include "engine/anim/tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/clock.h"
#include "engine/core/frame_loop.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/reset.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"

namespace engine {
namespace {

struct TweenState {
    std::vector<TweenPtr> running;
    int hook = 0;
};

// A reset drops the running tweens without completing them and clears the hook number, so the next
// Register adds the hook again.
TweenState& T() {
    static TweenState state;
    Resets::Register(&state, [] { state = TweenState{}; });
    return state;
}

void EnsureHook() {
    auto& st = T();
    if (!st.hook) st.hook = FrameLoop::AddHook(FramePhase::Animation, &Tweens::Update);
}

template <class V>
class ValueTween final : public Tween {
public:
    ValueTween(std::function<V()> get, std::function<void(V)> set, V to, float duration,
               std::function<V(V, V, float)> lerp)
        : Tween(duration), get_(std::move(get)), set_(std::move(set)), to_(to), lerp_(std::move(lerp)) {}

protected:
    // The start value is read when the tween first moves, not when it is made, so appended tweens
    // carry on from where the earlier ones left the value.
    void OnStart() override { from_ = get_(); }
    void Apply(float t) override { set_(lerp_(from_, to_, t)); }

private:
    std::function<V()> get_;
    std::function<void(V)> set_;
    V from_{}, to_;
    std::function<V(V, V, float)> lerp_;
};

float LerpF(float a, float b, float t) { return a + (b - a) * t; }
Vec2 LerpV(Vec2 a, Vec2 b, float t) { return Lerp(a, b, t); }
// Works in integers wider than a channel, so a falling channel is fine: 200 to 100 at 0.25 gives
// 175. The clamp keeps overshooting curves from wrapping round the byte.
Color LerpC(Color a, Color b, float t) {
    auto ch = [t](std::uint8_t x, std::uint8_t y) {
        return static_cast<std::uint8_t>(std::clamp(std::lround(x + (y - x) * t), 0L, 255L));
    };
    return {ch(a.r, b.r), ch(a.g, b.g), ch(a.b, b.b), ch(a.a, b.a)};
}

template <class V>
std::shared_ptr<Tween> Make(const Object* target, std::function<V()> get, std::function<void(V)> set, V to, float d,
                            V (*lerp)(V, V, float)) {
    auto t = std::make_shared<ValueTween<V>>(std::move(get), std::move(set), to, d, lerp);
    if (target) t->SetTarget(target);
    Tweens::Register(t);
    return t;
}

}  // namespace

// Clears the custom curve, which would otherwise win over the enumerated one in Goto.
Tween& Tween::SetEase(Ease ease) {
    ease_ = ease;
    curve_ = nullptr;
    return *this;
}
Tween& Tween::SetEase(EaseCurve curve) {
    curve_ = std::move(curve);
    return *this;
}
Tween& Tween::SetDelay(float s) {
    delay_ = std::max(0.0f, s);
    return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
    // Zero loops become one, and any negative count becomes -1, the mark for endless.
    loops_ = loops < 0 ? -1 : std::max(1, loops);
    loopType_ = type;
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> a) {
    onComplete_ = std::move(a);
    return *this;
}
Tween& Tween::OnUpdate(std::function<void()> a) {
    onUpdate_ = std::move(a);
    return *this;
}
Tween& Tween::SetUpdate(bool independent) {
    realTime_ = independent;
    return *this;
}
Tween& Tween::SetTarget(const Object* target) {
    // The handle tells whether the target still lives; the raw pointer serves for comparison in
    // Tweens::Kill. The flag tells a tween without a target from one whose target is gone.
    target_ = Handle<Object>(const_cast<Object*>(target));
    targetPtr_ = target;
    hasTarget_ = target != nullptr;
    return *this;
}

float Tween::FullDuration() const { return duration_ * static_cast<float>(loops_ < 0 ? 1 : loops_); }

void Tween::Kill(bool complete) {
    if (killed_) return;
    if (complete) {
        Complete();
        return;
    }
    killed_ = true;
}

// Skips what is left of the delay and of the loops. Three loops of 0.5 s render at 1.5 s; an
// endless tween uses its current loop as the last one.
void Tween::Complete() {
    if (killed_) return;
    if (!TargetDestroyed()) {
        Begin();
        const int last = loops_ < 0 ? loop_ : loops_ - 1;
        RenderAt(duration_ * static_cast<float>(last) + duration_);
    }
    Finish();
}

// Runs OnStart once, so later loops start from the same value as the first.
void Tween::Begin() {
    if (started_) return;
    started_ = true;
    OnStart();
}

void Tween::Goto(float local) {
    // A tween without duration goes straight to its end. Progress is clamped, but the curve's
    // result is not.
    const float p = duration_ > 0 ? std::clamp(local / duration_, 0.0f, 1.0f) : 1.0f;
    Apply(curve_ ? curve_(p) : Evaluate(ease_, p));
}

// Splits the time into a loop and the time within it: with a 1 s loop, 2.25 s is 0.25 s into loop
// 2, counted from 0, and exactly 2 s is the end of loop 1.
void Tween::RenderAt(float t) {
    if (duration_ <= 0) {
        Goto(0);
        return;
    }
    int loop = static_cast<int>(std::floor(t / duration_));
    float local = t - duration_ * static_cast<float>(loop);
    const int lastLoop = loops_ < 0 ? std::numeric_limits<int>::max() : loops_ - 1;
    if (loop > lastLoop) loop = lastLoop, local = duration_;
    // The end of a loop belongs to that loop, not to the start of the next one.
    if (loop > 0 && local == 0) --loop, local = duration_;
    // Closes each loop passed since the last call, so a long frame still shows its end and a
    // sequence still runs its remaining steps. Odd yoyo loops end at the start value.
    while (loop_ < loop) {
        Goto(loopType_ == LoopType::Yoyo && loop_ % 2 == 1 ? 0 : duration_);
        ++loop_;
        if (loopType_ == LoopType::Restart) OnLoopRestart();
    }
    if (loopType_ == LoopType::Yoyo && loop % 2 == 1) local = duration_ - local;
    Goto(local);
}

void Tween::Finish() {
    if (killed_) return;
    // Both flags are set before the action runs, so a Kill or Complete from inside it does
    // nothing.
    completed_ = true;
    killed_ = true;
    if (onComplete_) onComplete_();
}

bool Tween::Advance(float dt) {
    if (killed_) return false;
    // Checked before anything is applied, because the setters made by the factories hold raw
    // pointers to the target.
    if (TargetDestroyed()) {
        killed_ = true;
        return false;
    }
    if (paused_) return true;
    elapsed_ += dt;
    if (elapsed_ < delay_) return true;
    Begin();
    const float t = elapsed_ - delay_;
    const bool endless = loops_ < 0;
    // Renders at the exact full time, so a late frame does not overshoot. The update action runs
    // before the completion, and may still prevent it by killing the tween.
    if (!endless && t >= FullDuration()) {
        RenderAt(FullDuration());
        if (onUpdate_) onUpdate_();
        Finish();
        return false;
    }
    RenderAt(t);
    if (onUpdate_) onUpdate_();
    // The update action or a sequence step may have killed the tween.
    return !killed_;
}

// --- Sequence ---------------------------------------------------------------------------

void Sequence::Add(Entry e) {
    if (e.tween) {
        // Left on the shared list, the tween would be advanced twice, by Update and by the
        // sequence.
        Tweens::Unregister(e.tween.get());
        e.tween->inSequence_ = true;
        if (e.tween->loops_ < 0) e.tween->loops_ = 1;  // an endless tween cannot end a sequence
        // The delay becomes part of the entry's start: at 1 s, a 0.5 s tween with 0.2 s delay
        // starts at 1.2 and ends at 1.7. Delay, loops and duration are read here, so they must be
        // set before the tween is added.
        e.at += e.tween->delay_;
        end_ = std::max(end_, e.at + e.tween->FullDuration());
    } else {
        end_ = std::max(end_, e.at);
    }
    duration_ = end_;
    entries_.push_back(std::move(e));
}

Sequence& Sequence::Append(TweenPtr tween) {
    if (!tween) return *this;
    // Noted before Add moves the end, so that Join can start at the same time.
    lastStart_ = end_;
    Add({end_, std::move(tween), nullptr});
    return *this;
}
// Adds no entry, just length; a Join after it still starts with the last appended tween.
Sequence& Sequence::AppendInterval(float s) {
    end_ += std::max(0.0f, s);
    duration_ = end_;
    return *this;
}
Sequence& Sequence::AppendCallback(std::function<void()> a) {
    Add({end_, nullptr, std::move(a)});
    return *this;
}
Sequence& Sequence::Join(TweenPtr tween) {
    if (tween) Add({lastStart_, std::move(tween), nullptr});
    return *this;
}
// A negative time becomes 0; a tween that runs past the end lengthens the sequence.
Sequence& Sequence::Insert(float at, TweenPtr tween) {
    if (tween) Add({std::max(0.0f, at), std::move(tween), nullptr});
    return *this;
}
Sequence& Sequence::InsertCallback(float at, std::function<void()> a) {
    Add({std::max(0.0f, at), nullptr, std::move(a)});
    return *this;
}

// An ease set on the sequence bends the whole time line. Entries are visited in the order they
// were added, not by time. A callback must not add to this sequence, as that could move the
// entries during the loop.
void Sequence::Goto(float local) {
    if (duration_ > 0 && (curve_ || ease_ != Ease::Linear)) {
        const float p = std::clamp(local / duration_, 0.0f, 1.0f);
        local = (curve_ ? curve_(p) : Evaluate(ease_, p)) * duration_;
    }
    for (auto& e : entries_) {
        if (e.done) continue;
        if (e.callback) {
            if (e.at <= local) {
                // Marked first, so the callback does not run again in this loop even if it throws.
                e.done = true;
                e.callback();
            }
            continue;
        }
        Tween& t = *e.tween;
        // A killed child is passed over, but its time on the line stays.
        if (t.killed_ || t.TargetDestroyed() || local < e.at) continue;
        const float full = t.FullDuration();
        const float childLocal = std::min(local - e.at, full);
        // Advance is not used for children, so their own pause and update action play no part
        // here.
        t.Begin();
        t.RenderAt(childLocal);
        if (childLocal >= full) {
            e.done = true;
            // The child is marked completed but not killed, since a killed child would be skipped
            // when the sequence loops.
            t.completed_ = true;
            if (t.onComplete_) t.onComplete_();
        }
    }
}

// The children's start values are kept, as Begin does not run OnStart twice; just their progress
// is cleared.
void Sequence::OnLoopRestart() {
    for (auto& e : entries_) {
        e.done = false;
        if (e.tween) {
            e.tween->loop_ = 0;
            e.tween->completed_ = false;
            e.tween->OnLoopRestart();  // a sequence inside replays its own steps too
        }
    }
}

// --- Tweens ---------------------------------------------------------------------------------

void Tweens::Register(TweenPtr tween) {
    EnsureHook();
    T().running.push_back(std::move(tween));
}

void Tweens::Unregister(const Tween* tween) {
    std::erase_if(T().running, [tween](const TweenPtr& t) { return t.get() == tween; });
}

void Tweens::Update() {
    // Actions may make or kill tweens, so the walk uses a copy that also keeps them alive. A tween
    // made during the walk first moves in the next Update.
    auto snapshot = T().running;
    for (auto& t : snapshot) {
        if (!t->IsActive()) continue;
        try {
            t->Advance(t->UsesRealTime() ? Time::UnscaledDeltaTime() : Time::DeltaTime());
        } catch (const std::exception& e) {
            Log::Exception(std::string("Tween failed: ") + e.what());
            // A failing tween is ended without completion, and the others still run.
            t->Kill();
        }
    }
    std::erase_if(T().running, [](const TweenPtr& t) { return !t->IsActive(); });
}

int Tweens::Kill(const Object* target, bool complete) {
    // Without this check, null would match the tweens that have no target.
    if (!target) return 0;
    int n = 0;
    // Completing runs actions that may change the list, hence the copy.
    auto snapshot = T().running;
    for (auto& t : snapshot)
        if (t->IsActive() && t->Target() == target) {
            t->Kill(complete);
            ++n;
        }
    std::erase_if(T().running, [](const TweenPtr& t) { return !t->IsActive(); });
    return n;
}

// Looks at the shared list, which no longer holds tweens added to a sequence.
bool Tweens::IsTweening(const Object* target) {
    for (auto& t : T().running)
        if (t->IsActive() && t->Target() == target) return true;
    return false;
}

void Tweens::KillAll() {
    // Needs no copy, because a plain Kill runs no actions.
    for (auto& t : T().running) t->Kill();
    T().running.clear();
}

// Killed tweens can stay on the list until the next sweep, so its size would count too many.
int Tweens::ActiveCount() {
    return static_cast<int>(
        std::count_if(T().running.begin(), T().running.end(), [](auto& t) { return t->IsActive(); }));
}

std::shared_ptr<Tween> Tweens::Move(Node* n, Vec2 to, float d) {
    return Make<Vec2>(
        n, [n] { return n->rect().WorldPosition(); }, [n](Vec2 v) { n->rect().SetWorldPosition(v); }, to, d, LerpV);
}
std::shared_ptr<Tween> Tweens::AnchorMove(Node* n, Vec2 to, float d) {
    return Make<Vec2>(
        n, [n] { return n->rect().anchoredPosition; }, [n](Vec2 v) { n->rect().anchoredPosition = v; }, to, d, LerpV);
}
std::shared_ptr<Tween> Tweens::Scale(Node* n, Vec2 to, float d) {
    return Make<Vec2>(
        n, [n] { return n->rect().localScale; }, [n](Vec2 v) { n->rect().localScale = v; }, to, d, LerpV);
}
// Moves through the plain numbers, not the shorter way round: 350 to 10 turns back by 340 degrees.
std::shared_ptr<Tween> Tweens::Rotate(Node* n, float deg, float d) {
    return Make<float>(
        n, [n] { return n->rect().localRotation; }, [n](float v) { n->rect().localRotation = v; }, deg, d, LerpF);
}
std::shared_ptr<Tween> Tweens::ColorTo(Graphic* g, Color to, float d) {
    return Make<Color>(
        g, [g] { return g->color; }, [g](Color c) { g->color = c; }, to, d, LerpC);
}
// Alpha runs from 0 to 1 here but is stored as a byte, so 0.5 becomes 128.
std::shared_ptr<Tween> Tweens::Fade(Graphic* g, float alpha, float d) {
    return Make<float>(
        g, [g] { return g->color.a / 255.0f; },
        [g](float a) { g->color.a = static_cast<std::uint8_t>(std::clamp(std::lround(a * 255), 0L, 255L)); }, alpha, d,
        LerpF);
}
std::shared_ptr<Tween> Tweens::Fade(CanvasGroup* g, float alpha, float d) {
    return Make<float>(
        g, [g] { return g->alpha; }, [g](float a) { g->alpha = a; }, alpha, d, LerpF);
}
std::shared_ptr<Tween> Tweens::Fill(Image* img, float amount, float d) {
    return Make<float>(
        img, [img] { return img->fillAmount(); }, [img](float a) { img->SetFillAmount(a); }, amount, d, LerpF);
}
// Has no target, so whatever the two functions use must live until the tween ends or is killed.
std::shared_ptr<Tween> Tweens::Float(std::function<float()> get, std::function<void(float)> set, float to, float d) {
    return Make<float>(nullptr, std::move(get), std::move(set), to, d, LerpF);
}
// Registered while still empty: steps must be added before the next Update, which would otherwise
// complete it at zero length.
std::shared_ptr<Sequence> Tweens::MakeSequence() {
    auto s = std::make_shared<engine::Sequence>();
    Register(s);
    return s;
}
// With zero or negative seconds the action waits for the next Update. Killing the returned tween
// cancels the action; completing it runs the action at once.
std::shared_ptr<Tween> Tweens::DelayedCall(float seconds, std::function<void()> action) {
    auto s = MakeSequence();
    s->AppendInterval(seconds).AppendCallback(std::move(action));
    return s;
}

}  // namespace engine
