#pragma once
// The village committee: it rises through a chain of ranks, gated by the number of founded
// product buildings; its level gates every other building. One model, created at start-up from
// the saved rank id.
#include "village/building_model.h"

namespace Game {

class CommitteeModel : public BuildingModel {
public:
    static constexpr int kFirstRankId = 20001;

    explicit CommitteeModel(int buildid);

    void SetModelToControl() override;
    bool GoldIsViewUpgradeBtn(bool isMessagePush) override;
    bool GDPIsViewUpgradeBtn(bool isMessagePush) override;
    bool BuildingUpgrade() override;

    const TolvaneConfig::CommitteeDefine* GetCurCommitteeDefine() const;
    const TolvaneConfig::TyphonDefine* GetTyphonDefine() const;
};

}  // namespace Game
