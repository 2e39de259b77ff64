// Every guide chain of the dataset walked in the real game, from the states a player can be in
// when its milestone talk starts it: a fresh player with the gold the talk expects, one who has
// done the first step already, one without gold, and one with the first step's window open.
// At every step the guide either points at a target a finger on the hole reaches (the touch
// lands on the guide's catcher, the mask around it takes touches) or passes the step; a step the
// player cannot act on yet is a hint that leaves the screen to the player and comes back once
// the gold is there. Where a step waits for the player's own part in a feature (a talk read to
// its end, a name typed, a specialty bought), the walk reports it as that feature would.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/autoplay/touch.h"
#include "app/features.h"
#include "commerce/ecom/ui_specialty_purchase.h"
#include "commerce/live/ui_live_result.h"
#include "competitions/story/ui_plot_info_view.h"
#include "config/config_helper.h"
#include "engine/core/frame_loop.h"
#include "engine/core/node.h"
#include "engine/net/network_wait.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_render.h"
#include "engine/ui/screen.h"
#include "engine/ui/selectable.h"
#include "framework/data_store.h"
#include "framework/ds_identifier.h"
#include "framework/game_enter_controller.h"
#include "framework/startup_scenes.h"
#include "framework/system_control.h"
#include "framework/ui/ui_manager.h"
#include "framework/ui/ui_message_box_view.h"
#include "player/menu_controller.h"
#include "player/player_system.h"
#include "player/rewards/ui_show_rewards_view.h"
#include "player/stage_property_system.h"
#include "player/tutorial/tutorial_controller.h"
#include "player/tutorial/tutorial_steps.h"
#include "player/tutorial/tutorial_view.h"
#include "player/ui_menu.h"
#include "player/ui_village_info_view.h"
#include "talk/ui_talk_view.h"
#include "tests/framework/startup_fixture.h"
#include "tests/support/on_screen.h"
#include "village/building_controller.h"
#include "village/committee_model.h"
#include "village/scene_unlock_talk_model.h"

namespace Game {
namespace {

enum class Start { Fresh, AlreadyDone, NoGold, WindowOpen };

const char* Name(Start s) {
    switch (s) {
        case Start::Fresh:
            return "fresh";
        case Start::AlreadyDone:
            return "first step done";
        case Start::NoGold:
            return "no gold";
        case Start::WindowOpen:
            return "window open";
    }
    return "?";
}

struct Walked {
    std::set<int> pointed, passed, hinted;
    std::vector<std::string> faults;
    bool finished = false;
};

class GuideChainsTest : public Framework::testing::StartupTest {
protected:
    void StartTheGame() {
        // The server's clock starts where the game's does: the walk meets the same server day,
        // season hour and rivals whenever it runs.
        StartServer({},
                    std::chrono::duration_cast<std::chrono::milliseconds>(StartWallTime().time_since_epoch()).count());
        // Every reply is in before the next frame, as the stepped host has it: the walk replays the
        // same frames however slowly the loopback server answers on a busy machine.
        engine::FrameLoop::AddHook(engine::FramePhase::Render,
                                   [] { engine::net::NetworkWait::UntilIdle(std::chrono::seconds(15)); });
        InstallAllFeatures();
        // The milestone talks stay out of the way: the walk starts each chain itself.
        Framework::DataStore::Write(Framework::DS_Identifier::SceneUnlockData, SceneUnlockTalkData{1, true});
        Framework::StartupScenes::StartGame();
        ASSERT_TRUE(SkipToTheVillage());
        // Every chain of the dataset: the steps no other step leads to, in the order of their ids.
        auto* tables = TolvaneConfig::ConfigHelper::tableConfig();
        std::set<int> next;
        for (const auto& row : tables->TutorialConfig) next.insert(row.nextID);
        for (const auto& row : tables->TutorialConfig)
            if (!next.count(row.ID)) chains.push_back(row.ID);
        std::sort(chains.begin(), chains.end());
        StepFrames(30);
    }

