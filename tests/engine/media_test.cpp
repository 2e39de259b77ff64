// The skeleton, timeline and particle stand-ins, driven by the frame loop's animation step.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/paths.h"
#include "engine/io/file.h"
#include "engine/media/particle_system.h"
#include "engine/media/skeleton.h"
#include "engine/media/timeline.h"
#include "tests/support/headless_fixture.h"

namespace engine {
namespace {

// The tests' timings rest on these lengths: two loops of idle fit in one second, kiss takes
// exactly one, and blink is over at once. The money skin has no hat, so a hat shown under it must
// come from the default skin.
constexpr const char* kCharacter = R"({
  "name": "girl",
  "skins": {"default": {"body": "body", "hat": "hat"}, "money": {"body": "body_money"}},
  "animations": {"idle": 0.5, "kiss": 1.0, "blink": 0},
  "bones": {"root": [0, 0], "head": [10, 120]}
})";

// Gives each test a content root inside its own data directory, so an asset saved with Write can
// be loaded by the same relative path.
class MediaTest : public test_support::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        // The content root is static state that outlives the test, so the old value is kept here
        // and put back in TearDown.
        oldContent_ = Paths::ContentRoot();
        Paths::SetContentRoot(DataDir() / "content");
        Write("Assets/Spine/girl.json", kCharacter);
    }
    void TearDown() override {
        HeadlessTest::TearDown();
        Paths::SetContentRoot(oldContent_);
    }
    void Write(const std::string& assetPath, const std::string& text) {
        const auto file = DataDir() / "content" / assetPath;
        // ASSERT macros return from the enclosing function, which must therefore be void. A
        // failure leaves Write, not the test that called it.
        ASSERT_TRUE(file::CreateDirectories(file.parent_path()));
        ASSERT_TRUE(file::WriteAll(file, text));
    }
    Skeleton* MakeSkeleton() {
        auto* s = Node::Create("Girl")->AddComponent<Skeleton>();
        // This helper returns a value, so it can use EXPECT but not ASSERT.
        EXPECT_TRUE(s->LoadData("Assets/Spine/girl.json"));
        return s;
    }
    std::string oldContent_;
};

TEST_F(MediaTest, SkeletonDataComesFromItsAsset) {
    auto data = SkeletonData::Load("Assets/Spine/girl.json");
    ASSERT_TRUE(data);
    // The comparison is between handles, so it passes only if the second load returns the same
    // object, not an equal copy.
    EXPECT_EQ(SkeletonData::Load("Assets/Spine/girl.json"), data);  // loaded once
    EXPECT_EQ(data->name, "girl");
    EXPECT_FLOAT_EQ(data->FindAnimation("kiss")->duration, 1.0f);
    EXPECT_EQ(data->FindSkin("money")->attachments.at("body"), "body_money");
    EXPECT_EQ(data->FindBone("head")->position, (Vec2{10, 120}));
    EXPECT_EQ(data->FindSkin("none"), nullptr);

    // The texts fail in different ways: a negative duration, a position with one number, a root
    // that is a list, and JSON that breaks off.
    for (const char* bad : {R"({"animations": {"idle": -1}})", R"({"bones": {"head": [1]}})", "[1, 2]", "{"})
        EXPECT_FALSE(SkeletonData::Parse(bad, "bad.json")) << bad;
    EXPECT_FALSE(SkeletonData::Load("Assets/Spine/none.json"));
    EXPECT_TRUE(Logged(LogType::Error, "Media data not found: Assets/Spine/none.json"));
}

