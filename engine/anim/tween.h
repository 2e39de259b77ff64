#pragma once
// Tweens: values that move from where they are to a target over a duration, driven in the frame
// loop's animation phase by game time (or by real time when asked).
//
//   Tweens::Scale(icon, {1.1f, 1.1f}, 0.15f)->SetEase(Ease::OutCubic).SetLoops(-1);
//   auto seq = Tweens::MakeSequence();
//   seq->Append(Tweens::Scale(btn, 1.1f, 0.15f)).Append(Tweens::Scale(btn, 0.8f, 0.3f))
//       .Append(Tweens::Scale(btn, 1.0f, 0.15f)).OnComplete([] { ... });
//   Tweens::Kill(btn);  // every tween on that node
//
// A tween starts on the frame after it is made (after its delay) and takes its start value then.
// A tween whose target is destroyed is killed without completing. Killing never runs the
// completion unless asked to complete.
#include <functional>
#include <memory>
#include <vector>

#include "engine/anim/ease.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/color.h"

namespace engine {

class Node;
class Graphic;
class Image;
class CanvasGroup;
class Sequence;

enum class LoopType { Restart, Yoyo };

class Tween : public std::enable_shared_from_this<Tween> {
public:
    virtual ~Tween() = default;

    Tween& SetEase(Ease ease);
    Tween& SetEase(EaseCurve curve);
    Tween& SetDelay(float seconds);
    // -1 loops forever.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& OnComplete(std::function<void()> action);
    Tween& OnUpdate(std::function<void()> action);
    // Real time instead of game time (runs while the game is paused or slowed).
    Tween& SetUpdate(bool independentOfTimeScale);
    Tween& SetTarget(const Object* target);

    void Kill(bool complete = false);
    // Jumps to the end and completes (an endless tween ends at the end of its current loop).
    void Complete();
    void Pause() { paused_ = true; }
    void Play() { paused_ = false; }

    bool IsActive() const { return !killed_; }
    bool IsPlaying() const { return !killed_ && !paused_; }
    bool IsComplete() const { return completed_; }
    float Duration() const { return duration_; }
    float Delay() const { return delay_; }
    int Loops() const { return loops_; }
    // One loop's length times the loops (endless: one loop), delay excluded.
    float FullDuration() const;
    const Object* Target() const { return targetPtr_; }
    bool TargetDestroyed() const { return hasTarget_ && !target_.Get(); }

    // Engine: advances by `dt` seconds; false once it has ended.
    bool Advance(float dt);
    bool UsesRealTime() const { return realTime_; }

protected:
    explicit Tween(float duration) : duration_(duration > 0 ? duration : 0) {}
    // Takes the start values; runs once, when the tween first moves.
    virtual void OnStart() {}
    // Shows the tween at eased progress `t` of a loop.
    virtual void Apply(float t) {}
    // Shows the tween `local` seconds into a loop (eases and applies by default).
    virtual void Goto(float local);
    virtual void OnLoopRestart() {}

private:
    friend class Sequence;
    void Begin();
    void RenderAt(float t);  // t seconds after the delay, loops included
    void Finish();

    float duration_ = 0;
    float delay_ = 0;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    Ease ease_ = Ease::OutQuad;
    EaseCurve curve_;
    std::function<void()> onComplete_, onUpdate_;
    bool realTime_ = false;
    Handle<Object> target_;
    const Object* targetPtr_ = nullptr;
    bool hasTarget_ = false;

    float elapsed_ = 0;
    int loop_ = 0;
    bool started_ = false;
    bool completed_ = false;
    bool killed_ = false;
    bool paused_ = false;
    bool inSequence_ = false;
};

using TweenPtr = std::shared_ptr<Tween>;

// Tweens and callbacks laid out on one time line.
class Sequence : public Tween {
public:
    Sequence() : Tween(0) { SetEase(Ease::Linear); }
    Sequence& Append(TweenPtr tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> action);
    // Starts with the last appended tween.
    Sequence& Join(TweenPtr tween);
    Sequence& Insert(float at, TweenPtr tween);
    Sequence& InsertCallback(float at, std::function<void()> action);

protected:
    void Goto(float local) override;
    void OnLoopRestart() override;

private:
    struct Entry {
        float at = 0;
        TweenPtr tween;
        std::function<void()> callback;
        bool done = false;
    };
    void Add(Entry entry);
    std::vector<Entry> entries_;
    float end_ = 0;
    float lastStart_ = 0;
};

class Tweens {
public:
    static std::shared_ptr<Tween> Move(Node* node, Vec2 worldTarget, float duration);
    static std::shared_ptr<Tween> AnchorMove(Node* node, Vec2 target, float duration);
    static std::shared_ptr<Tween> Scale(Node* node, Vec2 target, float duration);
    static std::shared_ptr<Tween> Scale(Node* node, float target, float duration) {
        return Scale(node, Vec2{target, target}, duration);
    }
    static std::shared_ptr<Tween> Rotate(Node* node, float degrees, float duration);
    static std::shared_ptr<Tween> ColorTo(Graphic* graphic, Color target, float duration);
    static std::shared_ptr<Tween> Fade(Graphic* graphic, float alpha, float duration);
    static std::shared_ptr<Tween> Fade(CanvasGroup* group, float alpha, float duration);
    static std::shared_ptr<Tween> Fill(Image* image, float amount, float duration);
    static std::shared_ptr<Tween> Float(std::function<float()> get, std::function<void(float)> set, float target,
                                        float duration);
    static std::shared_ptr<Sequence> MakeSequence();
    static std::shared_ptr<Tween> DelayedCall(float seconds, std::function<void()> action);

    // Kills every running tween of that target; returns how many.
    static int Kill(const Object* target, bool complete = false);
    static bool IsTweening(const Object* target);
    static void KillAll();
    static int ActiveCount();

    // Engine: the animation-phase step.
    static void Update();
    // Engine: a tween made by a factory joins the running list.
    static void Register(TweenPtr tween);
    static void Unregister(const Tween* tween);
};

}  // namespace engine
