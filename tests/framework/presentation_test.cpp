// Presentation helpers: the delayed picture release, particle sequences, skeletal characters
// (skins, copies, the typhoon, the kiss cycle) and the opening movie's skip track.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/config_helper.h"
#include "config/config_tool.h"
#include "engine/assets/asset_manager.h"
#include "engine/core/node.h"
#include "engine/core/paths.h"
#include "engine/io/file.h"
#include "engine/media/particle_system.h"
#include "engine/media/skeleton.h"
#include "engine/media/timeline.h"
#include "engine/ui/graphic.h"
#include "framework/media/atlas_mgr.h"
#include "framework/media/delay_unload_sprite.h"
#include "framework/media/particle_tools.h"
#include "framework/media/spine_tools.h"
#include "framework/media/time_machine.h"
#include "framework/media/tween_track.h"
#include "framework/media/vantoril_fly.h"
#include "framework/ui/my_button.h"
#include "tests/support/headless_fixture.h"

namespace Framework {
namespace {
using engine::Node;
using engine::Skeleton;

// The default skin has no hat and a different body, so those two attachments alone tell which skin
// is on. Animation lengths are in seconds, and the 1 s kiss is what the kiss test times its steps
// by.
std::shared_ptr<const engine::SkeletonData> Girl() {
    static const char* text = R"({"name": "girl",
        "skins": {"default": {"body": "body"}, "summer": {"body": "swimsuit", "hat": "straw"}},
        "animations": {"idle": 2.0, "kiss": 1.0, "typhoon": 3.0}})";
    return engine::SkeletonData::Parse(text, "girl.json");
}

class PresentationTest : public test_support::HeadlessTest {};

TEST_F(PresentationTest, DelayedUnloadReleasesOncePerHiding) {
    int released = 0;
    // A null timer asks for a new one, which is returned and keeps this callback. The later calls
    // pass that timer back with a null callback, and a release still runs this one.
    auto timer = DelayUnloadSprite::UnloadSprite(nullptr, [&] { ++released; });  // hidden
    StepSeconds(3);
    EXPECT_EQ(DelayUnloadSprite::UnloadSprite(timer, nullptr), timer);  // hidden again: same timer, period restarted
    // This ends 7.9 s after the first hiding but only 4.9 s after the second. Had the 5 s period
    // not restarted, the picture would already be released.
    StepSeconds(4.9);
    EXPECT_EQ(released, 0);
    StepSeconds(0.2);
    EXPECT_EQ(released, 1);
    StepSeconds(20);  // still hidden: the picture is released once, not every 5 s
    EXPECT_EQ(released, 1);

    // The timer has fired once by now, yet the same call arms it again for exactly one more
    // release.
    DelayUnloadSprite::UnloadSprite(timer, nullptr);  // shown and hidden again
    StepSeconds(2);
    timer->Pause();  // shown before the delay ran out: kept
    // Only 3 s of the delay were left, so 10 s would be ample for a release if the pause did not
    // hold the timer.
    StepSeconds(10);
    EXPECT_EQ(released, 1);
    // The call also wakes a paused timer, so no separate resume is needed.
    DelayUnloadSprite::UnloadSprite(timer, nullptr);
    StepSeconds(5.1);
    EXPECT_EQ(released, 2);
}

