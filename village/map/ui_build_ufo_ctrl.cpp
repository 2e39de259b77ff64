#include "village/map/ui_build_ufo_ctrl.h"

#include "engine/core/clock.h"
#include "framework/event_center.h"
#include "framework/ui/ui_utils.h"
#include "village/building_controller.h"
#include "village/village_hooks.h"

namespace Game {

using Framework::EventCenter;
using Framework::EventMsgType;

namespace {

// Scales the slot from `from` to `to` over `seconds` of game time.
engine::Task ScaleSlot(engine::Handle<engine::Node> slot, float from, float to, float seconds) {
    float t = 0;
    while (t < seconds) {
        co_await engine::NextFrame{};
        t += engine::Time::DeltaTime();
        float k = std::min(1.0f, t / seconds);
        if (auto* n = slot.Get()) n->rect().localScale = {from + (to - from) * k, from + (to - from) * k};
    }
}

}  // namespace

void UIBuildUFOCtrl::Play(engine::Node* slot, std::function<void()> action) {
    engine::Jobs::Start(UFOFly(slot, std::move(action)));
}

engine::Task UIBuildUFOCtrl::UFOFly(engine::Handle<engine::Node> slot, std::function<void()> action) {
    EventCenter::Broadcast(EventMsgType::BackGroundMove, true);
    Framework::UIUtils::PauseAllButtonClick();
    VillageHooks::PlayShort("UFO_1");
    co_await engine::WaitSeconds{kDescent};
    co_await ScaleSlot(slot, 1, 0, kBuildTime);
    if (action) action();
    co_await ScaleSlot(slot, 0, 1, kBuildTime);
    VillageHooks::PlayShort("UFO_2");
    co_await engine::WaitSeconds{kExit};
    EventCenter::Broadcast(EventMsgType::BackGroundMove, false);
    Framework::UIUtils::AllowAllButtonClick();
    EventCenter::Broadcast(EventMsgType::UFOEnd);
    BuildingController::Instance().isHaveUpgrade = false;
}

}  // namespace Game
