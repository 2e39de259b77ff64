#pragma once
// What the plot info window shows of the current main plot (its target, texts, background and
// rewards), and the plot-target red dot that the top bar switches with its target answer.
#include <optional>
#include <string>
#include <vector>

#include "config/records_competitions.h"
#include "config/records_services.h"
#include "config/records_shared.h"
#include "engine/core/object.h"
#include "engine/render/sprite.h"
#include "framework/base_model.h"
#include "player/rewards/ui_item.h"

namespace Game {

class UIPlotInfoModel : public Framework::BaseModel {
public:
    UIPlotInfoModel();

    std::string TargetGdp;
    std::string DecsContent;
    std::string TargetContent;
    std::optional<engine::Sprite> showBG;
    std::vector<TolvaneConfig::RewardItem> RewardList;
    // The reward cells now in the info window.
    std::vector<engine::Handle<UIItem>> ShowRewards;

    void SetModelToControl() override;
    // The red-dot row of the target module, and its node.
    void LoadConfig();
    void AddDotPath();
    void PlotsInfoRedDotVisible(bool visible);
    // Takes the plot's target, texts, background (kept when the row has none) and rewards.
    void Refresh(const TolvaneConfig::PlotDefine& cfg);

    void AddShowReward(UIItem* cell) { ShowRewards.emplace_back(cell); }
    void ClearRewards() { ShowRewards.clear(); }

    const std::string& DotPath() const { return _fullPath; }

private:
    const TolvaneConfig::RedDotDefine* _targetRedDotCfg = nullptr;
    std::string _fullPath;
};

}  // namespace Game
