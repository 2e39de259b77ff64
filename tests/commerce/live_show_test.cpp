// The live window while a live runs: the prop buttons (the rate capped at 100%, no prop left, the
// pointing hand), the rate counting up, the anchor's kiss, the typed lines and their voice, the entering
// viewers' banner, the comment pool, the in-live video and the prop buttons out of step with
// the item table.
#include <gtest/gtest.h>

#include <set>

#include "commerce/live/live_controller.h"
#include "commerce/live/ui_live.h"
#include "commerce/live/ui_live_preparation.h"
#include "engine/core/clock.h"
#include "engine/core/prefs.h"
#include "engine/media/particle_system.h"
#include "engine/ui/object_pool.h"
#include "framework/localization.h"
#include "framework/media/audio_manager.h"
#include "framework/system_control.h"
#include "framework/ui/ui_hooks.h"
#include "framework/ui/ui_manager.h"
#include "player/player_system.h"
#include "player/stage_property_system.h"
#include "tests/commerce/ecom_fixture.h"

namespace Game::testing {
namespace {

// Runs the live window inside the e-commerce fixture and checks what the player sees against the
// model, the item stock and the prefs. Each test opens the live through the preparation window
// with its timers paused, so what changes afterwards comes from the test's own taps and calls.
// Time moves only as the test steps frames or seconds, so waits are built from the window's own
// durations plus a small margin. Several tests close and reopen the window and go on using the
// same pointer, which relies on the window instance being kept.
constexpr int kTricycle = 6001;   // adds 5%
constexpr int kSportsCar = 6002;  // adds 10%

class LiveShowTest : public EComTest {
protected:
    static LiveModel& Live() { return *LiveController::Instance().liveModel; }
    // Props are counted through the player system but handed out through the stage property
    // system, so the checks on spending also rely on both working on the same stock.
    static int PropsHeld(int id) { return Framework::SystemControl::Get<PlayerSystem>()->GetItemNumById(id); }
    static void GiveProps(int id, int n) { Framework::SystemControl::Get<StagePropertySystem>()->AddItem(id, n); }

