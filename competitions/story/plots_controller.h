#pragma once
// The story: the main plots shown in the top bar one after the other, their dialogues, and the
// short building dialogues that the reward pop-up starts after a building's transformation. Both
// kinds play in the plot dialogue window; while it is open the reward pop-up holds its queue, and
// every plot dialogue, also one that cannot be shown, ends with PlotTalkEnd so the queue goes on.
#include <memory>
#include <string>
#include <vector>

#include "competitions/story/ui_plot_info_model.h"
#include "competitions/story/ui_talk_plots_model.h"
#include "config/records_competitions.h"
#include "engine/assets/asset_manager.h"
#include "engine/core/node.h"
#include "engine/core/object.h"
#include "framework/base_controller.h"
#include "framework/game_mgr_listeners.h"
#include "framework/ui/ui_base.h"

namespace Game {

class UITalkPlotView;

class PlotsController : public Framework::BaseController<PlotsController>, public Framework::IDataSave {
public:
    enum class PlotType { Main = 0, Building = 1 };

    engine::Handle<Game::UITalkPlotView> UITalkPlotView;  // the dialogue window, stored by it when made
    std::unique_ptr<UITalkPlotsModel> uITalkPlotsModel;
    const std::vector<TolvaneConfig::PlotDefine>* PlotConfig = nullptr;
    engine::Handle<Framework::UIBase> UIPlotInfoView;  // the plot info window, stored by it when made
    UIPlotInfoModel* uiPlotInfoModel = nullptr;
    PlotType _state = PlotType::Main;
    bool IsTalking = false;  // the dialogue window is open
    bool IsSkip = false;     // the player asked to skip the dialogue
    engine::Handle<engine::Node> rewardObj;

    ~PlotsController() override;

    // Start-up: the saved progress, the table's plots, the current plot.
    void PlotsLogicInit();
    void LoadData() override;
    void SaveData() override;
    void LoadConfig();
    void DeSerializationConfig();
    // Takes the first plot forward when the story has not started yet.
    void PlotConditionReached();

    // Opens the current main plot's dialogue.
    void StarPlotTalk();
    void GoNextTalkStep();
    // Starts the building dialogue of that id (the reward pop-up's call).
    void BuildingStartPlotTalk(int triggerID);
    void BuildingGoNextTalkStep();
    // The window's next button (and the skip button after setting IsSkip).
    void GoNext();

    // The plot win form's normal and doubled actions: the current plot is finished.
    void GetRewardsAction() { GetRewardsLogic(); }
    void GetDoubleRewardAction() { GetRewardsLogic(); }

    // The info window's reward cells: a copy of the cell template at `path` per reward.
    void GenerateRewards(const std::string& path);

    const TolvaneConfig::PlotDefine* CurrentPlot() const {
        return uITalkPlotsModel ? uITalkPlotsModel->currentPlotCfg : nullptr;
    }

private:
    friend class Framework::Singleton<PlotsController>;
    PlotsController() = default;

    const std::vector<TolvaneConfig::PlotDefine>& Rows() const;
    void ModelInit();
    void GetRewardsLogic();
    // Shows line `TalkIndex` of a dialogue's lists.
    void ShowLine(const TolvaneConfig::PlotDefine& row);
    // The end of a main dialogue (also of one that cannot be shown).
    void EndMainTalk();
    // The end of a building dialogue (also of one that cannot be shown).
    void EndBuildingTalk();
    void CloseWindow();
    bool saving_ = false;
    std::unique_ptr<UIPlotInfoModel> infoModel_;
    engine::AssetRequestPtr rewardRequest_;
};

}  // namespace Game