TEST_F(PresentationTest, ParticleSequenceRunsItsPasses) {
    Node* effect = Node::Create("Effect");
    // The node stays inactive while it is filled in, because activation starts the sequence and
    // the entries, count and pause must be set by then.
    effect->SetActive(false);
    auto* first = Node::Create("First", effect)->AddComponent<engine::ParticleSystem>();
    auto* second = Node::Create("Second", effect)->AddComponent<engine::ParticleSystem>();
    auto* tools = effect->AddComponent<ParticleTools>();
    // Each number is the wait before its particle system plays, counted from the step before:
    // first plays at 0.5 s, second at 0.5 + 1.0 = 1.5 s. With the 2 s pause set below, a pass
    // takes 3.5 s.
    tools->particleSturs = {{first, 0.5f}, {second, 1.0f}};
    tools->playCount = 0;  // still one pass
    tools->playDelayTime = 2;

    effect->SetActive(true);
    StepSeconds(0.5);
    EXPECT_EQ(first->PlayCount(), 1);
    EXPECT_EQ(second->PlayCount(), 0);
    StepSeconds(1.0);
    EXPECT_EQ(second->PlayCount(), 1);
    EXPECT_EQ(tools->runIndex(), 1);
    EXPECT_TRUE(tools->IsRunning());  // the pause after the pass
    // The total is now 3.6 s, just past the end of the only pass. The pause is served even though
    // no pass follows it.
    StepSeconds(2.1);
    EXPECT_FALSE(tools->IsRunning());
    EXPECT_EQ(first->PlayCount(), 1);

    tools->playCount = 3;
    effect->SetActive(false);
    effect->SetActive(true);  // each activation starts a new sequence
    // Two whole passes and 0.1 s of the third. The third has begun but is still in its 0.5 s wait,
    // so first has played twice more, which with the earlier run makes 3.
    StepSeconds(3.5 * 2 + 0.1);
    EXPECT_EQ(first->PlayCount(), 3);
    effect->SetActive(false);  // stopped mid-way
    EXPECT_FALSE(tools->IsRunning());
    // It is 3 and not 4, so the second activation counted its passes from the start again, and
    // stopping does not clear the index.
    EXPECT_EQ(tools->runIndex(), 3);
    StepSeconds(10);
    EXPECT_EQ(first->PlayCount(), 3);

    // This node is active from the start but has no entries, so there is nothing to run.
    auto* empty = Node::Create("Empty")->AddComponent<ParticleTools>();
    EXPECT_FALSE(empty->IsRunning());
}

TEST_F(PresentationTest, SkinsAndCopiesOfACharacter) {
    auto* girl = Node::Create("Girl")->AddComponent<Skeleton>();
    girl->SetData(Girl());
    SpineAnimationTool::RefreshSpineSkin(girl, "summer");
    // The figure ends up in a skin of this name and not in the data's own "summer", so code that
    // needs to know what is worn has to look at the attachments or remember the name itself.
    EXPECT_EQ(girl->skin().name, "custom-skin");
    EXPECT_EQ(girl->Attachment("body"), "swimsuit");
    EXPECT_EQ(girl->Attachment("hat"), "straw");
    SpineAnimationTool::RefreshSpineSkin(girl, "winter");
    EXPECT_TRUE(Logged(engine::LogType::Error, "girl的皮肤winter未找到"));
    EXPECT_EQ(girl->Attachment("body"), "swimsuit");  // unchanged

    girl->initialSkinName = "summer";
    // Nothing has been played on the source by hand; the copy is expected to loop the animation
    // named here.
    girl->startingAnimation = "idle";
    auto* card = Node::Create("Card")->AddComponent<Skeleton>();
    // A scale of 0 would freeze the card, so the copy has to set it back to 1 for the animation to
    // move.
    card->timeScale = 0;
    SpineTools::CopySkeletonGraphic(card, girl);
    EXPECT_EQ(card->data(), girl->data());
    EXPECT_EQ(card->Attachment("hat"), "straw");
    // The copy plays on track 1, while the kiss and typhoon components use track 0. The assertion
    // guards the two dereferences that follow.
    ASSERT_TRUE(card->GetCurrent(1));
    EXPECT_EQ(card->GetCurrent(1)->animation(), "idle");
    EXPECT_TRUE(card->GetCurrent(1)->loop);
    EXPECT_FLOAT_EQ(card->timeScale, 1.f);

    Node* root = Node::Create("Root");
    // This child must be gone right after the change, without a frame in between: the count of 1
    // below is the new character alone.
    Node::Create("Old", root);
    SpineAnimationTool::ChangeSpinePrefab(*girl->node(), root);
    ASSERT_EQ(root->ChildCount(), 1);
    EXPECT_EQ(root->Child(0)->name(), "Girl");
    EXPECT_NE(root->Child(0)->GetComponent<Skeleton>(), nullptr);
    // Unlike the call above, this one leaves placing the clone to the caller: it comes back
    // without a parent, under the plain name of its source.
    Node* clone = SpineAnimationTool::GetSpineClone(*girl->node());
    EXPECT_EQ(clone->name(), "Girl");
    EXPECT_EQ(clone->parent(), nullptr);
}

