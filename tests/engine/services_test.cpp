// Clock, scenes, preference store, random generator, class factory and the reset of it all.
#include <gtest/gtest.h>

#include <chrono>
#include <set>

#include "engine/core/application.h"
#include "engine/core/class_factory.h"
#include "engine/core/clock.h"
#include "engine/core/node.h"
#include "engine/core/prefs.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/io/file.h"
#include "tests/support/headless_fixture.h"

namespace engine {
namespace {

class ServicesTest : public test_support::HeadlessTest {};

TEST_F(ServicesTest, SteppedClockScalesAndStopsGameTimeOnly) {
    // The stepped clock advances 1/30 s a frame, so 30 frames make one second.
    StepFrames(30);
    EXPECT_FLOAT_EQ(Time::GameTime(), 1.0f);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 1.0f / 30);
    EXPECT_EQ(Time::FrameCount(), 30);
    Time::SetTimeScale(2);
    StepFrames(15);
    // Fifteen frames are half a second of real time; at double scale they add one second of game
    // time, 1 + 1 = 2.
    EXPECT_FLOAT_EQ(Time::GameTime(), 2.0f);
    Application::Pause(true);
    StepFrames(30);
    EXPECT_FLOAT_EQ(Time::GameTime(), 2.0f);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.0f);
    // Real time ignores both scale and pause: 30 + 15 + 30 = 75 frames at 1/30 s give 2.5 s.
    EXPECT_FLOAT_EQ(Time::RealTime(), 2.5f);
    EXPECT_EQ(Time::TickCountMs(), 2500);
    Application::Pause(false);
    StepFrames(1);
    EXPECT_GT(Time::GameTime(), 2.0f);

    const auto fixed = std::chrono::system_clock::time_point(std::chrono::seconds(1700000000));
    // Replaces the source of calendar time, which is separate from the stepped frame time above.
    Time::SetWallClock([fixed] { return fixed; });
    EXPECT_EQ(Time::Now(), fixed);
}

TEST_F(ServicesTest, SceneLoadIsHeldUntilActivationIsAllowed) {
    int built = 0;
    // The builder creates its node without naming a scene, and the node is later found in the
    // active one, so the new scene must already be active when the builder runs.
    SceneManager::Register("Game", [&](Scene& scene) {
        ++built;
        Node::Create("Village");
    });
    Node* old = Node::Create("LogoOnly");
    Node* keeper = Node::Create("Keeper");
    Node* keeperChild = Node::Create("Child", keeper);
    SceneManager::MarkSurvivesSceneChanges(keeperChild);  // moves the whole top node
    Handle<Node> hOld = old, hKeeper = keeper;

    auto load = SceneManager::LoadSceneAsync("Game");
    // Has to be set before the first step, as an unheld load could switch scenes during it.
    load->allowSceneActivation = false;
    StepFrames(5);
    // Progress stops at 0.9 while activation is held. Until then the builder has not run and the
    // old scene stays alive.
    EXPECT_FLOAT_EQ(load->progress(), 0.9f);
    EXPECT_FALSE(load->IsDone());
    EXPECT_EQ(built, 0);
    EXPECT_TRUE(hOld);

    load->allowSceneActivation = true;
    StepFrames(1);
    EXPECT_TRUE(load->IsDone());
    EXPECT_FLOAT_EQ(load->progress(), 1.0f);
    EXPECT_EQ(built, 1);
    EXPECT_EQ(SceneManager::Active().name(), "Game");
    EXPECT_NE(SceneManager::Active().FindRoot("Village"), nullptr);
    // The switch destroys the old scene's nodes, while the marked tree outlives it.
    EXPECT_FALSE(hOld);
    EXPECT_TRUE(hKeeper);

    auto missing = SceneManager::LoadSceneAsync("Nowhere");
    // An unknown scene is done at once, without a frame. Being done does not mean success, so
    // callers have to check failed() as well.
    EXPECT_TRUE(missing->IsDone());
    EXPECT_TRUE(missing->failed());
    EXPECT_TRUE(Logged(LogType::Error, "Nowhere"));
}