TEST_F(MediaTest, TracksCompleteLoopAndQueue) {
    Skeleton* s = MakeSkeleton();
    std::vector<std::string> events;
    // This handler sits on the skeleton and hears completions of kiss and idle alike, while the
    // End handler below belongs to the kiss entry alone.
    s->Complete = [&](TrackEntry& e) { events.push_back("complete " + e.animation()); };

    auto kiss = s->SetAnimation(0, "kiss", false);
    ASSERT_TRUE(kiss);
    kiss->End = [&](TrackEntry& e) { events.push_back("end " + e.animation()); };
    auto idle = s->AddAnimation(0, "idle", true);  // after the kiss
    // After 0.9 s the kiss still has 0.1 s to run. The next step reaches its end, where Complete
    // fires before End and the queued idle becomes current within that same step.
    StepSeconds(0.9);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(s->GetCurrent(0), kiss);
    StepSeconds(0.1);
    EXPECT_EQ(events, (std::vector<std::string>{"complete kiss", "end kiss"}));
    EXPECT_EQ(s->GetCurrent(0), idle);
    events.clear();
    StepSeconds(1.0);  // a looping animation completes every loop
    EXPECT_EQ(events, (std::vector<std::string>{"complete idle", "complete idle"}));

    // Frozen by the skeleton's time scale, doubled by the entry's.
    events.clear();
    // At scale 0 the two seconds that follow add no track time, so even the half-second idle never
    // reaches the end of a loop.
    s->timeScale = 0;
    StepSeconds(2);
    EXPECT_TRUE(events.empty());
    s->timeScale = 1;
    idle->timeScale = 2;
    // At double speed 0.5 s of frames moves the entry by 1.0 s, which is two loops of 0.5 s.
    StepSeconds(0.5);
    EXPECT_EQ(events.size(), 2u);

    // A completion handler may start the next animation itself; other tracks run alongside.
    auto once = s->SetAnimation(1, "kiss", false);
    // The handler replaces the very entry that is completing, so the skeleton has to cope with a
    // track changing in the middle of its callback.
    once->Complete = [s](TrackEntry&) { s->SetAnimation(1, "idle", true); };
    StepSeconds(1.0);
    EXPECT_EQ(s->GetCurrent(1)->animation(), "idle");
    EXPECT_EQ(s->TrackCount(), 2);

    // An unknown name gives back an empty entry and logs an error. The lookup must fail before the
    // track is touched, because idle has to keep playing.
    EXPECT_FALSE(s->SetAnimation(0, "dance", true));
    EXPECT_TRUE(Logged(LogType::Error, "Skeleton girl has no animation dance"));
    EXPECT_EQ(s->GetCurrent(0), idle);  // unchanged
    s->ClearTracks();
    EXPECT_FALSE(s->GetCurrent(0));
}

TEST_F(MediaTest, NonLoopingEntryHoldsItsEndAndInactiveSkeletonsWait) {
    Skeleton* s = MakeSkeleton();
    int completions = 0;
    auto kiss = s->SetAnimation(0, "kiss", false);
    kiss->Complete = [&](TrackEntry&) { ++completions; };
    // Deactivating the node stops the track's clock: three seconds pass and the entry is still at
    // 0.
    s->node()->SetActive(false);
    StepSeconds(3);
    EXPECT_FLOAT_EQ(kiss->trackTime(), 0.f);
    s->node()->SetActive(true);
    // Three times the length of the kiss, yet a single completion: an entry that doesn't loop
    // reports its end once and, with nothing queued behind it, stays current.
    StepSeconds(3);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(kiss->IsComplete());
    EXPECT_EQ(s->GetCurrent(0), kiss);

    // A zero-length animation completes at its first step.
    auto blink = s->SetAnimation(0, "blink", false);
    StepFrames(1);
    EXPECT_TRUE(blink->IsComplete());
}