    static TutorialController& tutorial() { return TutorialController::Instance(); }
    static TutorialView* View() { return tutorial().view.Get(); }
    static bool ViewUp() { return View() && View()->node()->ActiveInHierarchy(); }
    static StagePropertySystem* Wallet() { return Framework::SystemControl::Get<StagePropertySystem>(); }
    static PlayerSystem* Player() { return Framework::SystemControl::Get<PlayerSystem>(); }

    // The player a chain's talk finds: its GDP reached and gold to spend (or none).
    void Prepare(int first, Start start) {
        const auto* tables = TolvaneConfig::ConfigHelper::tableConfig();
        for (const auto& row : tables->SceneUnlockTalk)
            if (!row.tutorialID.empty() && row.tutorialID.front() == first &&
                Player()->GetGdp() < TokenNum(row.limitGDP))
                Wallet()->AddGDP(TokenNum(row.limitGDP));
        // A player at this talk has raised the committee as far as its buildings need.
        Player()->Player().goldNum = TokenNum("10Y");
        for (int rank = 0; rank < 8 && NeedsCommittee(first); ++rank) {
            auto& village = BuildingController::Instance();
            if (!village.committeeModel || !village.BuildUpgrade(village.committeeModel->buildid)) break;
            StepSeconds(4);
            ClaimRewards();
        }
        ClaimRewards();  // the rewards of the last chain's buildings are in hand
        // A duel the last chain started is played out and its talks read to their ends.
        for (int i = 0; i < 240; ++i) {
            auto* talk = Framework::UIManager::Instance().FindLoaded<UITalkView>();
            auto* duel = Framework::UIManager::Instance().FindLoaded("UIPKView");
            const bool talking = talk && talk->node()->ActiveInHierarchy();
            if (!talking && !(duel && duel->node()->ActiveInHierarchy())) break;
            if (talking)
                for (auto* b : {talk->skipBtn, talk->nextBtn})
                    if (b && test_support::TapOnScreen(b->node())) break;
            ClaimShownReward();
            StepSeconds(0.5);
        }
        BackToVillage();
        Player()->Player().goldNum = start == Start::NoGold ? TokenNum(0) : TokenNum("10Y");
        Wallet()->AddGold(0);
        StepFrames(3);
    }

    static bool NeedsCommittee(int first) {
        return TutorialSteps::ReadinessOf(TutorialSteps::Find(first)) == StepReadiness::Later;
    }

    // Claims every reward window on screen, and those still to come, as a player would, by touch.
    static void ClaimRewards(double patience = 3) {
        double idle = 0;
        for (int i = 0; i < 120 && idle < patience; ++i) {
            StepSeconds(0.5);
            if (ClaimShownReward())
                idle = 0;
            else
                idle += 0.5;
        }
    }

    // One touch on the claim of the reward window on top, when one shows.
    static bool ClaimShownReward() {
        auto* view = Framework::UIManager::Instance().FindLoaded<UIShowRewardsView>();
        if (!view || !view->node()->ActiveInHierarchy()) return false;
        for (auto* b :
             {view->buttons.normalBtn_Gray, view->buttons.normalBtn_Green, view->buttons.sureBtn, view->closeButton})
            if (b && b->IsClickable() && test_support::TapOnScreen(b->node())) return true;
        return true;  // still entering
    }