TEST_F(PresentationTest, KissCycleKeepsOneWaitAndStopsWhenDeactivated) {
    Node* node = Node::Create("Girl");
    auto* girl = node->AddComponent<Skeleton>();
    girl->SetData(Girl());
    auto* kisser = node->AddComponent<ChangeSpineAni>();
    // The wait is drawn in whole seconds and the upper bound is excluded, so this range can only
    // give 2 and the times below are exact.
    kisser->intervalTime = {2, 3};  // always 2 s
    // The component needs a frame to start; after it, the kiss duration has been read from the
    // skeleton's data.
    StepFrames(1);
    EXPECT_FLOAT_EQ(kisser->kissDuration, 1.f);

    int kisses = 0;
    // Loops of the idle animation complete too, so the handler counts only the entries named
    // "kiss".
    girl->Complete = [&](engine::TrackEntry& e) { kisses += e.animation() == "kiss"; };
    kisser->StartIdle();
    kisser->StartIdle();  // restarts, does not add a second cycle
    // The wait ends at 2 s and the kiss at 3 s, so 2.1 s is inside the kiss and 3.1 s is back in
    // idle.
    StepSeconds(2.1);
    EXPECT_EQ(girl->GetCurrent(0)->animation(), "kiss");
    StepSeconds(1.0);
    EXPECT_EQ(girl->GetCurrent(0)->animation(), "idle");
    // This brings the clock to 12.1 s. Kisses end at 3, 6, 9 and 12 s, which makes 4; a second
    // cycle running alongside would have upset the count.
    StepSeconds(3.0 * 3);  // three more cycles of 2 s idle + 1 s kiss
    EXPECT_EQ(kisses, 4);

    StepSeconds(2.1);  // kissing again
    ASSERT_EQ(girl->GetCurrent(0)->animation(), "kiss");
    // Deactivating cancels the wait for the end of the kiss, and activating alone starts no new
    // cycle. Only another StartIdle would.
    node->SetActive(false);
    node->SetActive(true);
    StepSeconds(10);  // the pending wait was cancelled: it stays in its animation
    EXPECT_EQ(girl->GetCurrent(0)->animation(), "kiss");
}

class TyphoonTest : public test_support::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        // The old root is saved before the tables are loaded: a failed assertion in SetUp still
        // leads to TearDown, which puts this value back.
        oldContent_ = engine::Paths::ContentRoot();
        engine::Paths::SetContentRoot(VILLAGE_CONTENT_DIR);
        ASSERT_TRUE(TolvaneConfig::ConfigHelper::Init()) << TolvaneConfig::ConfigHelper::error();
    }
    void TearDown() override {
        // The base fixture is torn down while the tables and this content root are still in place;
        // they are undone afterwards.
        HeadlessTest::TearDown();
        TolvaneConfig::ConfigHelper::Reset();
        engine::Paths::SetContentRoot(oldContent_);
    }
    std::string oldContent_;
};