TEST_F(MediaTest, SkinsTintAndBones) {
    Skeleton* s = MakeSkeleton();
    EXPECT_EQ(s->skin().name, "default");
    EXPECT_TRUE(s->SetSkin("money"));
    EXPECT_EQ(s->Attachment("body"), "body");  // shown after the setup pose
    // SetSkin only selects the skin. This call refills the slots from it: body from money, and
    // hat, which money lacks, from default.
    s->SetSlotsToSetupPose();
    EXPECT_EQ(s->Attachment("body"), "body_money");
    EXPECT_EQ(s->Attachment("hat"), "hat");  // from the default skin
    // A refused skin leaves the selected one in place, so a caller can try a name without losing
    // the current look.
    EXPECT_FALSE(s->SetSkin("none"));
    EXPECT_EQ(s->skin().name, "money");

    // A skin can also be put together in code and passed as an object; it doesn't have to be
    // listed in the skeleton's data.
    s->SetSkin(SkeletonSkin{"custom-skin", {{"hat", "crown"}}});
    s->SetSlotsToSetupPose();
    EXPECT_EQ(s->Attachment("hat"), "crown");

    // Set before Initialize to show that initializing applies the starting skin and animation but
    // leaves the tint alone.
    s->color = Color::Black();
    s->initialSkinName = "money";
    s->startingAnimation = "idle";
    s->startingLoop = true;
    s->Initialize();
    EXPECT_EQ(s->skin().name, "money");
    ASSERT_TRUE(s->GetCurrent(0));
    EXPECT_TRUE(s->GetCurrent(0)->loop);
    EXPECT_EQ(s->color, Color::Black());

    EXPECT_EQ(s->BonePosition("head"), (Vec2{10, 120}));
    s->node()->rect().anchoredPosition = {100, 50};
    // The origin is read back from the node, so the check covers only the bone's own offset of
    // (10, 120) and doesn't depend on where the node's parent places it.
    const Vec2 origin = s->node()->rect().WorldPosition();
    EXPECT_EQ(s->BoneWorldPosition("head"), (Vec2{origin.x + 10, origin.y + 120}));
    EXPECT_FALSE(s->BonePosition("tail"));

    // The source is playing idle at this point. The clone shares its data object but not its
    // running tracks.
    Node* copy = Node::Instantiate(*s->node());
    auto* cloned = copy->GetComponent<Skeleton>();
    ASSERT_TRUE(cloned);
    EXPECT_EQ(cloned->data(), s->data());
    EXPECT_FALSE(cloned->GetCurrent(0));
}

// A custom track that records what it is given and can jump or hold the playhead.
struct Recorder {
    // One list of clip weights for each evaluation, so the size of this vector tells how often the
    // track was evaluated.
    std::vector<std::vector<float>> frames;
    // The director's time on entry to the same evaluation, index for index with the weights.
    std::vector<double> times;
};

class RecordingMixer final : public TrackMixer {
public:
    // The recorder is borrowed, not owned, so the test can read the results while the player holds
    // the mixer.
    explicit RecordingMixer(Recorder* r) : r_(r) {}
    void ProcessFrame(const TrackFrame& f) override {
        r_->frames.push_back(f.weights);
        // Noted before the clips are looked at, so a jump made below isn't visible in this
        // evaluation's entry.
        r_->times.push_back(f.director.time());
        for (std::size_t i = 0; i < f.weights.size(); ++i) {
            // A weight of 0 means the playhead is outside the clip; without this check the first
            // frame would also obey the hold clip.
            if (f.weights[i] == 0) continue;
            const auto& clip = f.track.clips[i];
            // Keys that a clip carries beyond its start and duration, such as this one, are read
            // from its JSON fields.
            if (clip.fields.contains("jumpTo")) f.director.SetTime(clip.fields["jumpTo"].get<double>());
            // The default of false covers clips without the key. Speed 0 freezes the time but
            // leaves the director playing, so evaluations go on.
            if (clip.fields.value("hold", false)) f.director.SetSpeed(0);
        }
    }

private:
    Recorder* r_;
};

class DisableProbe : public Component {
public:
    // Must be set before the node can be disabled, because OnDisable writes through it without a
    // check.
    int* disabled = nullptr;
    void OnDisable() override { ++*disabled; }
};

