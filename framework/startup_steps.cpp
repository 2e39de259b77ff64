/*
 * Keeps the fixed tables of start-up callbacks, one for controllers and one for windows, each
 * indexed through IndexOf. Setters and getters reach them through StartupSlots, which also
 * registers the reset, while Reset and the reset callback go to Raw directly. A slot nobody filled
 * holds an empty function, so a caller has to test it before calling.
 */
#include "framework/startup_steps.h"

#include <stdexcept>

#include "engine/core/reset.h"

namespace Framework {

namespace {

struct Slots {
    std::array<StartupSteps::Fetch, kStartupControllerCount> controllers;
    std::array<std::function<void()>, kStartupWindowCount> windows;
};

Slots& Raw() {
    static Slots slots;
    return slots;
}

Slots& StartupSlots() {
    // The callback uses Raw, not this function, so that emptying the tables does not register a
    // reset while resets are running.
    engine::Resets::Register(&Raw(), [] { Raw() = Slots{}; });
    return Raw();
}

std::size_t IndexOf(StartupController slot) {
    // Controller values start at 1, so 1 to 32 become indexes 0 to 31; a cast value such as 0 or
    // 33 throws.
    int order = static_cast<int>(slot);
    if (order < 1 || order > kStartupControllerCount) throw std::out_of_range("StartupController");
    return static_cast<std::size_t>(order - 1);
}

std::size_t IndexOf(StartupWindow slot) {
    int index = static_cast<int>(slot);
    if (index < 0 || index >= kStartupWindowCount) throw std::out_of_range("StartupWindow");
    return static_cast<std::size_t>(index);
}

}  // namespace

const char* ToString(StartupController controller) {
    // The order has to follow the enum: MenuController is 4 and reads index 3. A name too many
    // fails to compile, but one too few leaves a null pointer at the end.
    static constexpr const char* kNames[kStartupControllerCount] = {
        "TutorialController",
        "SceneUnlockTalkController",
        "RedDotController",
        "MenuController",
        "EggController",
        "UIRuneController",
        "TopInfoController",
        "BackGroundController",
        "BuildingController",
        "UIShowRewardsController",
        "UITalkController",
        "PlotsController",
        "SupervisorController",
        "UISpvsrDetailController",
        "BeautyContestController",
        "UISignInController",
        "OfflineRevenueController",
        "UIPKContorller",
        "LuckDrawController",
        "CharmCityController",
        "CharmCityRankController",
        "CharmCityIntegralRankController",
        "UIPVEController",
        "UIIslandDevelopmentController",
        "PolicyController",
        "SecretShopController",
        "BuildTowerController",
        "FriendController",
        "UITaskController",
        "HideTaskController",
        "UIVillageInfoController",
        "UIGiftController",
    };
    return kNames[IndexOf(controller)];
}

void StartupSteps::SetController(StartupController slot, Fetch fetch) {
    StartupSlots().controllers[IndexOf(slot)] = std::move(fetch);
}

const StartupSteps::Fetch& StartupSteps::Controller(StartupController slot) {
    return StartupSlots().controllers[IndexOf(slot)];
}

void StartupSteps::SetWindow(StartupWindow slot, std::function<void()> open) {
    StartupSlots().windows[IndexOf(slot)] = std::move(open);
}

const std::function<void()>& StartupSteps::Window(StartupWindow slot) { return StartupSlots().windows[IndexOf(slot)]; }

void StartupSteps::Reset() { Raw() = Slots{}; }

StartupHooks& StartupHooks::Get() { return HookTable<StartupHooks>(); }

}  // namespace Framework
