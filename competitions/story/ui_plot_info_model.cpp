/*
 * Copies the current plot's row into plain fields for the info window and drives the target red
 * dot. The dot's path is looked up once, on construction, and each Refresh overwrites the plot
 * fields.
 */
#include "competitions/story/ui_plot_info_model.h"

#include "competitions/story/plots_controller.h"
#include "framework/media/atlas_mgr.h"
#include "player/menu_controller.h"
#include "player/reddot/red_dot_controller.h"

namespace Game {

UIPlotInfoModel::UIPlotInfoModel() {
    // LoadConfig must come first, because AddDotPath reads the row it finds.
    LoadConfig();
    AddDotPath();
}

void UIPlotInfoModel::SetModelToControl() { PlotsController::Instance().uiPlotInfoModel = this; }

void UIPlotInfoModel::LoadConfig() {
    _targetRedDotCfg = MenuController::Instance().GetDotCfgByModuleType(TolvaneConfig::ModuleType::Target);
}

void UIPlotInfoModel::AddDotPath() {
    if (!_targetRedDotCfg) return;
    _fullPath = _targetRedDotCfg->path;
    RedDotController::Instance().GetTreeNode(_fullPath);
}

void UIPlotInfoModel::PlotsInfoRedDotVisible(bool visible) {
    // The path stays empty when the menu has no red-dot row for the target module, and the switch
    // then does nothing.
    if (_fullPath.empty()) return;
    RedDotController::Instance().ChangeValue(_fullPath, visible ? 1 : 0);
}

void UIPlotInfoModel::Refresh(const TolvaneConfig::PlotDefine& cfg) {
    TargetGdp = cfg.limitCond.targetGDP;
    DecsContent = cfg.targetSketch;
    TargetContent = cfg.targetDesc;
    if (!cfg.plotBG.AtlasPath.empty())
        if (const engine::Sprite* bg = Framework::AtlasMgr::Instance().LoadSpriteByAtlas(&cfg.plotBG)) showBG = *bg;
    RewardList = cfg.rewardList;
}

}  // namespace Game