TEST_F(MediaTest, TimelineActivatesSegmentsAndStopsAtItsEnd) {
    // The asset gives no duration of its own, so the length comes from the clips: Story3 starts at
    // 1 and lasts 1, which makes 2.
    Write("Assets/Timeline/opening.json", R"({"name": "Opening", "tracks": [
        {"name": "Story1", "type": "Activation", "binding": "Story1", "clips": [{"start": 0, "duration": 1}]},
        {"name": "Story3", "type": "Activation", "binding": "Story3", "clips": [{"start": 1, "duration": 1}]}]})");
    Node* root = Node::Create("Opening");
    Node* story1 = Node::Create("Story1", root);
    Node* story3 = Node::Create("Story3", root);
    // Switched off before the probe is added, so the probe counts only what the timeline does to
    // the node.
    story3->SetActive(false);
    int disabled = 0;
    story3->AddComponent<DisableProbe>()->disabled = &disabled;
    auto* player = root->AddComponent<TimelinePlayer>();
    int stops = 0;
    player->stopped = [&](TimelinePlayer&) { ++stops; };
    ASSERT_TRUE(player->LoadAsset("Assets/Timeline/opening.json"));
    EXPECT_DOUBLE_EQ(player->duration(), 2.0);  // the last clip's end

    // Play evaluates time 0 itself: the segments are already right before a single frame has been
    // stepped.
    player->Play();
    EXPECT_TRUE(story1->ActiveSelf());
    EXPECT_FALSE(story3->ActiveSelf());
    // Time 1.0 is both the end of Story1 and the start of Story3. A clip includes its start but
    // not its end, so the two are never shown together.
    StepSeconds(1.0);
    EXPECT_FALSE(story1->ActiveSelf());
    EXPECT_TRUE(story3->ActiveSelf());
    EXPECT_EQ(disabled, 0);
    // Reaching the end switches the bound node off, fires the callback once and rewinds the time
    // to 0.
    StepSeconds(1.0);  // the end: stopped, the segment disabled
    EXPECT_EQ(player->state(), PlayState::Stopped);
    EXPECT_FALSE(story3->ActiveSelf());
    EXPECT_EQ(disabled, 1);
    EXPECT_EQ(stops, 1);
    EXPECT_DOUBLE_EQ(player->time(), 0.0);
}

TEST_F(MediaTest, CustomTracksGetClipWeightsAndSteerTheDirector) {
    Recorder rec;
    // The factory is told the number of clips as its inputs and receives the player's own copy of
    // the track. Renaming a clip here therefore shows in the player's graph but not in the asset.
    TimelinePlayer::RegisterTrackType("Marks", [&](TimelinePlayer&, TimelineTrack& track, int inputs) {
        EXPECT_EQ(inputs, 2);
        track.clips[0].displayName = "● start";
        return std::make_unique<RecordingMixer>(&rec);
    });
    // The stated duration of 10 wins over the last clip's end at 6. Nothing is registered for
    // Sparkles, so that track is left out of the graph with a warning and the rest still plays.
    auto asset = TimelineAsset::Parse(R"({"duration": 10, "tracks": [
        {"name": "Marks", "type": "Marks", "clips": [{"start": 0, "duration": 1, "jumpTo": 5},
                                                     {"start": 5, "duration": 1, "hold": true}]},
        {"name": "Unknown", "type": "Sparkles", "clips": []}]})",
                                      "test");
    ASSERT_TRUE(asset);
    Node* root = Node::Create("Director");
    auto* player = root->AddComponent<TimelinePlayer>();
    // With this off the timeline starts at the explicit Play, so the frame counts below begin
    // there.
    player->playOnEnable = false;
    player->SetAsset(asset);
    player->Play();
    EXPECT_TRUE(Logged(LogType::Warning, "no player for track type \"Sparkles\""));
    ASSERT_EQ(player->GraphTracks().size(), 1u);
    EXPECT_EQ(player->GraphTracks()[0]->clips[0].displayName, "● start");
    EXPECT_EQ(asset->tracks[0].clips[0].displayName, "");  // the asset itself is untouched
    // The single frame comes from Play. The mixer moved the time to 5 during it, and the jump
    // didn't trigger a second evaluation.
    ASSERT_EQ(rec.frames.size(), 1u);
    EXPECT_EQ(rec.frames[0], (std::vector<float>{1, 0}));
    EXPECT_DOUBLE_EQ(player->time(), 5.0);  // the first clip jumped

    StepFrames(1);  // inside the hold clip: the speed drops to 0
    EXPECT_EQ(rec.frames.back(), (std::vector<float>{0, 1}));
    const double held = player->time();
    StepFrames(10);  // held, but still evaluated every frame
    EXPECT_DOUBLE_EQ(player->time(), held);
    // One evaluation from Play, one from the step into the hold clip and ten while held make 12.
    EXPECT_EQ(rec.frames.size(), 12u);
    player->Pause();  // paused: nothing evaluates
    StepFrames(5);
    EXPECT_EQ(rec.frames.size(), 12u);
    player->Resume();
    // The hold clip left the speed at 0, and Resume alone would not move the playhead. From 9.99
    // one frame of 1/30 s then passes the duration of 10 and stops the player.
    player->SetSpeed(1);
    player->SetTime(9.99);
    StepFrames(1);
    EXPECT_EQ(player->state(), PlayState::Stopped);
}

