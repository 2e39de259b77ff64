#pragma once
// The GDP duel's state and timing. The outcome is fixed when the duel is set up: the player wins
// when the duel GDP is at least the target. The window then pours the player's figure into a bar
// measured against the target times a random scale, marks the winner, and on closing (after the
// show, or at once on a skip) hands the result to the caller's endCallBack, once.
//
//   auto& pk = UIPKContorller::Instance();
//   pk.model->pkData = data;
//   pk.endCallBack = [](bool won) { ... };
//   Framework::UIManager::Instance().ShowUIForms<UIPKView>(PKMode::PVE, true);  // true: skip shown
#include <functional>
#include <memory>

#include "competitions/duel/ui_pk_model.h"
#include "engine/anim/tween.h"
#include "engine/core/object.h"
#include "framework/base_controller.h"
#include "player/token_num.h"

namespace Game {

class UIPKView;

class UIPKContorller : public Framework::BaseController<UIPKContorller> {
public:
    static constexpr float kReadySeconds = 2.1f;
    static constexpr float kCountSeconds = 1.8f;
    static constexpr float kMinScale = 1.3f;
    static constexpr float kMaxScale = 1.8f;

    engine::Handle<UIPKView> view;
    std::unique_ptr<UIPKModel> model;
    bool result = false;
    float tmpPercent = 0;    // the player's bar at the end of the count-down
    float otherPercent = 0;  // the opponent's bar
    TokenNum maxGDP;         // the full scale of both bars
    TokenNum selfGDP;
    TokenNum otherGDP;
    std::function<void(bool)> endCallBack;
    engine::TweenPtr _tweener;
    bool isSkip = false;
    // The scale of the bars, uniform in [kMinScale, kMaxScale]; tests put their own values here.
    std::function<float()> scaleSource;

    void Init();
    // The duel's decision and the bars' scale (the window calls it at each opening).
    void SetUpDuel();
    // The ready animation, then the count-down 2.1 s later.
    void OnReady();
    // The count-down: the player's figure pours into the bar over 1.8 s.
    void update();
    void Complete();
    // Closes the window and reports the result once.
    void OnClose();

private:
    friend class Framework::Singleton<UIPKContorller>;
    UIPKContorller() = default;
    engine::TweenPtr readyWait_;
};

}  // namespace Game