TEST_F(TyphoonTest, TyphoonReturnsEveryPeriodUntilTheCharacterIsGone) {
    // The period in seconds comes from the General table, so the test follows a changed table
    // instead of a fixed number.
    const int period = TolvaneConfig::ConfigHelper::tableConfig()
                           ->GetGeneralByGeneral_Type(TolvaneConfig::GeneralType::TyphonTime)
                           ->Int_Arg0;
    ASSERT_GT(period, 0);
    Node* node = Node::Create("Typhoon");
    auto* skeleton = node->AddComponent<Skeleton>();
    skeleton->SetData(Girl());
    auto* typhoon = node->AddComponent<SpineAnimationTool>();
    typhoon->SpineAnimation = "typhoon";
    // The first typhoon comes only after one full period, not at the start. The next step ends 0.1
    // s past it.
    StepSeconds(period - 0.5);
    EXPECT_FALSE(skeleton->GetCurrent(0));
    StepSeconds(0.6);
    ASSERT_TRUE(skeleton->GetCurrent(0));
    // The animation lasts 3 s, so it has to loop to stay on until StopAnimation is called.
    EXPECT_TRUE(skeleton->GetCurrent(0)->loop);

    typhoon->StopAnimation();  // the typhoon texts ended
    EXPECT_FALSE(skeleton->GetCurrent(0));
    // StopAnimation clears the track but leaves the timer running. The clock is now 0.1 s past the
    // second period, counted from the start and not from the stop.
    StepSeconds(period);  // the next period plays it again
    EXPECT_TRUE(skeleton->GetCurrent(0));

    // The test keeps its own hold on the timer, since the component goes with its node. A timer
    // still running after that would call into a destroyed character.
    auto timer = typhoon->timer;
    Node::DestroyImmediate(node);
    EXPECT_TRUE(timer->isDone());
}

class AtlasMgrTest : public test_support::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        oldContent_ = engine::Paths::ContentRoot();
        // The content root is a folder inside the test's own data, so the atlas paths in these
        // tests resolve to files the tests write and not to the game's pictures.
        engine::Paths::SetContentRoot(DataDir() / "content");
        const auto atlas = DataDir() / "content/Assets/Atlas/Item.json";
        ASSERT_TRUE(engine::file::CreateDirectories(atlas.parent_path()));
        // The two sizes differ so that a test can tell which sprite it was given.
        ASSERT_TRUE(engine::file::WriteAll(atlas, R"({"sprites": [
            {"name": "icon_gold", "size": [64, 64], "color": "#FFD700"},
            {"name": "icon_diamond", "size": [48, 48], "color": "#00BFFF"}]})"));
    }
    void TearDown() override {
        HeadlessTest::TearDown();
        TolvaneConfig::ConfigHelper::Reset();
        engine::Paths::SetContentRoot(oldContent_);
    }
    std::string oldContent_;
};

TEST_F(AtlasMgrTest, SpritesOfOneAtlasLoadItOnce) {
    auto& atlases = AtlasMgr::Instance();
    const TolvaneConfig::AtlasStructure gold{"Assets/Atlas/Item.json", "icon_gold"};
    const TolvaneConfig::AtlasStructure diamond{"Assets/Atlas/Item.json", "icon_diamond"};
    const engine::Sprite* first = atlases.LoadSpriteByAtlas(&gold);
    const engine::Sprite* second = atlases.LoadSpriteByAtlas(&diamond);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->size, (engine::Vec2{64, 64}));
    EXPECT_EQ(second->size, (engine::Vec2{48, 48}));
    // Two sprites were taken, yet the count is 1: the cache holds one reference per atlas, not one
    // per sprite.
    EXPECT_EQ(engine::AssetManager::RefCount("Assets/Atlas/Item.json", engine::AssetKind::Atlas), 1);
    EXPECT_EQ(atlases.LoadSpriteByAtlas(&gold), first);  // a lookup

    // Disposing gives up that one reference whatever number of sprites was handed out. The
    // pointers first and second are not used after this, as their atlas has been released.
    atlases.DisposeAtlas("Assets/Atlas/Item.json");
    EXPECT_EQ(engine::AssetManager::RefCount("Assets/Atlas/Item.json", engine::AssetKind::Atlas), 0);
    EXPECT_TRUE(atlases.LoadSpriteByAtlas(&gold));  // loaded again
    EXPECT_EQ(engine::AssetManager::RefCount("Assets/Atlas/Item.json", engine::AssetKind::Atlas), 1);
}