TEST_F(ServicesTest, PreferencesPersistPerKindAndSurviveAReload) {
    EXPECT_EQ(Prefs::GetInt("FirstEnterGame"), 0);
    EXPECT_EQ(Prefs::GetInt("Main", 1), 1);
    Prefs::SetInt("FirstEnterGame", 1);
    Prefs::SetFloat("Volume", 0.25f);
    Prefs::SetString("Name", "村长");
    EXPECT_TRUE(file::Exists(DataDir() / Prefs::kFileName));  // written on change

    // Drops the values held in memory, so the reads below must come from the file.
    Prefs::Reset();  // as after a restart
    EXPECT_EQ(Prefs::GetInt("FirstEnterGame"), 1);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("Volume"), 0.25f);
    EXPECT_EQ(Prefs::GetString("Name"), "村长");
    // The key exists as a float. Asking for an int gives the caller's default rather than a
    // converted 0.
    EXPECT_EQ(Prefs::GetInt("Volume", -1), -1);  // another kind: the default
    EXPECT_TRUE(Prefs::HasKey("Name"));
    Prefs::DeleteKey("Name");
    Prefs::Reset();
    EXPECT_FALSE(Prefs::HasKey("Name"));

    file::WriteAll(DataDir() / Prefs::kFileName, "{ not json");
    Prefs::Reset();
    // A file that cannot be parsed counts as empty: the caller's default comes back and an error
    // is logged.
    EXPECT_EQ(Prefs::GetInt("FirstEnterGame", 7), 7);
    EXPECT_TRUE(Logged(LogType::Error, "unreadable"));
}

TEST_F(ServicesTest, SharedRandomReplaysFromItsSeedAndKeepsItsRanges) {
    std::vector<int> first;
    for (int i = 0; i < 50; ++i) first.push_back(Random::Range(0, 10));
    // The first fifty draws came from the fixture's seed; setting kSeed again must bring back the
    // same numbers.
    Random::Seed(kSeed);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(Random::Range(0, 10), first[static_cast<std::size_t>(i)]);

    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        // For integers the upper bound is excluded, so the possible values are -2, -1, 0, 1 and 2.
        // The set below must end up with all five.
        int v = Random::Range(-2, 3);
        EXPECT_GE(v, -2);
        EXPECT_LT(v, 3);
        seen.insert(v);
        float f = Random::Range(1.5f, 2.5f);
        EXPECT_GE(f, 1.5f);
        EXPECT_LE(f, 2.5f);
        // The small margin above 1 allows for float rounding in the length.
        EXPECT_LE(Random::InsideUnitCircle().Length(), 1.0001f);
    }
    EXPECT_EQ(seen.size(), 5u);
    EXPECT_EQ(Random::Range(4, 4), 4);
    // With an empty or reversed range there is nothing to draw from, and the first bound is
    // returned.
    EXPECT_EQ(Random::Range(5, 1), 5);
}

struct Made {
    int value = 42;
};

TEST_F(ServicesTest, ClassFactoryCreatesByName) {
    ClassFactory::Register<Made>("Made");
    auto made = ClassFactory::Create("Made");
    ASSERT_TRUE(made);
    // The object is held without its type, so the recorded type is checked before the cast below.
    // The 42 shows that the default constructor ran.
    EXPECT_EQ(made->type, typeid(Made));
    EXPECT_EQ(static_cast<Made*>(made->object.get())->value, 42);
    EXPECT_FALSE(ClassFactory::Create("Unknown"));
}

TEST_F(ServicesTest, ResetAllLeavesAFreshProcess) {
    Node::Create("Leftover");
    Time::SetTimeScale(0.5f);
    StepFrames(3);
    Prefs::SetInt("k", 1);
    test_support::ResetAllSingletons();
    EXPECT_EQ(SceneManager::Active().RootCount(), 0);
    EXPECT_EQ(Time::FrameCount(), 0);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
    // The reset also ends stepping, so a test that goes on to use frames would have to set up the
    // clock again.
    EXPECT_FALSE(Time::IsStepped());
    EXPECT_EQ(Prefs::GetInt("k"), 1);  // the file stays; memory is read again
}

}  // namespace
}  // namespace engine