TEST_F(MediaTest, TimelineLoopsAndPlaysOnEnable) {
    Node* root = Node::Create("Loop");
    // The node is inactive while the player is set up, so its first activation finds the asset and
    // the wrap mode in place.
    root->SetActive(false);
    auto* player = root->AddComponent<TimelinePlayer>();
    player->SetAsset(TimelineAsset::Parse(R"({"duration": 1, "tracks": []})", "loop"));
    player->wrapMode = WrapMode::Loop;
    root->SetActive(true);
    EXPECT_EQ(player->state(), PlayState::Playing);
    // 1.5 s on a timeline one second long wraps once and leaves 0.5. The tolerance allows for
    // rounding in the summed frame times.
    StepSeconds(1.5);
    EXPECT_NEAR(player->time(), 0.5, 1e-6);
    // Deactivation is what ends a looping timeline here, since it has no end of its own to reach.
    root->SetActive(false);
    EXPECT_EQ(player->state(), PlayState::Stopped);
}

TEST_F(MediaTest, ParticlesPlayForTheirDurationWithTheEffectsBelow) {
    Write("Assets/Effects/boom.json", R"({"duration": 0.5})");
    Node* root = Node::Create("Boom");
    auto* boom = root->AddComponent<ParticleSystem>();
    ASSERT_TRUE(boom->LoadSettings("Assets/Effects/boom.json"));
    // Sparks sits two levels down, under a node without an effect, so Play and Stop have to search
    // the whole subtree and not just direct children.
    auto* sparks = Node::Create("Sparks", Node::Create("Inner", root))->AddComponent<ParticleSystem>();
    sparks->duration = 2;
    sparks->loop = true;
    int stops = 0;
    boom->stopped = [&](ParticleSystem&) { ++stops; };

    boom->Play();
    EXPECT_TRUE(boom->IsPlaying() && sparks->IsPlaying());
    // The effects run on separate clocks: boom ends after its 0.5 s while sparks keeps looping
    // beneath it.
    StepSeconds(0.5);
    EXPECT_FALSE(boom->IsPlaying());
    EXPECT_EQ(stops, 1);
    StepSeconds(3);
    EXPECT_TRUE(sparks->IsPlaying());  // looping
    // Boom has already finished by itself, but Stop must still reach the looping effect below.
    boom->Stop();
    EXPECT_FALSE(sparks->IsPlaying());

    // Passing false starts this effect alone and leaves those below it stopped.
    boom->Play(false);
    EXPECT_FALSE(sparks->IsPlaying());
    root->SetActive(false);  // deactivated: stopped
    EXPECT_FALSE(boom->IsPlaying());
    boom->Play();  // an inactive effect does not start
    EXPECT_FALSE(boom->IsPlaying());
    // The two accepted calls count; the one made while the node was inactive doesn't.
    EXPECT_EQ(boom->PlayCount(), 2);

    // A duration of the wrong JSON type makes the load fail.
    Write("Assets/Effects/bad.json", R"({"duration": "long"})");
    EXPECT_FALSE(boom->LoadSettings("Assets/Effects/bad.json"));
}

// A cut-out figure: a child bone follows its parent's keyed rotation, an offset key moves the
// picture, a scale key grows it, the tracks add up, and the empty animation returns to the setup.
constexpr const char* kPuppet = R"({
  "name": "puppet",
  "skins": {"default": {"body": "body", "arm": "arm"}, "suit": {"body": "body_suit"}},
  "bones": {"root": [0, 0], "shoulder": {"parent": "root", "at": [10, 0]},
            "hand": {"parent": "shoulder", "at": [0, -20]}},
  "slots": [{"name": "body", "bone": "root"}, {"name": "arm", "bone": "hand"}],
  "pictures": {"body": {"atlas": "A.json", "sprite": "b", "size": [40, 60], "at": [0, 30]},
               "body_suit": {"atlas": "A.json", "sprite": "s", "size": [40, 60], "at": [0, 30]},
               "arm": {"atlas": "A.json", "sprite": "a", "size": [10, 10]}},
  "animations": {
    "wave": {"duration": 1.0, "bones": {"shoulder": {"rotate": [[0, 0], [1, 90]]}}},
    "hop": {"duration": 1.0, "bones": {"root": {"translate": [[0, 0, 0], [0.5, 0, 10], [1, 0, 0]],
                                                  "scale": [[0, 1, 1], [1, 2, 2]]}}}
  }
})";

