#pragma once
// The GDP duel window: the player's figure on the left, the opponent's on the right, a GDP bar
// each and the pool of the player's GDP between them. After the ready animation the pool pours
// into the player's bar, the winner is marked and laughs, the fist sends the loser flying into
// the hole, and the window closes with the result. The skip button closes at once.
#include <string>
#include <string_view>

#include "competitions/duel/ui_pk_model.h"
#include "engine/anim/ease.h"
#include "engine/anim/tween.h"
#include "engine/core/node.h"
#include "engine/media/skeleton.h"
#include "engine/ui/graphic.h"
#include "framework/ui/my_button.h"
#include "framework/ui/ui_base.h"

namespace Game {

class UIPKView : public Framework::UIBase {
public:
    static constexpr std::string_view kUIName = "UIPKView";
    std::string_view UIName() const override { return kUIName; }

    // Set in the window template.
    engine::Skeleton* spineFist = nullptr;
    engine::Skeleton* spineHole = nullptr;
    engine::Image* selfSlider = nullptr;
    engine::Text* selfSliderText = nullptr;
    engine::Image* otherSlider = nullptr;
    engine::Text* otherSliderText = nullptr;
    engine::Node* Ani = nullptr;
    engine::Node* SliderAni = nullptr;
    engine::Node* TextAni = nullptr;
    engine::Node* MaskLight = nullptr;
    engine::Node* Effect1 = nullptr;
    engine::Node* Effect2 = nullptr;
    engine::Node* Effect3 = nullptr;
    engine::Node* winerObj = nullptr;
    engine::Node* otherObj = nullptr;
    engine::Node* playerObj = nullptr;
    engine::Node* targetPos = nullptr;
    engine::Text* GDPText = nullptr;
    Framework::MyButton* skipBtn = nullptr;
    engine::Node* ready_go = nullptr;
    engine::Ease ease = engine::Ease::InBack;

    bool NPCGender = false;
    PKMode pkMode = PKMode::PVE;
    engine::TweenPtr tween, tween2, tween3;
    engine::Handle<engine::Node> tmpObj;  // the loser

    void Awake() override;
    void Refresh() override;
    void SetViewToControl() override;

    void Init();
    void InitOtherObj();
    void InitSelfObj();
    void InitHoleObj();
    void PlaySetSliderEffect(bool play);
    void PlayWinerEffect(bool isWin);
    void PlayFistEffect(bool isWin);
    void PlayHoleEffect();
    // A skin of that name from the skeleton's data, set and shown.
    static void ChangeSkins(const std::string& skinName, engine::Skeleton* skeleton);
    void ClickSkipBtn();
    void FinishFight();

    // The figures as they stand now (the opponent's is made from its template at each opening).
    engine::Skeleton* SelfSkeleton() const;
    engine::Skeleton* OtherSkeleton() const;
    engine::Node* OtherFigure() const { return otherFigure_.Get(); }

protected:
    void BindMembers(Framework::UIBinder& b) override;

private:
    void KillSequences();
    engine::Handle<engine::Node> otherFigure_;
    engine::AssetRequestPtr otherRequest_;
    std::string otherPath_;
};

}  // namespace Game
