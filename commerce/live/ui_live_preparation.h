#pragma once
// The live's preparation: the anchor (name, level, pieces, figure and bonus to the success rate)
// with the way to switch it in the roster, the three strategies as exclusive toggles, and the
// start button, which spends one of the day's lives. Every showing and every change of anchor
// puts the strategy back to the default one.
#include <array>
#include <string_view>

#include "commerce/live/ui_risk.h"
#include "engine/assets/asset_manager.h"
#include "engine/ui/graphic.h"
#include "engine/ui/toggle.h"
#include "framework/event_center.h"
#include "framework/ui/my_button.h"
#include "framework/ui/ui_base.h"

namespace Game {

class Supervisor;

class UILivePreparation : public Framework::UIBase {
public:
    static constexpr std::string_view kUIName = "UILivePreparation";
    std::string_view UIName() const override { return kUIName; }
    static constexpr int kStrategies = 3;

    engine::Text* spvsrName = nullptr;
    engine::Text* level = nullptr;
    engine::Image* pieceImage = nullptr;
    engine::Text* numProgress = nullptr;
    engine::Image* picProgress = nullptr;
    engine::Node* spineRoot = nullptr;
    engine::Text* riskTxt = nullptr;
    Framework::MyButton* changeBtn = nullptr;
    Framework::MyButton* startLiveBtn = nullptr;
    Framework::MyButton* closeBtn = nullptr;
    std::array<UIRisk*, kStrategies> uiRisksList{};  // High, Medium, Low
    engine::ToggleGroup* toggleGroup = nullptr;
    RiskType normalChooseRiskType = RiskType::High;  // set in the template
    Supervisor* supervisor = nullptr;                // the anchor shown

    void Awake() override;
    void OnDestroy() override;
    void Refresh() override;
    void SetViewToControl() override;
    void OnClosing() override;
    // Fills the window for the current anchor and chooses the default strategy.
    void ChangedSupervisor();
    void SetDefaultStrategy();
    void OnChangeSupervisorBtnClicked();
    void OnStartLiveBtnClicked();
    void OnSpvsrSkinChanged(int spvsrID);
    // The picture that shows the anchor's figure (under spineRoot), or null.
    engine::Image* Figure() const;

    static void Register();

protected:
    void BindMembers(Framework::UIBinder& b) override;

private:
    void AllTogglesOff();
    void PlaceFigure();
    void DressFigure();
    Framework::ListenerScope listeners_;
    engine::AssetRequestPtr figureRequest_;
    int figureOf_ = -1;  // the supervisor whose figure template is placed
};

}  // namespace Game
