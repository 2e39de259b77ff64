#pragma once
// The conditions window: for a building id and a level, the price, the GDP requirement and the
// gating requirement (committee rank, or for the committee the number of product buildings),
// each in the warning colour while the player does not meet it.
#include "engine/ui/graphic.h"
#include "framework/ui/my_button.h"
#include "framework/ui/ui_base.h"

namespace Game {

// The shared scratch record of the conditions window.
struct BuildingUnlock {
    std::string arg0;   // price
    std::string arg1;   // GDP requirement
    std::string arg2;   // gating text
    bool arg3 = false;  // gating not met
};

class UIBuildingDetails : public Framework::UIBase {
public:
    static constexpr std::string_view kUIName = "UIBuildingDetails";
    std::string_view UIName() const override { return kUIName; }

    Framework::MyButton* closeBtn = nullptr;
    engine::Text* goldTxt = nullptr;
    engine::Text* gdpTxt = nullptr;
    engine::Text* committeeTitleTxt = nullptr;
    engine::Text* committeeLimitTxt = nullptr;
    int buildId = 0;
    int buildLevel = 1;
    static inline BuildingUnlock buildingUnlock;

    // The one way in: the building id as the window's data and the level whose needs it shows as
    // its type (the first level when not given).
    static void Show(int buildId);
    static void Show(int buildId, int buildLevel);

    void Awake() override;
    void Refresh() override;
    void SetViewToControl() override;
    void OnClosing() override;

protected:
    void BindMembers(Framework::UIBinder& b) override;
};

}  // namespace Game