    // The first step's action done by the player without the guide (and, for a window, left
    // again), or its window opened by the player and still on screen.
    void Before(int first, Start start) {
        const TutorialStep& step = TutorialSteps::Find(first);
        const bool window = !step.opens.empty();
        if (start != Start::AlreadyDone && !(start == Start::WindowOpen && window)) return;
        if (step.scroll != TutorialScroll::None) {
            TutorialSteps::Run(TutorialFeatureAction::MapMoveScreen, step.scroll == TutorialScroll::Right);
            StepSeconds(1.5);
        }
        // Only a step whose target the player can touch outside the guide has been done before.
        Framework::MyButton* target = TutorialSteps::FindTarget(step, nullptr);
        if (!target) return;
        // A reward the last chain brought may still be on its way in (later on a busy machine):
        // the player claims it first.
        bool tapped = false;
        for (int tries = 0; tries < 20 && !(tapped = test_support::TapOnScreen(target->node())); ++tries) {
            ClaimShownReward();
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            StepSeconds(0.5);
        }
        if (!tapped) return;
        StepSeconds(3);
        if (start == Start::AlreadyDone && window) BackToVillage();
    }

    // Where the talk that starts a chain brings the player: the village, no page, no pop-up.
    static void BackToVillage() {
        for (int t = 2; t < kTutorialTargetCount; ++t) {
            const char* window = WindowOf(static_cast<TutorialTarget>(t));
            const std::string name = window ? window : "";
            if (!name.empty() && name != "UIBackGround" && name != "UIMenu" && name != "UITopInfoView")
                Framework::UIManager::Instance().CloseUIForms(name);
        }
        if (MenuController::HasInstance() && MenuController::Instance().menuView)
            MenuController::Instance().menuView->OnBuildingClicked();
        for (int i = 0; i < 2; ++i) {
            Framework::UIManager::Instance().CloseAllUIToPopShow();
            StepSeconds(1);
        }
    }

