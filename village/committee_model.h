#pragma once
// The village committee: it rises through a chain of ranks, gated by the number of founded
// product buildings; its level gates every other building. One model, created at start-up from
// the saved rank id.
#include "village/ranked_building_model.h"

namespace Game {

class CommitteeModel : public RankedBuildingModel {
public:
    static constexpr int kFirstRankId = 20001;

    explicit CommitteeModel(int buildid);

    void SetModelToControl() override;

    const TolvaneConfig::CommitteeDefine* GetCurCommitteeDefine() const;
    const TolvaneConfig::TyphonDefine* GetTyphonDefine() const;

protected:
    UIBaseBuilding* MapView() const override;
    // The village's background, title, statue and hidden tasks follow the new rank.
    void OnUpgraded() override;
};

}  // namespace Game
