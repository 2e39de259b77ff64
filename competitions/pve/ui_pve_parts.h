#pragma once
// The parts of the PVE map window: a point of the chapter, the info panel before a duel, the
// chapter panel and its cells.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/records_competitions.h"
#include "engine/anim/tween.h"
#include "engine/core/component.h"
#include "engine/core/node.h"
#include "engine/ui/graphic.h"
#include "framework/ui/my_button.h"
#include "framework/ui/ui_binder.h"

namespace Game {

class UIPVEView;

// One point object, made from the window's point template and pooled. Its parts are found by
// name when it wakes, so each copy finds its own.
class UIPVEPoint : public engine::Cloneable<UIPVEPoint> {
public:
    static constexpr const char* kTypeName = "UIPVEPoint";

    const TolvaneConfig::PVEDefine* define = nullptr;
    engine::Node* rewardsPanel = nullptr;
    engine::Image* rewardIcon = nullptr;
    engine::Text* rewardText = nullptr;
    bool isLock = true;  // clicks are ignored
    engine::Node* Mask = nullptr;
    engine::Node* avater = nullptr;
    engine::Text* pointIndex = nullptr;
    engine::Text* nameTxt = nullptr;
    Framework::MyButton* button = nullptr;
    int index = 0;  // 1-based place in the chapter
    UIPVEView* map = nullptr;

    void Awake() override;

    void SetData(const TolvaneConfig::PVEDefine* row);
    void UpdateData();
    void PointDone();
    void PointNotDone();
    void PointDoing();
    void OnClick();
    void UnlockBtn() { isLock = false; }
    void AvaterAniPlay();

    static void Register();

private:
    // Puts the reward card on the side of the point with room for it on the map.
    void PlaceRewardCard();

    engine::TweenPtr avaAni_;
    float rewardsOffsetX_ = 0;  // the card's offset as the template places it, to the right
};

// The panel before a duel: the player and the opponent, the dispatched supervisor, challenge.
struct UIPVEPanelInfo {
    engine::Node* root = nullptr;
    engine::Text* selfName = nullptr;
    engine::Text* selfGDP = nullptr;
    engine::Text* GDPAddition = nullptr;
    engine::Text* otherName = nullptr;
    engine::Text* otherGDP = nullptr;
    engine::Text* titleText = nullptr;
    engine::Image* avater = nullptr;
    engine::Image* NPCAvater = nullptr;
    Framework::MyButton* plotBtn = nullptr;
    Framework::MyButton* closeBtn = nullptr;
    Framework::MyButton* dispatchBtn = nullptr;
    Framework::MyButton* AvaterBtn = nullptr;

    void Bind(Framework::UIBinder& b);
    void Listen(UIPVEView* map);
    void SetData(const TolvaneConfig::PVEDefine* row, const std::string& titleName);
    void UpdateAvater();
    void OnClick(UIPVEView* map);
    void OnClose();
    void OnDispatchBtnClick();
};

// One chapter of the chapter panel.
struct TypePanelCell {
    engine::Node* root = nullptr;
    int TypeID = 0;
    const TolvaneConfig::PVETypeDefine* define = nullptr;
    engine::Image* SceneImg = nullptr;
    engine::Text* infoName = nullptr;
    engine::Text* titleName = nullptr;
    engine::Node* passCustoms = nullptr;
    engine::Node* avater = nullptr;
    engine::Node* MaskImg = nullptr;
    engine::Node* FlagObj = nullptr;
    Framework::MyButton* closeBtn = nullptr;
    bool isShowUnlockMode = false;

    void Bind(engine::Node* cell);
    void SetData(const TolvaneConfig::PVETypeDefine* row);
    void UIUpdate();
    // Passed, current or later, from the PVE progress.
    void RefreshState();
    void ShowUnlockAnimation() {
        isShowUnlockMode = false;
        RefreshState();
    }
};

// The chapter panel: one cell per PVEType row, the current chapter brought into view.
struct UIPVETypePanelView {
    engine::Node* root = nullptr;
    Framework::MyButton* CloseBtn = nullptr;
    engine::Node* cellParent = nullptr;
    engine::Node* cellTemplate = nullptr;  // "Cell"
    engine::Image* bgImage = nullptr;
    int typePanelCellCount = 0;
    bool isFrist = true;
    std::vector<TypePanelCell> cells;
    engine::TweenPtr tween;

    void Bind(Framework::UIBinder& b);
    // Made the first time the panel shows; every showing refreshes the states.
    void Show();
    void OnCloseBtnClick();
    void OnDragScrollView(int index);

private:
    void InitLoopListView();
    std::optional<engine::Sprite> bg_;
};

}  // namespace Game