    // Plays the chain from `first` by touch until it ends (or the time is up).
    Walked Walk(int first, double seconds = 180) {
        Walked w;
        auto& t = tutorial();
        t.model->CurID(first);
        TutorialView::ShowChain();
        Autoplay::Finger finger;
        int lastId = first;
        int sameFor = 0;
        double awaiting = 0, held = 0, away = 0;
        const int frames = static_cast<int>(seconds * 30);
        for (int frame = 0; frame < frames; ++frame) {
            finger.Frame();
            engine::FrameLoop::Step();
            // A reward window over the screen that the guide does not point at is claimed.
            if (!(ViewUp() && View()->Blocking()) && frame % 15 == 0 && ClaimShownReward()) continue;
            // A live the chain started is watched to its result, which is taken.
            auto* live = Framework::UIManager::Instance().FindLoaded<UILiveResult>();
            if (live && live->node()->ActiveInHierarchy() && frame % 15 == 0) {
                for (auto* b : {live->successReceiveBtn, live->failureReceiveBtn})
                    if (b && b->IsClickable() && test_support::TapOnScreen(b->node())) break;
            }
            // A step's reward box is confirmed as it comes.
            auto* box = Framework::UIManager::Instance().FindLoaded<Framework::UIMessageBoxView>();
            if (box && box->node()->ActiveInHierarchy() && box->myButtonSure) {
                if (!finger.Busy() && frame % 10 == 0) test_support::TapOnScreen(box->myButtonSure->node());
                continue;
            }
            const int id = t.model->CurID();
            if (id != lastId || t.GetTutorialState()) {
                if (lastId > 0 && !w.pointed.count(lastId) && !w.hinted.count(lastId)) w.passed.insert(lastId);
                lastId = id;
                sameFor = 0;
            }
            if (t.GetTutorialState()) {
                w.finished = true;
                break;
            }
            if (finger.Busy() || frame % 6 != 0) continue;
            sameFor += 6;
            if (t.IsAwaitingReport()) {
                // The feature's own part (a talk to read, a name to type, a specialty to buy) is
                // the player's: reported as its feature does when it is done.
                awaiting += 0.2;
                auto* purchase = Framework::UIManager::Instance().FindLoaded<UISpecialtyPurchase>();
                if (purchase && purchase->node()->ActiveInHierarchy() && awaiting > 1) {
                    purchase->OnSliderChanged(1.0f);  // as many as the warehouse takes
                    purchase->PurchaseBtnClick();
                    continue;
                }
                auto* talk = Framework::UIManager::Instance().FindLoaded<UITalkView>();
                if (talk && talk->node()->ActiveInHierarchy()) {
                    // A talk is read to its end.
                    for (auto* b : {talk->skipBtn, talk->nextBtn})
                        if (b && test_support::TapOnScreen(b->node())) break;
                    continue;
                }
                auto* rename = Framework::UIManager::Instance().FindLoaded<UIVillageInfoChangeName>();
                if (rename && rename->node()->ActiveInHierarchy() && awaiting > 1) {
                    // The player keeps the village's name.
                    if (rename->closeButton && rename->closeButton->IsClickable())
                        test_support::TapOnScreen(rename->closeButton->node());
                    continue;
                }
                auto* plot = Framework::UIManager::Instance().FindLoaded<UIPlotInfoView>();
                if (plot && plot->node()->ActiveInHierarchy() && awaiting > 1) {
                    // The goal the story opened is read and closed.
                    for (auto* b : {plot->closeBtn, plot->NewCloseBtn})
                        if (b && b->IsClickable() && test_support::TapOnScreen(b->node())) break;
                    continue;
                }
                if (awaiting > 8) {
                    awaiting = 0;
                    t.SetStateMachine();
                }
                continue;
            }
            awaiting = 0;
            if (t.HeldStep() == id && !ViewUp()) {
                held += 0.2;
                // A button that shows once it can be paid for: the player gathers the gold.
                if (held > 1) {
                    Player()->Player().goldNum = TokenNum("10Y");
                    Wallet()->AddGold(0);
                }
                if (held > 60) {  // a reply of the loopback server may come late on a busy machine
                    w.faults.push_back("step " + std::to_string(id) + ": held, its target is not there");
                    return w;
                }
                continue;
            }
            held = 0;
            if (!ViewUp()) continue;
            if (t.IsHinting()) {
                w.hinted.insert(id);
                // The hint blocks nothing: a touch at the screen's centre reaches the game.
                const engine::UiHit hit = engine::RaycastUi(engine::Screen::Width() / 2, engine::Screen::Height() / 2,
                                                            engine::Screen::Width(), engine::Screen::Height());
                if (hit.node && hit.node->IsChildOf(View()->node()))
                    w.faults.push_back("step " + std::to_string(id) + ": its hint takes the touch");
                Player()->Player().goldNum = TokenNum("10Y");
                Wallet()->AddGold(0);
                continue;
            }
            const auto* row = t.define;
            if (!row || row->ID != id) continue;
            TutorialView* v = View();
            using TolvaneConfig::TutorialShowType;
            const float cx = engine::Screen::Width() / 2, cy = engine::Screen::Height() / 2;
            if (row->showType == TutorialShowType::SildeHand) {
                w.pointed.insert(id);
                finger.Slide({cx + 150, cy}, {cx - 150, cy}, 8);
                continue;
            }
            if (row->showType == TutorialShowType::Talk || row->showType == TutorialShowType::None) {
                w.pointed.insert(id);
                finger.Tap({cx, cy + 200});
                continue;
            }
            Framework::MyButton* target = v->tmpButton.Get();
            const auto at = target ? Centre(target->node()) : std::nullopt;
            if (!at) {
                // The map may still be scrolling it into view.
                away += 0.2;
                if (away > 3) {
                    w.faults.push_back("step " + std::to_string(id) + ": its target is off the screen");
                    return w;
                }
                continue;
            }
            away = 0;
            // A finger on the target lands in the hole, on the catcher that does its action.
            const engine::UiHit hit =
                engine::RaycastUi(at->x, at->y, engine::Screen::Width(), engine::Screen::Height());
            if (!hit.node || hit.node != v->button->node()) {
                away += 0.2;  // the target may still be moving into place
                if (away <= 2) continue;
                w.faults.push_back("step " + std::to_string(id) + ": a touch on its target reaches " +
                                   (hit.node ? hit.node->name() : std::string("nothing")));
                return w;
            }
            if (sameFor > 30 * 20) {
                w.faults.push_back("step " + std::to_string(id) + ": no progress after its target was touched");
                return w;
            }
            w.pointed.insert(id);
            finger.Tap(*at);
        }
        if (!w.finished)
            w.faults.push_back("chain " + std::to_string(first) + " did not end; at step " +
                               std::to_string(t.model->CurID()) + (ViewUp() ? " shown" : "") +
                               (t.IsHinting() ? " as a hint" : "") +
                               (t.IsAwaitingReport() ? " awaiting its report" : "") + (t.isWaiting ? " waiting" : ""));
        return w;
    }