    // A live started from the preparation, its timers stopped so that nothing random arrives.
    UILive* StartLive() {
        // The live gets goods to sell before the preparation opens: three of one specialty.
        auto& stock = Framework::SystemControl::Get<PlayerSystem>()->Player().SpecialtyItemDic;
        stock[11015] = Specialty(11015, 3);
        auto& control = LiveController::Instance();
        control.OpenPreparation();
        StepFrames(2);
        Tap(control.uiLivePreparation.Get()->startLiveBtn);
        // EXPECT rather than ASSERT, because gtest's fatal assertions need a function returning
        // void. A live that fails to start is therefore recorded here, and the caller may still
        // receive null.
        EXPECT_TRUE(RunUntil([&] { return control.uiLive.Get() != nullptr && Live().running; }));
        StepFrames(2);
        // Pausing comes last, once the live is running. Without it a random comment could arrive
        // and upset exact checks such as a comment count of 1 after one gift.
        Live().TimerPause();
        return control.uiLive.Get();
    }
    // Finds the button by the item bound to it, not by its position, and passes over buttons with
    // no item. With no match it records a failure and returns the first button, since a reference
    // must be returned; the list must therefore not be empty.
    static UILiveProps& Prop(UILive& live, int itemId) {
        for (auto& p : live.livePropsList)
            if (p->itemDefine && p->itemDefine->id == itemId) return *p;
        ADD_FAILURE() << "no button for " << itemId;
        return *live.livePropsList.front();
    }
    static void Reopen() {
        auto& ui = Framework::UIManager::Instance();
        ui.CloseUIForms(std::string(UILive::kUIName));
        // The frames between closing and showing let the closing finish, so that the next opening
        // is a real one and not a show of a window still on its way out.
        StepFrames(30);
        ui.ShowUIForms<UILive>();
        StepFrames(2);
    }
    // The lowest and the last rate the window shows over `seconds`.
    static std::pair<float, float> WatchRate(UILive& live, double seconds) {
        float low = 1e9f, last = 0;
        for (double t = 0; t < seconds; t += engine::Time::Step()) {
            StepFrames(1);
            last = std::stof(live.riskValueTxt->text);
            low = std::min(low, last);
        }
        return {low, last};
    }
    // Counts whole-text matches over all the toasts collected so far, so an expected 1 also proves
    // that the toast was not shown twice.
    int Toasted(const std::string& text) const {
        return static_cast<int>(std::count(toasts.begin(), toasts.end(), text));
    }
};

TEST_F(LiveShowTest, APropRaisesTheRateToExactlyOneAndAFullRateSpendsNothing) {
    GiveProps(kTricycle, 2);
    UILive* live = StartLive();
    ASSERT_NE(live, nullptr);
    // Close enough to full for the prop to overshoot: 0.97 + 0.05 would be 1.02, and the rate must
    // stop at exactly 1.0. The prop is still spent, taking the stock from 2 to 1.
    Live().CurRiskValue = 0.97f;
    UILiveProps& prop = Prop(*live, kTricycle);
    EXPECT_EQ(prop.num->text, "2");
    EXPECT_FLOAT_EQ(prop.curRisk, 0.05f);
    Tap(prop.btn);
    EXPECT_EQ(Live().CurRiskValue, 1.0f);
    EXPECT_EQ(PropsHeld(kTricycle), 1);
    EXPECT_EQ(prop.num->text, "1");
    // The gift comment and the effect over the anchor, which goes once its animation has played.
    ASSERT_EQ(live->CommentCount(), 1);
    const std::string gift = live->contentNode->Child(0)->GetComponentInChildren<engine::Text>()->text;
    EXPECT_NE(gift.find(Framework::Localization::Get("VillageName")), std::string::npos) << gift;
    EXPECT_NE(gift.find("三轮车 X1"), std::string::npos) << gift;
    engine::Node* effect = prop.livePropObj.Get();
    ASSERT_NE(effect, nullptr);
    EXPECT_TRUE(effect->ActiveInHierarchy());
    EXPECT_EQ(effect->parent(), live->spineParent);
    // Its animator has no clip: the effect skeleton's animation (1.5 s) times it.
    EXPECT_FLOAT_EQ(UILiveProps::EffectSeconds(*effect), 1.5f);
    auto* sparkles = effect->GetComponent<engine::ParticleSystem>();  // sparkles burst round it
    ASSERT_NE(sparkles, nullptr);
    StepSeconds(0.2);
    EXPECT_FALSE(sparkles->Particles().empty());
    // 0.2 + 1.2 = 1.4 s is just short of the effect's 1.5 s, so it must still be there; the next
    // 0.2 s brings it to 1.6 s and it must be gone.
    StepSeconds(1.2);
    EXPECT_TRUE(effect->ActiveSelf());
    StepSeconds(0.2);
    EXPECT_FALSE(effect->ActiveSelf());

    // The second tap meets a full rate: one prop is still held, so the refusal can only come from
    // the rate. The stock and the comment count stay as they were.
    Tap(prop.btn);
    EXPECT_EQ(Toasted(UILiveProps::kRateFullTips), 1);
    EXPECT_EQ(PropsHeld(kTricycle), 1);
    EXPECT_EQ(live->CommentCount(), 1);
}

TEST_F(LiveShowTest, ATapWithoutPropsToastsAndEndsThePointingHandForGood) {
    // The key records that the hand has been dealt with and would outlast the window, so it is
    // cleared before the live opens; otherwise the hand might not be shown at all.
    engine::Prefs::DeleteKey("LiveHand");
    UILive* live = StartLive();
    ASSERT_TRUE(live->Hand->ActiveSelf());
    const float rate = Live().CurRiskValue;
    ASSERT_EQ(PropsHeld(kTricycle), 0);
    // A tap that buys nothing still counts as having found the button: the rate and comments stay
    // put, yet the hand goes and its key is written. Reopening then shows that the key keeps it
    // hidden.
    Tap(Prop(*live, kTricycle).btn);
    EXPECT_EQ(Toasted(Framework::Localization::Get("EComPropTips")), 1);
    EXPECT_EQ(Live().CurRiskValue, rate);
    EXPECT_EQ(live->CommentCount(), 0);
    EXPECT_FALSE(live->Hand->ActiveSelf());
    EXPECT_TRUE(engine::Prefs::HasKey("LiveHand"));
    Reopen();
    EXPECT_FALSE(live->Hand->ActiveSelf());
    EXPECT_TRUE(engine::Prefs::HasKey("Hand"));  // written as the window was left
}

TEST_F(LiveShowTest, TheRateCountsUpFromZeroForTheFirstPropThenFromTheLastValueAndTheAnchorKisses) {
    GiveProps(kSportsCar, 3);
    UILive* live = StartLive();
    // The model already stands at 40%, yet the first count must start at 0, not 40: the label runs
    // from the window's own curValue to the new rate, 0.4 + 0.1 = 50%.
    Live().CurRiskValue = 0.4f;
    Tap(Prop(*live, kSportsCar).btn);
    // The watch covers the prop's flight and then the counting, with 0.2 s to spare, so the last
    // value read is the settled one.
    auto [low, last] = WatchRate(*live, UILive::kFlySeconds + UILive::kNumberSeconds + 0.2);
    EXPECT_EQ(low, 0.f);
    EXPECT_EQ(last, 50.f);
    EXPECT_EQ(live->curValue, 0.5f);
    ASSERT_NE(live->skeletonGraphic->GetCurrent(0), nullptr);
    EXPECT_EQ(live->skeletonGraphic->GetCurrent(0)->animation(), "kiss");
    EXPECT_TRUE(live->kissHeart->ActiveSelf());
    StepSeconds(1.3);
    EXPECT_EQ(live->skeletonGraphic->GetCurrent(0)->animation(), "idle");
    EXPECT_TRUE(live->skeletonGraphic->GetCurrent(0)->loop);
    EXPECT_FALSE(live->kissHeart->ActiveSelf());

    // The window now remembers 0.5, so this count runs from 50 to 60 and must never dip below 50.
    Tap(Prop(*live, kSportsCar).btn);
    std::tie(low, last) = WatchRate(*live, UILive::kFlySeconds + UILive::kNumberSeconds + 0.2);
    EXPECT_EQ(low, 50.f);
    EXPECT_EQ(last, 60.f);
    // A new opening starts from 0% again.
    Reopen();
    // Only the shown value is reset; the model keeps its 60%, which is why the third prop counts
    // from 0 up to 70.
    EXPECT_EQ(live->curValue, 0.f);
    Tap(Prop(*live, kSportsCar).btn);
    std::tie(low, last) = WatchRate(*live, UILive::kFlySeconds + UILive::kNumberSeconds + 0.2);
    EXPECT_EQ(low, 0.f);
    EXPECT_EQ(last, 70.f);
}

TEST_F(LiveShowTest, AnAnchorLineIsTypedStaysAndLeaves) {
    UILive* live = StartLive();
    TolvaneConfig::LinesDefine line;
    line.LineEntry = "欢迎来到直播间";
    live->RefreshDialogueTxt(line);
    // dialogueSpeed is the time for the whole line, not for one character: at half of it the text
    // is partly there, and just after all of it the line is complete.
    StepSeconds(live->dialogueSpeed / 2);
    const std::string half = live->dialogueTxt->text;
    EXPECT_FALSE(half.empty());
    EXPECT_LT(half.size(), line.LineEntry.size());
    EXPECT_EQ(line.LineEntry.rfind(half, 0), 0u);  // a prefix, cut between characters
    StepSeconds(live->dialogueSpeed / 2 + 0.05);
    EXPECT_EQ(live->dialogueTxt->text, line.LineEntry);
    EXPECT_EQ(live->dialogueAni->GetCurrentAnimatorStateInfo().name, "LiveDialogue");
    // The finished line stays for exitTime before the leaving animation takes over.
    StepSeconds(live->exitTime + 0.05);
    EXPECT_EQ(live->dialogueAni->GetCurrentAnimatorStateInfo().name, "LiveDialogue_Exit");
}

TEST_F(LiveShowTest, ClosingTheWindowCutsTheAnchorsVoice) {
    auto* audio = Framework::AudioManager::Instance();
    ASSERT_NE(audio, nullptr);
    audio->Init();
    // With the hook left in place the sound would go to the fixture's recorder, and the source's
    // SoundCount would not show the voice.
    Framework::UIHooks::Get().playShortSound = nullptr;  // the audio manager plays the voice, not a recorder
    UILive* live = StartLive();
    TolvaneConfig::LinesDefine line;
    line.LineEntry = "谢谢大家";
    line.audioName = "live_prop";  // any short sound stands for the voice
    live->RefreshDialogueTxt(line);
    ASSERT_GT(audio->AudioClipSource->SoundCount(), 0);
    Framework::UIManager::Instance().CloseUIForms(std::string(UILive::kUIName));
    StepFrames(1);
    EXPECT_EQ(audio->AudioClipSource->SoundCount(), 0);
}

TEST_F(LiveShowTest, OfThreeQuickEntriesOnlyTheLastBannerShowsAndStays) {
    UILive* live = StartLive();
    UILiveEnter& banner = live->uiLiveEnter;
    // Gathers each text seen while the banner is more than half opaque. As a set it ignores
    // repeats, so a size of 1 means that the first two names never became clearly visible.
    std::set<std::string> shown;
    auto watch = [&](double seconds) {
        for (double t = 0; t < seconds; t += engine::Time::Step()) {
            StepFrames(1);
            if (banner.group->alpha > 0.5f) shown.insert(banner.text->text);
        }
    };
    // Entries come 0.1 s apart, so each new one arrives while the banner is still busy with the
    // one before.
    for (const char* name : {"甲", "乙", "丙"}) {
        live->EnterLive(name);
        watch(0.1);
    }
    watch(banner.disappearingTime + banner.moveTime);
    const std::string last = Framework::Localization::Get("EnterLiveRoom");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown.begin()->find("丙"), std::string::npos);
    EXPECT_EQ(banner.rectTransform->rect().anchoredPosition.x, banner.endPosX);
    // The banner starts about its full width or more to the left, with one pixel allowed for
    // rounding.
    EXPECT_LT(banner.startPosX, -banner.rectTransform->rect().size().x + 1);
    // Stops half a second before the stay ends, to catch a banner fading too soon; the next watch
    // crosses the end and the fade.
    watch(banner.residenceTime - 0.5);
    EXPECT_EQ(banner.group->alpha, 1.f);
    watch(0.5 + banner.disappearingTime + 0.1);
    EXPECT_EQ(banner.group->alpha, 0.f);
    EXPECT_FALSE(banner.Moving());
}

TEST_F(LiveShowTest, TheVideoButtonGoesAfterARewardUntilTheNextLiveAndComesBackAfterAFailure) {
    PreloadVideo();
    UILive* live = StartLive();
    // StartLive left the timers paused. They must run here, or the checks that the live's timer is
    // going again after the video could not pass.
    Live().TimerResume();
    Video().viewer = engine::sdk::RewardedVideo::VideoScript::Viewer::CloseEarly;
    Tap(live->adsBtn);
    StepSeconds(Video().videoSeconds + 0.5);
    EXPECT_TRUE(live->adsBtn->node()->ActiveSelf());
    EXPECT_TRUE(live->adsBtn->IsClickable());
    EXPECT_FALSE(Live().startLiveTimer->isPaused());

    PreloadVideo();
    Video().viewer = engine::sdk::RewardedVideo::VideoScript::Viewer::WatchToEnd;
    // Set well below the cap so that the reward has room to raise the rate.
    Live().CurRiskValue = 0.3f;
    Tap(live->adsBtn);
    StepSeconds(Video().videoSeconds + 0.5);
    EXPECT_GT(Live().CurRiskValue, 0.3f);
    EXPECT_FALSE(live->adsBtn->node()->ActiveSelf());
    EXPECT_FALSE(Live().startLiveTimer->isPaused());
    Reopen();  // as the next live opens the window
    EXPECT_TRUE(live->adsBtn->node()->ActiveSelf());
    // Each tap reports the video's begin; the end only when it was watched. The live's start
    // reported the e-commerce module.
    // The posts travel on their own connections: the second begin may land after the end.
    ASSERT_TRUE(WaitForPosts("ads", 1044, 1));
    ASSERT_TRUE(WaitForPosts("ads", 1043, 2));
    // Two begins against one end: the video closed early reports no end.
    EXPECT_EQ(Posted("ads", 1043), 2);
    EXPECT_EQ(Posted("ads", 1044), 1);
    EXPECT_TRUE(WaitForPosts("module", 1, 1));
}

TEST_F(LiveShowTest, CommentsComeFromThePoolAndGoBackWhenTheWindowCloses) {
    UILive* live = StartLive();
    auto* pool = engine::Pools::Get(UILive::kBarragePool);
    ASSERT_NE(pool, nullptr);
    // Name, gap and comment come to 2 + 1 + 20 = 23 characters, over the 16 that fit on a line, so
    // this comment wraps; the next one needs only 4.
    live->SendBarrage("小王", "一二三四五六七八九十一二三四五六七八九十", "#ff0000");
    live->SendBarrage("小李", "好", "#00ff00");
    live->SendGift("火箭");
    EXPECT_EQ(pool->SpawnedCount(), 3);
    EXPECT_EQ(live->CommentCount(), 3);
    // Newest last, each below the one before; the two-line comment is the taller.
    engine::Node* first = live->contentNode->Child(0);
    engine::Node* second = live->contentNode->Child(1);
    engine::Node* gift = live->contentNode->Child(2);
    EXPECT_GT(first->rect().sizeDelta.y, second->rect().sizeDelta.y);
    EXPECT_GT(first->rect().anchoredPosition.y, second->rect().anchoredPosition.y);
    EXPECT_GT(second->rect().anchoredPosition.y, gift->rect().anchoredPosition.y);
    // Never bound to a node: it only supplies the default colours to compare with.
    UILiveBarrage line;
    EXPECT_EQ(gift->GetComponent<engine::Image>()->color, line.giftColor);
    EXPECT_EQ(second->GetComponent<engine::Image>()->color, line.normalColor);
    EXPECT_NE(gift->GetComponentInChildren<engine::Text>()->text.find("<color=#ffd54f>"), std::string::npos);

    Framework::UIManager::Instance().CloseUIForms(std::string(UILive::kUIName));
    StepFrames(30);
    EXPECT_EQ(pool->SpawnedCount(), 0);
    EXPECT_EQ(pool->ParkedCount(), 3);
    EXPECT_EQ(live->CommentCount(), 0);
    // Reopened, the lines are the parked ones again.
    Framework::UIManager::Instance().ShowUIForms<UILive>();
    StepFrames(2);
    live->SendBarrage("小王", "好", "#ff0000");
    // One of the three parked lines was taken back into use instead of a new one being made.
    EXPECT_EQ(pool->ParkedCount(), 2);
}

TEST_F(LiveShowTest, PropButtonsOutOfStepWithTheItemTableBindNone) {
    UILive* live = StartLive();
    // Shows that a normal opening logs no such error, so the one counted later comes from the
    // lists being made unequal.
    ASSERT_FALSE(Logged(engine::LogType::Error, UILive::kPropsError));
    // One item fewer than there are buttons. The lists are compared as the window opens, so the
    // mismatch shows only after Reopen.
    live->livePropItemList.pop_back();
    Reopen();
    // The line itself, once, after the framework's time stamp.
    const std::string line = std::string(" ") + UILive::kPropsError;
    const auto errors = Messages(engine::LogType::Error);
    EXPECT_EQ(std::count_if(errors.begin(), errors.end(),
                            [&](const std::string& m) { return m.ends_with(line) && m.size() == line.size() + 12; }),
              1);
    // A prop is held so that a button wrongly still bound would spend it and change the count.
    GiveProps(kTricycle, 1);
    // A mismatch unbinds every button, not just the one without a partner, and a tap on an unbound
    // button does nothing: no prop spent and no toast.
    for (auto& prop : live->livePropsList) {
        EXPECT_EQ(prop->itemDefine, nullptr);
        Tap(prop->btn);
    }
    EXPECT_EQ(PropsHeld(kTricycle), 1);
    EXPECT_TRUE(toasts.empty());
}

}  // namespace
}  // namespace Game::testing