TEST_F(AtlasMgrTest, MissingSpritesAndAtlasesAreLoggedAndGiveNothing) {
    auto& atlases = AtlasMgr::Instance();
    const TolvaneConfig::AtlasStructure missingSprite{"Assets/Atlas/Item.json", "icon_pig"};
    // The atlas itself loads and stays cached, which is why the message reports a count of 1.
    EXPECT_EQ(atlases.LoadSpriteByAtlas(&missingSprite), nullptr);
    EXPECT_TRUE(Logged(engine::LogType::Error, "sprite 不存在 SpriteName: icon_pig  +++  _atlasDic.Count 1"));

    const TolvaneConfig::AtlasStructure missingAtlas{"Assets/Atlas/None.json", "icon_gold"};
    // A failed load logs twice, once for the path and once for the sprite asked for. The count in
    // the second message is still 1, so the failure leaves no entry in the cache.
    EXPECT_EQ(atlases.LoadSpriteByAtlas(&missingAtlas), nullptr);
    EXPECT_TRUE(Logged(engine::LogType::Error, "Atlas path error: Assets/Atlas/None.json"));
    EXPECT_TRUE(Logged(engine::LogType::Error,
                       "图集不存在 AtlasPath: Assets/Atlas/None.json    SpriteName: icon_gold    _atlasDic.Count 1"));
    EXPECT_EQ(atlases.LoadSpriteByAtlas(nullptr), nullptr);
    EXPECT_TRUE(Logged(engine::LogType::Error, "AtlasStructure is null!!"));
}

TEST_F(AtlasMgrTest, AnItemsSpriteIsItsRowsIcon) {
    // The tables are read from the build's content by full path and handed over as bytes, because
    // the content root points at the test's own folder.
    auto bytes = engine::file::ReadAll(std::filesystem::path(VILLAGE_CONTENT_DIR) /
                                       TolvaneConfig::ConfigHelper::ConfigDefinePath);
    ASSERT_TRUE(bytes);
    ASSERT_TRUE(TolvaneConfig::ConfigHelper::Init(*bytes)) << TolvaneConfig::ConfigHelper::error();
    auto& atlases = AtlasMgr::Instance();
    const auto* diamond = TolvaneConfig::ConfigTool::Instance().ItemTools.GetItemDefineByItemID(1002);
    ASSERT_TRUE(diamond);
    // The atlas is written where the item's row says its icon is, so the test follows the table
    // and needs none of the real pictures.
    const auto atlas = DataDir() / "content" / diamond->icon.AtlasPath;
    ASSERT_TRUE(engine::file::CreateDirectories(atlas.parent_path()));
    ASSERT_TRUE(engine::file::WriteAll(atlas, R"({"sprites": [{"name": ")" + diamond->icon.SpriteName +
                                                  R"(", "size": [40, 30], "color": "#00BFFF"}]})"));
    const engine::Sprite* sprite = atlases.GetSpriteByItemID(1002);
    ASSERT_TRUE(sprite);
    // The same pointer shows that the lookup by item goes through the same cache as the lookup by
    // atlas.
    EXPECT_EQ(sprite, atlases.LoadSpriteByAtlas(&diamond->icon));
    EXPECT_EQ(atlases.GetSpriteByItemID(-7), nullptr);
    EXPECT_TRUE(Logged(engine::LogType::Error, "No item -7 for its sprite"));
}

