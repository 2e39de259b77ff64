#pragma once
// The hidden supervisor's panel inside the beauty-contest stage window: its condition, whether it
// is met, the figure in black, and the button that claims the supervisor once (the pieces of its
// first level). The condition is met once the beauty contest has written 1 under the
// supervisor's id; the claim writes 1 under id + "gain", so it is made once for good.
#include <string>

#include "config/records_shared.h"
#include "engine/core/node.h"
#include "engine/ui/graphic.h"
#include "framework/ui/my_button.h"
#include "framework/ui/ui_animator.h"
#include "supervisors/supervisor.h"

namespace Game {

class UIHiddenSpvsr : public Framework::UIAnimator {
public:
    static constexpr const char* kTypeName = "UIHiddenSpvsr";
    static constexpr const char* kTemplate = "Assets/GameAssets/UI/Cells/UIHiddenSpvsr.json";

    engine::Text* lockState = nullptr;
    engine::Text* unlockDes = nullptr;
    Framework::MyButton* backBtn = nullptr;
    Framework::MyButton* gainBtn = nullptr;
    engine::Node* silhouette = nullptr;
    engine::Image* SpvsrSkeletonGraphic = nullptr;  // the figure's stand-in
    Supervisor* spvsr = nullptr;
    const TolvaneConfig::GeneralDefine* spvsrCfg = nullptr;

    void Awake() override;
    void OnEnable() override;
    void GetHiddenSpvsr();
    // Whether the condition is met, and whether the claim was made.
    static bool Reached(int id);
    static bool Gained(int id);

    static void Register();

private:
    void Init();
    void InitView();
    bool ready_ = false;
};

}  // namespace Game