TEST_F(MediaTest, ACutOutFigurePosesItsPicturesFromTheKeyedBones) {
    auto data = SkeletonData::Parse(kPuppet, "puppet.json");
    ASSERT_TRUE(data);
    auto* s = Node::Create("Puppet")->AddComponent<Skeleton>();
    s->SetData(data);
    // Asks for a new pose on each call, so it shows the tracks as they stand. A missing slot is
    // recorded as a failure and yields an empty pose, which lets the test run on.
    auto at = [s](const char* slot) {
        for (const auto& p : s->Pose())
            if (p.slot == slot) return p;
        ADD_FAILURE() << slot;
        return Skeleton::SlotPose{};
    };
    const auto near = [](Vec2 a, Vec2 b) { return std::abs(a.x - b.x) < 0.01f && std::abs(a.y - b.y) < 0.01f; };
    ASSERT_EQ(s->Pose().size(), 2u);
    EXPECT_EQ(s->Pose()[0].slot, "body");  // the slots' order is the drawing order
    // The setup offsets add up along the chain: shoulder (10, 0) plus hand (0, -20). The arm
    // picture has no offset, so its centre is the hand itself.
    EXPECT_TRUE(near(at("arm").center, {10, -20}));
    s->SetAnimation(0, "wave", true);
    StepSeconds(0.5);  // 45 degrees: the hand swings about the shoulder
    // 0.7853982 is 45 degrees in radians. Turning the hand's offset (0, -20) by it gives about
    // (14.14, -14.14), and the shoulder's 10 makes the centre about (24.14, -14.14).
    EXPECT_TRUE(near(at("arm").center, {10 + 20 * std::sin(0.7853982f), -20 * std::cos(0.7853982f)}))
        << at("arm").center.x << "," << at("arm").center.y;
    EXPECT_NEAR(at("arm").rotation, 45.f, 0.01f);
    s->SetAnimation(1, "hop", false);
    StepSeconds(0.5);  // wave at 1.0 wraps to 0; hop at its height and half grown
    // The root's scale also stretches the picture's offset: 30 * 1.5 = 45, plus the hop's 10, puts
    // the centre at 55.
    EXPECT_TRUE(near(at("body").center, {0, 10 + 30 * 1.5f}));
    EXPECT_NEAR(at("body").scale.x, 1.5f, 0.01f);
    // The scale runs down the chain too: the hand's setup position (10, -20) becomes (15, -30),
    // and the hop lifts it to (15, -20).
    EXPECT_TRUE(near(*s->BonePosedPosition("hand"), {10 * 1.5f, 10 - 20 * 1.5f}));
    // Both tracks have to be emptied, as either would go on adding its keys. The setup pose is
    // back without a frame being stepped.
    s->SetEmptyAnimation(0);
    s->SetEmptyAnimation(1);
    EXPECT_TRUE(near(at("body").center, {0, 30}));
    // A skin swap shows at once: another picture in the same slot.
    ASSERT_TRUE(s->SetSkin("suit"));
    s->SetSlotsToSetupPose();
    EXPECT_EQ(at("body").picture->sprite, "s");
    EXPECT_EQ(at("arm").picture->sprite, "a");  // kept from the default skin
}