TEST_F(AtlasMgrTest, PausedButtonsTurnGrayThroughTheCacheOnceItHasStarted) {
    // The default tables, with the General row's atlas in this content.
    const auto tables = std::filesystem::path(VILLAGE_CONTENT_DIR) / TolvaneConfig::ConfigHelper::ConfigDefinePath;
    auto bytes = engine::file::ReadAll(tables);
    ASSERT_TRUE(bytes);
    ASSERT_TRUE(TolvaneConfig::ConfigHelper::Init(*bytes)) << TolvaneConfig::ConfigHelper::error();
    const auto& row = TolvaneConfig::ConfigHelper::tableConfig()
                          ->GetGeneralByGeneral_Type(TolvaneConfig::GeneralType::UIButton_Gray)
                          ->sprite_Arg0;
    const auto atlas = DataDir() / "content" / row.AtlasPath;
    ASSERT_TRUE(engine::file::CreateDirectories(atlas.parent_path()));
    ASSERT_TRUE(engine::file::WriteAll(
        atlas, R"({"sprites": [{"name": ")" + row.SpriteName + R"(", "size": [200, 80], "color": "#808080"}]})"));

    engine::Node* node = engine::Node::Create("button");
    auto* image = node->AddComponent<engine::Image>();
    // This size differs from the 200 by 80 of the gray sprite, so the size alone shows which
    // picture the button has.
    image->sprite.size = {120, 40};
    auto* button = node->AddComponent<MyButton>();
    // HasInstance is asked because Instance() would create the manager, and the call below must
    // run without one.
    ASSERT_FALSE(AtlasMgr::HasInstance());
    button->ChangeButtonToGary();  // before the atlas manager starts the button keeps its look
    EXPECT_EQ(image->sprite.size, (engine::Vec2{120, 40}));

    AtlasMgr::Instance().Init();
    button->ChangeButtonToGary();
    EXPECT_EQ(image->sprite.size, (engine::Vec2{200, 80}));
    // The look from before the change was kept by the button and comes back here.
    button->ResetButtonSprite();
    EXPECT_EQ(image->sprite.size, (engine::Vec2{120, 40}));
}

// A supervisor's figure takes its worn skin by the skin's id, through the skin table's name.
TEST_F(PresentationTest, AFigureTakesASupervisorsSkinByItsId) {
    auto bytes = engine::file::ReadAll(std::filesystem::path(VILLAGE_CONTENT_DIR) /
                                       TolvaneConfig::ConfigHelper::ConfigDefinePath);
    ASSERT_TRUE(bytes);
    ASSERT_TRUE(TolvaneConfig::ConfigHelper::Init(*bytes)) << TolvaneConfig::ConfigHelper::error();
    // The row is added to the loaded tables themselves, where the lookup by id will find it. The
    // Reset at the end of the test drops it with them.
    auto& skins = TolvaneConfig::ConfigHelper::tableConfig()->SupervisorSkin;
    TolvaneConfig::SupervisorSkinDefine summer{};
    summer.skinID = 990001;
    summer.skinName = "summer";
    skins.push_back(summer);

    auto* girl = Node::Create("Girl")->AddComponent<Skeleton>();
    girl->SetData(Girl());
    SpineAnimationTool::RefreshSpineSkin(girl, 424242);  // no such skin: unchanged
    EXPECT_EQ(girl->Attachment("body"), "body");
    // SetSkin accepts this local type, so a wearer needs no base class, only a CurSkinId.
    struct Wearer {
        int CurSkinId;
    };
    // An id without a row must leave the initial skin name empty as well as the look, or a bad
    // name would be kept for later.
    SpineAnimationTool::SetSkin(girl, Wearer{424242});
    EXPECT_TRUE(girl->initialSkinName.empty());
    SpineAnimationTool::SetSkin(girl, Wearer{990001});
    EXPECT_EQ(girl->initialSkinName, "summer");
    EXPECT_EQ(girl->Attachment("body"), "swimsuit");
    // Back to a skin without a hat, so that the hat checked below can only come from the refresh
    // by id.
    girl->SetSkin("default");
    SpineAnimationTool::RefreshSpineSkin(girl, 990001);
    EXPECT_EQ(girl->Attachment("hat"), "straw");
    TolvaneConfig::ConfigHelper::Reset();
}

TEST_F(PresentationTest, DecorationFliesAcrossAtItsInterval) {
    Node* ufo = Node::Create("Ufo");
    auto* fly = ufo->AddComponent<VantorilFly>();
    fly->startPos = {-400, 300};
    fly->endPos = {400, 300};
    // The first frame places the decoration at its start, well before any flight.
    StepFrames(1);
    EXPECT_EQ(ufo->rect().anchoredPosition, (engine::Vec2{-400, 300}));
    // The first flight starts after a full interval of 30 s. It lasts 5 s, so 32.6 s is on the way
    // and 35.2 s is after the arrival.
    StepSeconds(30.1);
    EXPECT_TRUE(fly->IsFlying());
    StepSeconds(2.5);
    EXPECT_GT(ufo->rect().anchoredPosition.x, -400.f);
    EXPECT_LT(ufo->rect().anchoredPosition.x, 400.f);
    StepSeconds(2.6);  // arrived and back at the start
    EXPECT_FALSE(fly->IsFlying());
    EXPECT_EQ(ufo->rect().anchoredPosition, (engine::Vec2{-400, 300}));
    // The clock reaches 60.2 s. Counted from the arrival at 35 s, the next flight would not start
    // before 65 s, so the interval runs from start to start.
    StepSeconds(25);  // 30 s after the first start: the next flight
    EXPECT_TRUE(fly->IsFlying());
}

// The opening's controller as the skip track sees it.
class FakeOpening : public engine::Component, public IOpeningControl {
public:
    bool skip = false;
    int pauses = 0;
    bool NeedSkip() const override { return skip; }
    void SetNeedSkip(bool s) override { skip = s; }
    // Speed 0 holds the playhead but does not stop the player, so the track is still evaluated and
    // can consume further skips.
    void PauseTimeline(engine::TimelinePlayer* director) override {
        ++pauses;
        director->SetSpeed(0);
    }
};

class SkipTrackTest : public test_support::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        // The asset below names this track type in its text, so the type is registered before the
        // asset is parsed.
        TimeMachineTrack::Register();
        root = Node::Create("Opening");
        opening = Node::Create("Controller", root)->AddComponent<FakeOpening>();
        player = root->AddComponent<engine::TimelinePlayer>();
        // Action 1 jumps to a time, 2 jumps to a marker, 3 pauses and 0 is a marker. Two markers
        // share a name on purpose, and 8 to 12 s is left without a clip.
        player->SetAsset(engine::TimelineAsset::Parse(R"({"duration": 20, "tracks": [
            {"name": "Skip", "type": "TimeMachineTrack", "binding": "Controller", "clips": [
              {"start": 0, "duration": 4, "action": 1, "timeToJumpTo": 4.5},
              {"start": 4, "duration": 2, "action": 3},
              {"start": 6, "duration": 2, "action": 2, "markerToJumpTo": "Ending"},
              {"start": 12, "duration": 1, "action": 0, "markerLabel": "Ending"},
              {"start": 15, "duration": 1, "action": 0, "markerLabel": "Ending"}]}]})",
                                                      "opening"));
        player->Play();
    }
    // The flag is only a request: the track reads and clears it while the frame is stepped.
    void Skip() {
        opening->skip = true;
        StepFrames(1);
    }
    Node* root = nullptr;
    FakeOpening* opening = nullptr;
    engine::TimelinePlayer* player = nullptr;
};

