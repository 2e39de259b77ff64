#pragma once
// The contest's stage page, shown in the business hub's beauty tab: one block per stage with its
// GDP threshold, title, the supervisor pieces its first prize can give and its lock overlay (hidden
// once the player's GDP reaches the threshold), the enrol button that opens the entry window for
// that stage, and the championships counted towards the hidden supervisor.
#include <string_view>
#include <vector>

#include "engine/core/node.h"
#include "engine/ui/graphic.h"
#include "framework/ui/my_button.h"
#include "framework/ui/ui_base.h"

namespace Game {

class Supervisor;

class UIBeautyStageView : public Framework::UIBase {
public:
    static constexpr std::string_view kUIName = "UIBeautyStageView";
    static constexpr int kStages = 3;
    static constexpr int kPiecesPerStage = 4;
    std::string_view UIName() const override { return kUIName; }

    std::vector<Framework::MyButton*> enrollBtn;
    std::vector<engine::Text*> stageGdpTxtList;
    std::vector<engine::Text*> stageTitleTxtList;
    std::vector<engine::Node*> stageMaskList;
    std::vector<engine::Image*> stage1Imgs, stage2Imgs, stage3Imgs;
    engine::Text* spvsrDes = nullptr;
    engine::Image* imgProgress = nullptr;
    Framework::MyButton* hiddenBtn = nullptr;
    engine::Text* spvsrProgress = nullptr;
    engine::Node* spvsrInfo = nullptr;
    engine::Node* scrollView = nullptr;
    engine::Node* content = nullptr;

    std::vector<int> pieceList;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Refresh() override;
    void SetViewToControl() override;

    void InitView();
    void SetEnrollBtnState();
    void SetPieceDisplay(int index);
    void SetHiddenSpvsrBtn();
    void SetSpvsrDisplay();
    void OnEnrollBtnClicked(int index);
    void OnHiddenBtnClicked();

protected:
    void BindMembers(Framework::UIBinder& b) override;

private:
    Supervisor* HiddenSupervisor() const;
    bool started_ = false;
};

}  // namespace Game
