#include "village/map/ui_build_ufo_ctrl.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "config/config_helper.h"
#include "engine/anim/tween.h"
#include "engine/core/clock.h"
#include "engine/core/reset.h"
#include "engine/media/particle_system.h"
#include "engine/media/skeleton.h"
#include "engine/templates/template.h"
#include "framework/event_center.h"
#include "framework/my_log.h"
#include "framework/startup_steps.h"
#include "framework/ui/screen_scale.h"
#include "framework/ui/ui_hooks.h"
#include "framework/ui/ui_utils.h"
#include "village/back_ground_controller.h"
#include "village/building_controller.h"
#include "village/map/ui_back_ground.h"
#include "village/village_hooks.h"

namespace Game {

using Framework::EventCenter;
using Framework::EventMsgType;

namespace {

engine::Ease ReadEase(const nlohmann::json& j, const char* key) {
    return engine::EaseFromName(engine::tmpl::ReadString(j, key)).value_or(engine::Ease::Linear);
}

// The steps keep to one schedule from the start, so frame rounding does not add up step by step.
struct Schedule {
    float start = engine::Time::GameTime();
    float at = 0;
    engine::Task Wait(float seconds) {
        at += seconds;
        const float left = start + at - engine::Time::GameTime();
        if (left > 0) co_await engine::WaitSeconds{left};
    }
};

// The buttons every flying saucer holds together: the first to come pauses what could be pressed
// then, the last to go gives back just those. A button locked by its own rule (a GDP gate, a
// tutorial step) stays locked after the swap, and a second saucer cannot free the buttons while
// the first still flies.
struct ButtonHold {
    int flights = 0;
    std::vector<engine::Handle<Framework::MyButton>> held;
};

ButtonHold& Hold() {
    static ButtonHold hold;
    return hold;
}

void HoldButtons() {
    ButtonHold& hold = Hold();
    engine::Resets::Register(&hold, [] { Hold() = {}; });
    if (hold.flights++ > 0) return;
    hold.held.clear();
    for (const auto& h : Framework::UIUtils::buttonsCache()) {
        Framework::MyButton* b = h.Get();
        if (!b || !b->IsClickable()) continue;
        b->PauseClick();
        hold.held.emplace_back(b);
    }
}

void ReleaseButtons() {
    ButtonHold& hold = Hold();
    if (hold.flights == 0 || --hold.flights > 0) return;
    auto held = std::move(hold.held);
    hold.held.clear();
    for (const auto& h : held)
        if (Framework::MyButton* b = h.Get()) b->AllowClick();
}

}  // namespace

int UIBuildUFOCtrl::Flights() { return Hold().flights; }

void UIBuildUFOCtrl::RegisterType() {
    if (engine::ComponentTypes::Has(kTypeName)) return;
    engine::ComponentTypes::Register(
        kTypeName, [](engine::Node& n, const nlohmann::json& j, engine::TemplateLinks&) -> engine::Component* {
            using namespace engine::tmpl;
            auto* c = n.AddComponent<UIBuildUFOCtrl>();
            c->MoveSpeed1 = ReadFloat(j, "MoveSpeed1", 0);
            c->Ease1 = ReadEase(j, "Ease1");
            c->aniTime = ReadFloat(j, "aniTime", 1);
            c->xiruDelay = ReadFloat(j, "xiruDelay", 0);
            c->buildTime = ReadFloat(j, "buildTime", 0);
            c->MoveSpeedDelay2 = ReadFloat(j, "MoveSpeedDelay2", 0);
            c->Scale1 = ReadVec2(j, "Scale1", {1, 1});
            c->Scale1Time1 = ReadFloat(j, "Scale1Time1", 0);
            c->MoveSpeed2 = ReadFloat(j, "MoveSpeed2", 0);
            c->Ease2 = ReadEase(j, "Ease2");
            c->Scale2 = ReadVec2(j, "Scale2", {1, 1});
            c->Ease5 = ReadEase(j, "Ease5");
            c->Scaletime2 = ReadFloat(j, "Scaletime2", 0);
            c->curve = ReadEase(j, "curve");
            c->debug = ReadBool(j, "debug", false);
            return c;
        });
}

void UIBuildUFOCtrl::Play(engine::Node* slot, std::function<void()> action) {
    RegisterType();
    const auto* tables = TolvaneConfig::ConfigHelper::tableConfig();
    const auto* row = tables ? tables->GetFXEffectConfigByFX_Type(TolvaneConfig::FXType::FlyUFO) : nullptr;
    auto* map = BackGroundController::Instance().uiBackGround.Get();
    engine::AssetRequestPtr request;
    engine::Node* saucer =
        row && map ? engine::AssetManager::Instantiate(row->FX_Path, map->node(), &request) : nullptr;
    auto* ctrl = saucer ? saucer->GetComponent<UIBuildUFOCtrl>() : nullptr;
    if (!ctrl) {
        // No saucer to play: the building still becomes its next building.
        Framework::MyLog::LogError("FlyUFO effect is missing its UIBuildUFOCtrl");
        if (saucer) engine::Node::Destroy(saucer);
        engine::AssetManager::Release(request);
        if (action) action();
        EventCenter::Broadcast(EventMsgType::UFOEnd);
        BuildingController::Instance().isHaveUpgrade = false;
        return;
    }
    ctrl->UFOFly(slot, std::move(action), std::move(request));
}

engine::Vec2 UIBuildUFOCtrl::StartPos(engine::Vec2 slotPos) {
    const int half = static_cast<int>(Framework::ScreenScale::Instance().curScreenHeight / 2);
    return {slotPos.x, static_cast<float>(half) + kOffset};
}

float UIBuildUFOCtrl::TotalSeconds() const {
    const float leave = std::max(MoveSpeedDelay2 + Scale1Time1, 2 * MoveSpeedDelay2 + MoveSpeed2);
    return MoveSpeed1 + xiruDelay + 2 * buildTime + leave + kSqueezeTime + Scaletime2;
}

void UIBuildUFOCtrl::UFOFly(engine::Node* slot, std::function<void()> action, engine::AssetRequestPtr request) {
    assetRequest = std::move(request);
    flying_ = true;
    slot_ = engine::Handle<engine::Node>(slot);
    slotPos_ = slot ? slot->rect().anchoredPosition : engine::Vec2{};
    action_ = std::move(action);
    // 1. Start: the swipe and the buttons locked.
    EventCenter::Broadcast(EventMsgType::BackGroundMove, true);
    HoldButtons();
    // A building that transforms while its map is hidden has no flight to show.
    if (!node()->ActiveInHierarchy()) return Land();
    StartTask(Fly());
}

void UIBuildUFOCtrl::RunAction() {
    if (auto action = std::move(action_)) {
        action_ = nullptr;
        action();
    }
}

engine::Task UIBuildUFOCtrl::Fly() {
    engine::Node* self = node();
    auto* skeleton = self->GetComponent<engine::Skeleton>();
    Schedule schedule;
    // The saucer comes down over the building.
    const engine::Handle<engine::Node> slot = slot_;
    const engine::Vec2 pos = slotPos_;
    const engine::Vec2 endPos = pos + engine::Vec2{0, kOffset};
    self->rect().anchoredPosition = StartPos(pos);
    if (skeleton) skeleton->SetAnimation(0, "move", true);
    Framework::UIHooks::PlayShortSound("UFO_1");
    engine::Tweens::AnchorMove(self, endPos, MoveSpeed1)->SetEase(Ease1);
    co_await schedule.Wait(MoveSpeed1);

    // 2. Hover: the building is drawn up into the saucer.
    if (skeleton)
        if (auto entry = skeleton->SetAnimation(2, "action", false)) entry->timeScale = aniTime;
    co_await schedule.Wait(xiruDelay);
    if (auto* n = slot.Get()) {
        engine::Tweens::AnchorMove(n, endPos, buildTime);
        engine::Tweens::Scale(n, 0.0f, buildTime);
    }
    co_await schedule.Wait(buildTime);

    // 3. Swap: the new picture, then the building set down again.
    RunAction();
    if (auto* n = slot.Get()) {
        engine::Tweens::Scale(n, 1.0f, buildTime);
        engine::Tweens::AnchorMove(n, pos, buildTime);
    }
    co_await schedule.Wait(buildTime);

    // 4. Leave: shrink after the delay, fly to the canvas after twice the delay.
    if (auto* particles = self->GetComponentInChildren<engine::ParticleSystem>()) particles->Play();
    if (skeleton) skeleton->SetAnimation(0, "move", true);
    engine::Tweens::Scale(self, Scale1, Scale1Time1)->SetDelay(MoveSpeedDelay2);
    engine::Node* canvas = self;
    while (canvas->parent()) canvas = canvas->parent();
    engine::Tweens::Move(self, canvas->rect().WorldPosition(), MoveSpeed2)
        ->SetEase(Ease2)
        .SetDelay(2 * MoveSpeedDelay2);
    co_await schedule.Wait(std::max(MoveSpeedDelay2 + Scale1Time1, 2 * MoveSpeedDelay2 + MoveSpeed2));

    // 5. Exit: a squeeze, then up and away.
    Framework::UIHooks::PlayShortSound("UFO_2");
    engine::Tweens::Scale(self, Scale2, kSqueezeTime)->SetEase(Ease5);
    co_await schedule.Wait(kSqueezeTime);
    const engine::Vec2 at = self->rect().WorldPosition();
    engine::Tweens::Move(self, {at.x, kExitHeight}, Scaletime2)->SetEase(curve);
    co_await schedule.Wait(Scaletime2);

    // 6. End.
    End();
    engine::Node::Destroy(self);
}

void UIBuildUFOCtrl::Land() {
    if (!flying_) return;
    StopAllTasks();
    engine::Node* slot = slot_.Get();
    const bool slotStays = slot && !slot->IsDestroyPending();
    if (slotStays) {
        RunAction();
        engine::Tweens::Kill(slot);
        slot->rect().localScale = {1, 1};
        slot->rect().anchoredPosition = slotPos_;
    }
    action_ = nullptr;
    engine::Tweens::Kill(node());
    End();
    engine::Node::Destroy(node());  // a hidden map shown again has no saucer left over it
}

void UIBuildUFOCtrl::End() {
    if (!flying_) return;
    flying_ = false;
    EventCenter::Broadcast(EventMsgType::BackGroundMove, false);
    ReleaseButtons();
    engine::AssetManager::Release(assetRequest);
    assetRequest.reset();
    Framework::StartupHooks::Get().unloadUnusedAssets();
    if (!debug) {
        EventCenter::Broadcast(EventMsgType::UFOEnd);
        if (BuildingController::HasInstance()) BuildingController::Instance().isHaveUpgrade = false;
    }
}

void UIBuildUFOCtrl::OnDisable() { Land(); }

void UIBuildUFOCtrl::OnDestroy() { Land(); }

}  // namespace Game