TEST_F(SkipTrackTest, ClipsAreLabelledForTheEditor) {
    std::vector<std::string> names;
    // The asset gives the clips no names, so these labels are made from each clip's action and its
    // target. The graph's tracks are there because SetUp has called Play.
    for (auto& clip : player->GraphTracks().at(0)->clips) names.push_back(clip.displayName);
    EXPECT_EQ(names, (std::vector<std::string>{"⇥4.5s", "||", "↩︎  Ending", "● Ending", "● Ending"}));
}

TEST_F(SkipTrackTest, SkipJumpsPausesOnceAndJumpsToTheFirstMarker) {
    Skip();  // inside the jump-to-time clip
    EXPECT_FALSE(opening->skip);
    // The jump lands exactly on 4.5 s, which is already inside the pause clip from 4 to 6 s that
    // the next skip meets.
    EXPECT_NEAR(player->time(), 4.5, 1e-6);

    Skip();  // inside the pause clip: paused once
    EXPECT_EQ(opening->pauses, 1);
    // The playhead is still in the same pause clip, since the speed is 0. The clip remembers that
    // it has paused.
    Skip();
    EXPECT_EQ(opening->pauses, 1);
    EXPECT_FALSE(opening->skip);  // consumed without effect

    player->SetSpeed(1);  // resumed
    // Moving the playhead is followed by one frame without a skip, so the track has seen the new
    // position before the request comes.
    player->SetTime(6.5);
    StepFrames(1);
    Skip();                                   // inside the jump-to-marker clip: to the first "Ending" marker
    EXPECT_NEAR(player->time(), 12.0, 1e-6);  // the first marker clip of its name

    player->SetTime(9);
    StepFrames(1);
    Skip();  // in no skip clip: consumed, the movie goes on
    EXPECT_FALSE(opening->skip);
    // Two frames of 1/30 s have passed since the time was set, one stepped directly and one inside
    // Skip.
    EXPECT_NEAR(player->time(), 9 + 2.0 / 30, 1e-4);
}

