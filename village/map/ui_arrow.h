#pragma once
// The arrows window: the two arrow buttons and the swipe area; only the arrow that leads to the
// other screen shows.
#include "framework/ui/my_button.h"
#include "framework/ui/ui_base.h"
#include "village/map/back_ground_move.h"

namespace Game {

class UIArrow : public Framework::UIBase {
public:
    static constexpr std::string_view kUIName = "UIArrow";
    std::string_view UIName() const override { return kUIName; }

    Framework::MyButton* liftBtn = nullptr;
    Framework::MyButton* rightBtn = nullptr;
    BackGroundMove* backGroundMove = nullptr;

    void Awake() override;
    void Refresh() override;
    void SetViewToControl() override;

protected:
    void BindMembers(Framework::UIBinder& b) override;
};

}  // namespace Game
