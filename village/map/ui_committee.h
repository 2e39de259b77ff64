#pragma once
// The map view of the village committee: a tap shows what the next rank needs; its upgrade
// button raises it; a rise swaps its picture at once and plays the town-upgrade effect.
#include "village/map/ui_base_building.h"

namespace Game {

class UICommittee : public UIBaseBuilding {
public:
    static constexpr std::string_view kUIName = "UICommittee";
    std::string_view UIName() const override { return kUIName; }

    Framework::MyButton* clickBtn = nullptr;

    void Awake() override;
    void OnDestroy() override;
    void Refresh() override;
    void SetViewToControl() override;
    void ShowDeatails();
    void UpgradeView() override;
    void BuildTransfomistion(int id) override;

protected:
    void BindMembers(Framework::UIBinder& b) override;
};

// The town-upgrade effect: "upgrade_cun" three times, 3 s apart; then the queued reward window.
class CommitteeUpgrade {
public:
    static constexpr float kInterval = 3.0f;
    static engine::Task Run();
};

}  // namespace Game