TEST_F(SkipTrackTest, TrackWithoutTheControllerIsReported) {
    // The controller sits on a child of this node, so the error also shows that the lookup does
    // not search below the bound node.
    player->SetBinding("Skip", root);  // a node without the controller
    // Stopping and playing again makes the track look up its controller anew, now through the
    // changed binding.
    player->Stop();
    player->Play();
    EXPECT_TRUE(Logged(engine::LogType::Error, "未找到OpeningController，检查Story上赋值"));
}

// The fade track's value at any playhead time, also after a jump: before its first clip that
// clip's start, inside a clip eased from its start to its end, between clips the last end.
TEST(TweenTrackTest, TheValueFollowsTheClipsWhereverThePlayheadLands) {
    using P = TweenTrack::Property;
    // The fields are property, start, duration, start value and end value. The scale clip between
    // the two alpha clips checks that clips of another property are passed over.
    const std::vector<TweenTrack::Clip> clips = {
        {P::Alpha, 1, 1, 0, 1}, {P::Scale, 0, 4, 1, 2}, {P::Alpha, 3, 1, 1, 0.25f}};
    const struct Case {
        P property;
        // At 3.5 s the second alpha clip is half done: 1 + (0.25 - 1) * 0.5 = 0.625. At 2.9 s no
        // alpha clip is running and the first one's end value 1 holds.
        double time;
        float value;
    } cases[] = {{P::Alpha, 0, 0},       {P::Alpha, 1.5, 0.5}, {P::Alpha, 2, 1},   {P::Alpha, 2.9, 1},
                 {P::Alpha, 3.5, 0.625}, {P::Alpha, 9, 0.25},  {P::Scale, 2, 1.5}, {P::Scale, 5, 2}};
    for (const Case& c : cases) {
        float value = -1;
        EXPECT_TRUE(TweenTrack::ValueAt(clips, c.property, c.time, value));
        EXPECT_NEAR(value, c.value, 1e-4) << c.time;
    }
    float untouched = -1;
    // Without a clip of the property the call returns false and leaves the output alone, so a
    // caller can keep its current value.
    EXPECT_FALSE(TweenTrack::ValueAt({{P::Alpha, 0, 1, 0, 1}}, P::Scale, 0.5, untouched));
    EXPECT_EQ(untouched, -1);
}

}  // namespace
}  // namespace Framework
