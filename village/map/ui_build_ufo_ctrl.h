#pragma once
// The flying-saucer swap of a transforming building: the saucer comes down over the slot, draws
// the building up, sets it down with its new picture and flies off. While it plays the village
// cannot be swiped and no button reacts; its end sends UFOEnd and lifts the product upgrade lock.
//
// The saucer is the effect template of the FXEffectConfig row FlyUFO; its timing and easing are
// the values set on the template's UIBuildUFOCtrl component (none has a program default):
//   descent MoveSpeed1 (Ease1); draw-up after xiruDelay, draw-up and set-down buildTime each;
//   leave: scale to Scale1 in Scale1Time1 after MoveSpeedDelay2, and fly to the canvas in
//   MoveSpeed2 (Ease2) after twice MoveSpeedDelay2; exit: squeeze to Scale2 in 0.1 s (Ease5),
//   then rise to height 100 in Scaletime2 along `curve`. `debug` keeps UFOEnd and the lock.
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/ease.h"
#include "engine/assets/asset_manager.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/node.h"
#include "engine/core/task.h"
#include "framework/ui/my_button.h"

namespace Game {

class UIBuildUFOCtrl : public engine::Component {
public:
    static constexpr float kOffset = 100;
    static constexpr float kSqueezeTime = 0.1f;
    static constexpr float kExitHeight = 100;
    static constexpr const char* kTypeName = "UIBuildUFOCtrl";

    float MoveSpeed1 = 0;
    engine::Ease Ease1 = engine::Ease::Linear;
    float aniTime = 1;
    float xiruDelay = 0;
    float buildTime = 0;
    float MoveSpeedDelay2 = 0;
    engine::Vec2 Scale1{1, 1};
    float Scale1Time1 = 0;
    float MoveSpeed2 = 0;
    engine::Ease Ease2 = engine::Ease::Linear;
    engine::Vec2 Scale2{1, 1};
    engine::Ease Ease5 = engine::Ease::Linear;
    float Scaletime2 = 0;
    engine::Ease curve = engine::Ease::Linear;
    bool debug = false;

    // Makes the saucer of the FlyUFO effect over the map and plays it on the slot; `action` runs
    // when the building is out of sight. Without its template the swap happens at once.
    static void Play(engine::Node* slot, std::function<void()> action);
    // Where the saucer comes into view for a slot: above the middle of the screen, whole pixels.
    static engine::Vec2 StartPos(engine::Vec2 slotPos);
    // The seconds from the start to the end, as the template's values give them.
    float TotalSeconds() const;
    // The template reader of the component.
    static void RegisterType();

    void UFOFly(engine::Node* slot, std::function<void()> action, engine::AssetRequestPtr request);
    // A flight cut short (its map hidden or closed, the saucer destroyed, the scene gone) lands at
    // once: the building gets its new picture and stands where it stood, and the village is
    // unlocked, as at the flight's own end.
    void OnDisable() override;
    void OnDestroy() override;
    // How many saucers are flying now (the buttons stay held until the last has gone).
    static int Flights();

private:
    engine::Task Fly();
    void RunAction();
    void Land();
    void End();
    engine::AssetRequestPtr assetRequest;
    bool flying_ = false;
    engine::Handle<engine::Node> slot_;
    engine::Vec2 slotPos_{};
    std::function<void()> action_;  // until the swap has run
};

}  // namespace Game
