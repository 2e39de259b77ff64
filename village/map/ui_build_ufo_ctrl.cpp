#include "village/map/ui_build_ufo_ctrl.h"

#include <vector>

#include "engine/anim/tween.h"
#include "engine/core/clock.h"
#include "engine/ui/graphic.h"
#include "framework/ui/screen_scale.h"
#include "village/back_ground_controller.h"
#include "village/map/ui_back_ground.h"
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

engine::Vec2 UIBuildUFOCtrl::StartPos(engine::Vec2 slotPos) {
    const int half = static_cast<int>(Framework::ScreenScale::Instance().curScreenHeight / 2);
    return {slotPos.x, static_cast<float>(half) + kOffset};
}

engine::Task UIBuildUFOCtrl::UFOFly(engine::Handle<engine::Node> slot, std::function<void()> action) {
    EventCenter::Broadcast(EventMsgType::BackGroundMove, true);
    // Only what can be pressed now is held, and only that is given back: a button locked by its
    // own rule (a GDP gate, a tutorial step) stays locked after the swap.
    std::vector<engine::Handle<Framework::MyButton>> held;
    for (const auto& h : Framework::UIUtils::buttonsCache()) {
        Framework::MyButton* b = h.Get();
        if (!b || !b->IsClickable()) continue;
        b->PauseClick();
        held.emplace_back(b);
    }
    const engine::Vec2 pos = slot ? slot->rect().anchoredPosition : engine::Vec2{};
    // The saucer comes into view above the screen's middle and hovers over the building.
    engine::Handle<engine::Node> saucer;
    if (auto* map = BackGroundController::Instance().uiBackGround.Get()) {
        engine::Node* n = engine::Node::Create("UFO", map->node());
        n->rect().sizeDelta = {180, 80};
        n->rect().anchoredPosition = StartPos(pos);
        auto* img = n->AddComponent<engine::Image>();
        img->color = {150, 160, 190, 255};
        img->raycastTarget = false;
        saucer = n;
        engine::Tweens::AnchorMove(n, pos + engine::Vec2{0, kOffset}, kDescent);
    }
    VillageHooks::PlayShort("UFO_1");
    co_await engine::WaitSeconds{kDescent};
    co_await ScaleSlot(slot, 1, 0, kBuildTime);
    if (action) action();
    co_await ScaleSlot(slot, 0, 1, kBuildTime);
    VillageHooks::PlayShort("UFO_2");
    if (auto* n = saucer.Get()) engine::Tweens::AnchorMove(n, n->rect().anchoredPosition + engine::Vec2{0, 1400}, kExit);
    co_await engine::WaitSeconds{kExit};
    if (auto* n = saucer.Get()) engine::Node::Destroy(n);
    EventCenter::Broadcast(EventMsgType::BackGroundMove, false);
    for (const auto& h : held)
        if (Framework::MyButton* b = h.Get()) b->AllowClick();
    EventCenter::Broadcast(EventMsgType::UFOEnd);
    BuildingController::Instance().isHaveUpgrade = false;
}

}  // namespace Game
