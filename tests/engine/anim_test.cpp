// Tweens and the animator, stepped frame by frame on the 1/30 s clock.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/anim/tween.h"
#include "engine/core/application.h"
#include "engine/core/node.h"
#include "engine/ui/graphic.h"
#include "tests/support/headless_fixture.h"

namespace {

using namespace engine;

// Every test here steps frames by hand at 1/30 s each, so a tween's state at a given check follows
// from its durations alone.
class AnimTest : public test_support::HeadlessTest {};

// Three appended tweens last 0.15 + 0.3 + 0.15 = 0.6 s, which is 18 frames. The loop runs 30, so
// the frames left over would expose a second completion or a tween that stays registered.
TEST_F(AnimTest, ShakeSequenceEndsAtRestAndCompletesOnce) {
    Node* btn = Node::Create("Btn");
    int completed = 0;
    std::vector<float> scales;
    auto seq = Tweens::MakeSequence();
    seq->Append(Tweens::Scale(btn, 1.1f, 0.15f))
        .Append(Tweens::Scale(btn, 0.8f, 0.3f))
        .Append(Tweens::Scale(btn, 1.0f, 0.15f))
        .OnComplete([&] { ++completed; });
    EXPECT_FLOAT_EQ(seq->Duration(), 0.6f);
    for (int i = 0; i < 30; ++i) {
        StepFrames(1);
        scales.push_back(btn->rect().localScale.x);
    }
    EXPECT_EQ(completed, 1);
    EXPECT_FLOAT_EQ(btn->rect().localScale.x, 1.0f);
    // The turning points at 0.15 s and 0.45 s fall at 4.5 and 13.5 frames, between two samples.
    // The recorded extremes therefore never have to reach 1.1 or 0.8, and the bounds leave room
    // for that.
    EXPECT_GT(*std::max_element(scales.begin(), scales.end()), 1.05f);
    EXPECT_LT(*std::min_element(scales.begin(), scales.end()), 0.85f);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(AnimTest, EasesDelaysAndLoops) {
    Node* n = Node::Create("N");
    // Linear over 1 s after a 0.5 s delay: at 1 s of game time it is half way.
    Tweens::AnchorMove(n, {100, 0}, 1)->SetEase(Ease::Linear).SetDelay(0.5f);
    StepSeconds(1.0);
    EXPECT_NEAR(n->rect().anchoredPosition.x, 50, 1e-3);
    StepSeconds(1.0);
    // By 2 s the move has passed its end at 0.5 + 1 = 1.5 s, so the value must be exactly the
    // target and not merely close to it.
    EXPECT_FLOAT_EQ(n->rect().anchoredPosition.x, 100);

    // Two yoyo loops come back to the start.
    Node* m = Node::Create("M");
    int done = 0;
    // Each loop takes 0.5 s: up to 90 in the first, back to 0 in the second. The check at 0.5 s
    // sits right on the turn, where rounding in the summed frame times can shift the angle
    // slightly, hence its tolerance.
    Tweens::Rotate(m, 90, 0.5f)->SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo).OnComplete([&] { ++done; });
    StepSeconds(0.5);
    EXPECT_NEAR(m->rect().localRotation, 90, 0.05);
    StepSeconds(0.6);
    EXPECT_FLOAT_EQ(m->rect().localRotation, 0);
    // Completion is counted once for the whole run, not once per loop.
    EXPECT_EQ(done, 1);

    EXPECT_EQ(EaseFromName("OutCubic"), Ease::OutCubic);
    EXPECT_FALSE(EaseFromName("Wobbly").has_value());
    // OutCubic is 1 - (1 - t)^3, so t = 0.5 gives 1 - 0.125 = 0.875.
    EXPECT_FLOAT_EQ(Evaluate(Ease::OutCubic, 0.5f), 0.875f);
}

TEST_F(AnimTest, KillByTargetAndDestroyedTargetsNeverComplete) {
    Node* icon = Node::Create("Icon");
    int completed = 0;
    Tweens::Scale(icon, 1.1f, 0.15f)->SetEase(Ease::OutCubic).SetLoops(-1).OnComplete([&] { ++completed; });
    auto* img = icon->AddComponent<Image>();
    Tweens::Fade(img, 0, 1)->OnComplete([&] { ++completed; });
    StepFrames(3);
    EXPECT_TRUE(Tweens::IsTweening(icon));
    // Kill matches the exact target and returns how many tweens it ended. The scale targets the
    // node and the fade targets the Image component on it, so only one goes.
    EXPECT_EQ(Tweens::Kill(icon), 1);  // the image's own tween stays
    EXPECT_FALSE(Tweens::IsTweening(icon));
    EXPECT_TRUE(Tweens::IsTweening(img));
    Node::Destroy(icon);
    // 40 frames are 1.33 s, longer than the 1 s fade. Had the fade outlived its destroyed image,
    // its completion would have been counted by now.
    StepFrames(40);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(Tweens::ActiveCount(), 0);

    // Completing on kill jumps to the end.
    Node* bar = Node::Create("Bar");
    Tweens::AnchorMove(bar, {0, 30}, 2)->OnComplete([&] { ++completed; });
    StepFrames(1);
    // With true as the second argument, the final value and the completion callback are both
    // applied inside Kill; no frame is stepped before the checks. The move itself would have
    // needed 2 s.
    Tweens::Kill(bar, true);
    EXPECT_FLOAT_EQ(bar->rect().anchoredPosition.y, 30);
    EXPECT_EQ(completed, 1);
}

TEST_F(AnimTest, RealTimeTweensRunWhilePausedAndCallbacksFireInOrder) {
    std::vector<std::string> order;
    auto seq = Tweens::MakeSequence();
    seq->AppendCallback([&] { order.push_back("start"); })
        .AppendInterval(0.2f)
        .AppendCallback([&] { order.push_back("mid"); })
        .AppendInterval(0.2f)
        .OnComplete([&] { order.push_back("done"); });
    float value = 0;
    // SetUpdate(true) puts this tween on real time, so its 0.1 s pass during the pause while the
    // sequence beside it waits.
    Tweens::Float([&] { return value; }, [&](float v) { value = v; }, 1, 0.1f)->SetUpdate(true);
    Application::Pause(true);
    StepSeconds(0.5);
    EXPECT_FLOAT_EQ(value, 1);
    EXPECT_EQ(order, (std::vector<std::string>{"start"}));  // game time stands still after the start
    Application::Pause(false);
    // The sequence needs 0.2 s to reach "mid" and 0.4 s to finish, both counted from the resume
    // because the paused 0.5 s added nothing.
    StepSeconds(0.5);
    EXPECT_EQ(order, (std::vector<std::string>{"start", "mid", "done"}));

    // A looping sequence replays its callbacks, those of a sequence inside it included.
    int ticks = 0;
    auto inner = Tweens::MakeSequence();
    inner->AppendInterval(0.1f).AppendCallback([&] { ++ticks; });
    auto outer = Tweens::MakeSequence();
    // One pass lasts 0.1 s and ticks twice, once from each sequence, so three passes give 6 ticks
    // in 0.3 s. Both callbacks sit at the very end of a pass and must fire before the next one
    // rewinds it.
    outer->Append(inner).AppendCallback([&] { ++ticks; }).SetLoops(3);
    StepSeconds(0.5);
    EXPECT_EQ(ticks, 6);

    int called = 0;
    Tweens::DelayedCall(0.3f, [&] { ++called; });
    StepSeconds(0.2);
    EXPECT_EQ(called, 0);
    StepSeconds(0.2);
    EXPECT_EQ(called, 1);
}

TEST_F(AnimTest, AnimatorStatesTriggersAndClipLengths) {
    Node* w = Node::Create("Window");
    // The node stays off while the controller is filled in, so the animator wakes with its states
    // already in place and is in the default one as soon as SetActive returns.
    w->SetActive(false);
    auto* a = w->AddComponent<Animator>();
    a->controller.defaultState = "Idle";
    // Each state holds its name, a clip (name, length in seconds, looping or not) and the state to
    // enter when that clip ends. "Enter" thus falls back to "Idle" after 0.3 s.
    a->controller.states = {{"Idle", {"Idle", 1, true}, ""},
                            {"Enter", {"Enter", 0.3f, false}, "Idle"},
                            {"Exit", {"Exit", 0.2f, false}, ""}};
    a->controller.triggers = {{"OnEnter", "Enter"}, {"OnExit", "Exit"}};
    w->SetActive(true);
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo().name, "Idle");
    ASSERT_EQ(a->clips().size(), 3u);
    EXPECT_FLOAT_EQ(a->clips()[1].length, 0.3f);

    a->SetTrigger("OnEnter");
    EXPECT_TRUE(a->IsPlaying());
    StepSeconds(0.2);
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo().clip, "Enter");
    StepSeconds(0.2);
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo().name, "Idle");

    a->SetTrigger("OnExit");
    // 0.5 s is two and a half times the 0.2 s clip, so a normalized time of 1 shows that it is
    // held at the end and does not run on to 2.5.
    StepSeconds(0.5);
    auto info = a->GetCurrentAnimatorStateInfo();
    EXPECT_EQ(info.name, "Exit");  // no next state: stays on its last frame
    EXPECT_FLOAT_EQ(info.normalizedTime, 1);
    EXPECT_FALSE(a->IsPlaying());

    // A trigger without a mapping is still recorded as fired but leaves the current state alone.
    a->SetTrigger("Unknown");
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo().name, "Exit");
    EXPECT_EQ(a->FiredTriggers().back(), "Unknown");
}

}  // namespace
