#pragma once
// How each guide step is prepared: whether it waits for a feature's report, which button it
// points at, what it does besides, how the village map scrolls, and which server replies it
// depends on. The table of steps lives here; the buttons and actions belong to the features, and
// each feature registers its own in its install function, so a step starts working the moment
// the window it points into is part of the game (the wiring test holds every built window to it):
//
//   TutorialSteps::SetFinder(TutorialTarget::UIMenu, [](std::string_view member, int) -> MyButton* {
//       auto* menu = MenuController::Instance().view;
//       return !menu ? nullptr : member == "PVEBtn" ? menu->PVEBtn : member == "ManoBtn" ? menu->ManoBtn : ...;
//   });
//   TutorialSteps::SetAction(TutorialFeatureAction::EggShowUnlockAni, [] {
//   EggController::Instance().view->ShowUnlockAni(); });
//
// A step whose finder or action is not registered, or whose finder answers null, cannot be shown:
// the guide logs it and lets the step go for now (it is shown again at the next refresh).
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "config/records_services.h"
#include "framework/ui/my_button.h"

namespace Game {

// The windows and views whose buttons the steps point at, each found by its feature.
enum class TutorialTarget {
    None = 0,              // keeps the previous step's target
    Catcher,               // the guide window's own click catcher
    BuildSlot,             // buildBtn of entry `index` of the village map's build slots
    ProductBuildingView,   // the product-building view of building type `index`
    UIShowRewardsView,     // the buttons of the shared reward window's current form
    SupervisorCard,        // the roster card of supervisor `index`
    UITopInfoView,         // the top bar
    UIPlotInfoView,        // the plot-info window
    EComBuildingView,      // the e-commerce building view
    UIMarketDes,           // the market description window
    UIECom,                // the e-commerce window (`index` of its specialty toggles)
    UILivePreparation,     // the live-sale preparation window
    EggView,               // the egg widget
    UIMenu,                // the bottom menu
    UIPVEView,             // the PVE map (`index` of its points) and its info panel
    BeautyStageView,       // the beauty-contest stage window
    ParticipateView,       // the contest participation window
    PolicyView,            // the policy window
    UIBuildTower,          // the tower window
    CommitteeView,         // the committee building view
    MerchantBuildingView,  // the merchants building view
    UIMerchantsView,       // the merchants window (`index` of its enterprises)
    EnterprisePop,         // the enterprise pop-up
    UIAuctionView,         // the auction window
    CharmCityStages,       // the charm-city stage items (-1: the last one)
    CharmCityArena,        // the charm-city arena's opponents
};
inline constexpr int kTutorialTargetCount = 26;
const char* ToString(TutorialTarget target);
// The window class a target's buttons live in (none for None and Catcher): a target can be found
// once that window is part of the game.
const char* WindowOf(TutorialTarget target);

// Feature actions that steps run.
enum class TutorialFeatureAction {
    MapMoveScreen,              // BackGroundMove.MoveScreen(isRight)
    MapTutorialMoveScreen,      // BackGroundMove.TutorialMoveScreen(true), whose end reports the step
    StoryOpening,               // the opening dialogue of Plot 50001, then the plot-info window
    SpecialtyShowTutorialHand,  // the guide hand of the specialty purchase panel
    EggShowUnlockAni,           // unlocks and shows the egg
};
inline constexpr int kTutorialFeatureActionCount = 5;

enum class TutorialScroll { None, Right, Back };

// Whether the player can act on a step now, as the feature that owns its target sees it.
enum class StepReadiness {
    Ready,  // the target's action can be done now
    Done,   // the player has done it already (built it, sent that supervisor, opened that window)
    Later,  // it needs the player first (gold to gather): the step waits as a hint, blocking nothing
};

// What the guide itself does at a step, besides pointing.
enum class TutorialExtra {
    None,
    MapScrollWithReport,  // 1004: the catcher scrolls the map right and the scroll's end reports
    StoryOpening,         // 2002: the story opening runs after the target's action
    OpenRename,           // 2005: releases the buttons; the catcher opens the rename dialog
    PurchaseHand,         // 3004: the target shows the purchase panel's guide hand
    CharmPicture,         // 4000: opens the charm picture; the catcher closes it
    EggUnlock,            // 5000: the egg's unlock animation first
    ClearAction,          // 13002, 15002: the completion runs nothing
};

struct TutorialStep {
    int id = 0;
    bool waits = false;
    TutorialTarget target = TutorialTarget::None;
    std::string_view member;  // the button's member name in its view
    int index = 0;
    TutorialExtra extra = TutorialExtra::None;
    TutorialScroll scroll = TutorialScroll::None;
    // Server replies whose failure ends the chain while this step is shown or awaited.
    std::vector<TolvaneConfig::RequestType> dependsOn;
    // The window the target's action opens and whose opening the step waits for: a step that
    // finds it open already has nothing left to do.
    std::string_view opens;
};

class TutorialSteps {
public:
    using Finder = std::function<Framework::MyButton*(std::string_view member, int index)>;
    using Readiness = std::function<StepReadiness(std::string_view member, int index)>;

    // The preparation of a step id; ids outside the table prepare nothing (and keep the target).
    static const TutorialStep& Find(int id);

    static void SetFinder(TutorialTarget target, Finder finder);
    // How a feature tells whether its steps can be acted on; a target without one is Ready, or
    // Done while the window its step opens is already on screen.
    static void SetReadiness(TutorialTarget target, Readiness readiness);
    static bool HasReadiness(TutorialTarget target);
    static StepReadiness ReadinessOf(const TutorialStep& step);
    // Whether a window (or a view embedded in one) of that class is on screen.
    static bool WindowOnScreen(std::string_view window);
    static void SetAction(TutorialFeatureAction action, std::function<void(bool)> run);
    static void SetAction(TutorialFeatureAction action, std::function<void()> run);

    // The button a step points at: the catcher for Catcher steps, null when not found.
    static Framework::MyButton* FindTarget(const TutorialStep& step, Framework::MyButton* catcher);
    static bool HasFinder(TutorialTarget target);
    static bool HasAction(TutorialFeatureAction action);
    // What a step needs that is not part of this game yet: its target's window (or its finder),
    // the window it opens, or the feature action its completion runs; "" when it can be shown.
    static std::string MissingFor(int id);
    // The same for the chain of steps from `firstId` on (through each row's nextID): the first
    // step that cannot be shown, as "step: what", or "" when the whole chain can be played.
    static std::string MissingInChain(int firstId);
    // Runs a feature action; false (and nothing happens) while its feature has not registered it.
    static bool Run(TutorialFeatureAction action, bool arg = false);

    static const std::vector<TutorialStep>& All();
    static void Reset();
};

}  // namespace Game
