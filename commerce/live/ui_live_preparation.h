#pragma once
// The live's preparation: the anchor, the three strategies of the live (each with its text and
// its range of success rates) and the start button, which spends one of the day's lives.
#include <array>
#include <string_view>

#include "engine/ui/graphic.h"
#include "framework/ui/my_button.h"
#include "framework/ui/ui_base.h"

namespace Game {

class UILivePreparation : public Framework::UIBase {
public:
    static constexpr std::string_view kUIName = "UILivePreparation";
    std::string_view UIName() const override { return kUIName; }
    static constexpr int kStrategies = 3;

    engine::Text* anchorTxt = nullptr;
    engine::Text* desTxt = nullptr;
    engine::Text* livesTxt = nullptr;
    std::array<Framework::MyButton*, kStrategies> riskBtns{};
    std::array<engine::Text*, kStrategies> riskTxts{};
    Framework::MyButton* startLiveBtn = nullptr;
    Framework::MyButton* closeBtn = nullptr;

    void Awake() override;
    void OnDestroy() override;
    void Refresh() override;
    void SetViewToControl() override;
    void ChangedSupervisor();
    void ChooseStrategy(int index);
    void OnStartBtnClicked();

protected:
    void BindMembers(Framework::UIBinder& b) override;
};

}  // namespace Game