TEST_F(MediaTest, BadFigureDataIsRefusedWithItsReason) {
    // Each text breaks one rule, and the reason must name the bone, picture or animation at fault.
    // In the last one the key times run backwards, from 1 to 0.
    const struct {
        const char* text;
        const char* reason;
    } cases[] = {
        {R"({"bones": {"a": {"at": [0]}}})", "bone \"a\" has no [x, y] position"},
        {R"({"slots": {"name": "x"}})", "\"slots\" is not a list"},
        {R"({"pictures": {"p": {"at": [0, 0]}}})", "picture \"p\" has no [w, h] size"},
        {R"({"animations": {"w": {"bones": {}}}})", "animation \"w\" has no duration in seconds"},
        {R"({"animations": {"w": {"duration": 1, "bones": {"a": {"rotate": [[1, 0], [0, 5]]}}}}})",
         "animation \"w\" bone \"a\" has bad keys"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SkeletonData::Parse(c.text, "bad.json"), nullptr) << c.text;
        EXPECT_TRUE(Logged(LogType::Error, c.reason)) << c.reason;
    }
}

// An effect's particles: a burst at the start and a rate after, each flying at its speed, falling,
// shrinking and fading over its life; a second run draws the same particles; stopped, the ones in
// flight live out their time.
TEST_F(MediaTest, ParticlesFlyFallFadeAndReplayTheSameRun) {
    // Speed and angle are ranges with equal ends, so each particle rises straight up at 100. Only
    // the starting x varies, across the 40 wide area.
    Write("Assets/FX/hearts.json", R"({"duration": 1.0, "emit": {"burst": 5, "rate": 10, "life": 0.8,
        "speed": [100, 100], "angle": [90, 90], "gravity": 50, "area": [40, 0], "size": [20, 10], "alpha": [1, 0], "seed": 7}})");
    auto* p = Node::Create("Hearts")->AddComponent<ParticleSystem>();
    ASSERT_TRUE(p->LoadSettings("Assets/FX/hearts.json"));
    p->Play();
    // The burst is emitted by Play itself, before any frame is stepped.
    ASSERT_EQ(p->Particles().size(), 5u);
    StepSeconds(0.4);
    // Taken as a copy, because the list changes as the effect runs on.
    const Particle first = p->Particles().front();
    // Height under constant gravity: 100 * age less half of 50 * age squared. At an age of 0.4
    // that is 40 - 4 = 36.
    EXPECT_NEAR(first.position.y, 100 * first.age - 25 * first.age * first.age, 0.5f);
    // At 0.4 s of a 0.8 s life the particle is halfway: alpha between 1 and 0 is 0.5, and size
    // between 20 and 10 is 15.
    EXPECT_NEAR(first.Alpha(p->emission), 0.5f, 0.05f);
    EXPECT_NEAR(first.Size(p->emission), 15.f, 0.5f);
    // Ten a second over 0.4 s adds about four to the burst of five; the bound of 8 leaves room for
    // one that is due on the frame boundary.
    EXPECT_GE(p->Particles().size(), 8u);  // about four more from the rate
    // Another effect of the same settings draws the same particles.
    auto* twin = Node::Create("Twin")->AddComponent<ParticleSystem>();
    ASSERT_TRUE(twin->LoadSettings("Assets/FX/hearts.json"));
    // The twin isn't stepped, so its particles are 0.4 s younger. Comparing x still works, because
    // particles flying straight up keep the x they started with.
    twin->Play();
    ASSERT_EQ(twin->Particles().size(), 5u);
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_NEAR(twin->Particles()[i].position.x, p->Particles()[i].position.x, 0.01f);
    // Guards the comparison above, which would also pass if all particles started at one spot.
    EXPECT_NE(p->Particles()[0].position.x, p->Particles()[1].position.x);
    // Stop ends the emission, not the particles. From here the count can only fall, and after 1.3
    // s even the newest has outlived its 0.8 s.
    p->Stop();
    const std::size_t flying = p->Particles().size();
    EXPECT_GT(flying, 0u);
    StepSeconds(0.3);
    EXPECT_LE(p->Particles().size(), flying);
    StepSeconds(1);
    EXPECT_TRUE(p->Particles().empty());

    // A range whose lower end is above its upper end is refused.
    Write("Assets/FX/bad.json", R"({"duration": 1, "emit": {"life": [2, 1]}})");
    EXPECT_FALSE(Node::Create("Bad")->AddComponent<ParticleSystem>()->LoadSettings("Assets/FX/bad.json"));
}

}  // namespace
}  // namespace engine