    static std::optional<engine::Vec2> Centre(const engine::Node* node) {
        const auto c = node->rect().GetWorldCorners();
        engine::Canvas probe;
        const float w = engine::Screen::Width(), h = engine::Screen::Height();
        const float scale = probe.ScaleFactor(w, h);
        const engine::Vec2 at{(c[0].x + c[2].x) / 2 * scale, h - (c[0].y + c[2].y) / 2 * scale};
        if (at.x < 0 || at.y < 0 || at.x >= w || at.y >= h) return std::nullopt;
        return at;
    }

    // Every chain in the order the talks start them, each from `start`; what each walk saw.
    std::map<int, Walked> WalkAll(Start start) {
        std::map<int, Walked> out;
        StartTheGame();
        for (int first : chains) {
            Prepare(first, start);
            Before(first, start);
            Walked w = Walk(first);
            for (const auto& fault : w.faults) ADD_FAILURE() << Name(start) << ", chain " << first << ": " << fault;
            out[first] = std::move(w);
            tutorial().DefeatDone();  // a chain that could not end leaves nothing for the next
        }
        return out;
    }

    std::vector<int> chains;
};

}  // namespace
}  // namespace Game

namespace Game {
namespace {

TEST_F(GuideChainsTest, EveryChainCanBePlayedByTouchByAFreshPlayer) {
    const auto walked = WalkAll(Start::Fresh);
    EXPECT_EQ(walked.size(), chains.size());
    EXPECT_GE(chains.size(), 15u);
    for (const auto& [first, w] : walked) {
        EXPECT_TRUE(w.finished) << "chain " << first;
        EXPECT_TRUE(w.hinted.empty()) << "chain " << first << ": a player with gold gets no hint";
    }
}

// The player built the slot (or opened the window) before the talk: that step is passed.
TEST_F(GuideChainsTest, AStepThePlayerHasDoneAlreadyIsPassed) {
    const auto walked = WalkAll(Start::AlreadyDone);
    for (int built : {1000, 3000, 12000}) {
        ASSERT_TRUE(walked.count(built));
        EXPECT_TRUE(walked.at(built).passed.count(built)) << "chain " << built;
    }
}

// Without gold a building step is a hint over its slot that blocks nothing, and the step comes
// back in full once the gold is there.
TEST_F(GuideChainsTest, AStepWaitingForGoldIsAHintAndComesBack) {
    const auto walked = WalkAll(Start::NoGold);
    for (int built : {1000, 3000, 12000}) {
        ASSERT_TRUE(walked.count(built));
        EXPECT_TRUE(walked.at(built).hinted.count(built)) << "chain " << built;
        EXPECT_TRUE(walked.at(built).finished) << "chain " << built;
    }
}

TEST_F(GuideChainsTest, AStepWhoseWindowIsOpenAlreadyIsPassed) {
    const auto walked = WalkAll(Start::WindowOpen);
    for (int opened : {6000, 7000, 13000}) {
        ASSERT_TRUE(walked.count(opened));
        EXPECT_TRUE(walked.at(opened).passed.count(opened)) << "chain " << opened;
    }
}

}  // namespace
}  // namespace Game
