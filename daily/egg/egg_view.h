#pragma once
// The egg's widget over the village: the egg with its day, its progress bar and the count of days,
// or the golden pig once hatched, and a red dot while today's tap or reward is open. The egg and
// the pig are drawn figures: the egg rocks while its tap is open and cracks more each day, the
// pig hops with a coin while its reward is open.
#include <string>
#include <string_view>

#include "engine/core/node.h"
#include "engine/media/skeleton.h"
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
    engine::Skeleton* eggSkeleton = nullptr;
    engine::Skeleton* pigSpine = nullptr;

    void Awake() override;
    void OnDestroy() override;
    void Refresh() override { UpdateUI(); }
    void SetViewToControl() override;
    // Draws the state of the egg or the pig.
    void UpdateUI();
    // The egg's skin of its day ("defaultegg", "day1".."day7"), in its setup pose.
    void ChangeSkins();
    // A tap's animation once on the egg or the pig, then "idle" looping.
    void PlayOnce(const std::string& animation);

protected:
    void BindMembers(Framework::UIBinder& b) override;
};

}  // namespace Game
