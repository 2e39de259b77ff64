#pragma once
// The egg's widget over the village: the egg with its day, its progress bar and the count of days,
// or the golden pig once hatched, and a red dot while today's tap or reward is open.
#include <string_view>

#include "engine/core/node.h"
#include "engine/ui/graphic.h"
#include "framework/ui/my_button.h"
#include "framework/ui/ui_base.h"

namespace Game {

class EggView : public Framework::UIBase {
public:
    static constexpr std::string_view kUIName = "EggView";
    std::string_view UIName() const override { return kUIName; }

    Framework::MyButton* MyBtn = nullptr;
    engine::Node* LockObj = nullptr;
    engine::Node* UnlockObj = nullptr;
    engine::Image* ProssImg = nullptr;
    engine::Text* ProssText = nullptr;
    engine::Text* dayTxt = nullptr;
    engine::Image* redDot = nullptr;

    void Awake() override;
    void OnDestroy() override;
    void Refresh() override { UpdateUI(); }
    void SetViewToControl() override;
    // Draws the state of the egg or the pig.
    void UpdateUI();

protected:
    void BindMembers(Framework::UIBinder& b) override;
};

}  // namespace Game
