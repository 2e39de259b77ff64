#pragma once
// The combo panel inside the match window: the strike count, one gun button per level with its
// glow and its strike target, and the gun bar (left, fire, right and the gun's countdown) that
// takes the place of the match window's lower bar while a gun is in use.
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/node.h"
#include "engine/media/skeleton.h"
#include "engine/ui/graphic.h"
#include "framework/ui/my_button.h"

namespace engine {
class Tween;
}

namespace Game {

class TargetController;

class UIComboView : public engine::Component {
public:
    static constexpr const char* kTypeName = "UIComboView";
    static constexpr float kFlipTime = 0.4f;
    std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<UIComboView>(); }

    engine::Text* comboCount = nullptr;
    std::vector<Framework::MyButton*> guns;
    std::vector<engine::Node*> btnLight;
    std::vector<engine::Text*> targetCombos;
    engine::Node* bottomPanel = nullptr;
    engine::Node* gunPanel = nullptr;
    Framework::MyButton* leftBtn = nullptr;
    Framework::MyButton* fireBtn = nullptr;
    Framework::MyButton* rightBtn = nullptr;
    engine::Text* gunCountDownTime = nullptr;
    engine::Vec2 callMoveStart{0, 0}, callMoveEnd{0, -300}, fireMoveStart{0, -300}, fireMoveEnd{0, 0};
    engine::Node* spineRoot = nullptr;
    engine::Node* banner = nullptr;
    std::vector<engine::Node*> lightAnis;
    int currentBeautyIndex = 0;
    TargetController* targetController = nullptr;
    engine::Skeleton* skeletonGraphic = nullptr;  // the gun's own skeleton
    std::shared_ptr<engine::Tween> _tweener;
    int shotsShown = 0;  // shot effects played (each tap plays one)

    void Awake() override;
    void Start() override;

    void SetComboTargetDisplay(const std::vector<int>& strikeLevel);
    void SetAllGunBtnFalse();
    void SetGunBtnState(int index, bool state);
    void SetAllInteractBtnState(bool state);
    void SetBanner(bool state);
    void RefreshComboCount(int strike, bool endGame);
    void ResetGunFire();
    void SetGunFire(bool state);
    void OnFlipCompleted(bool moveIn);
    void ChangeGun(const std::string& templatePath);
    void SetDefaultTarget();
    // The gun's moves: "aim" loops on track 2 while it is up; a shot plays "shoot" on track 1,
    // then eases back to rest; at the end of its time track 1 is emptied at once.
    void StartPlayingAim();
    void PlayShoot();
    void PlayEmpty();
    void MoveCrosshair(bool towardsRight);
    void OnGunClicked(int index);
    void OnFireBtnClicked();
    void SetLight();
    // The rivals on stage (slots holding a rival), in slot order.
    int RivalCount() const;
    // Whether the gun bar has swapped in and fires.
    bool GunReady() const;

    static void Register();

private:
    void FindParts();
    void AimAt(int index);
    void ShowHint();
};

}  // namespace Game
