/*
 * Runs the story from saved progress to the end of each dialogue. Start-up loads the save and the
 * table, then picks the current plot and copies it into the info model. A dialogue opens the talk
 * window, and GoNext moves it on through the step method that _state selects, until the lines run
 * out or IsSkip is set. The end methods then close the window before they broadcast PlotTalkEnd.
 * Winning a plot's duel leads to GetRewardsLogic, which finishes that plot and starts the dialogue
 * of the next one.
 */
#include "competitions/story/plots_controller.h"

#include <string>

#include "competitions/story/ui_plot_info_view.h"
#include "competitions/story/ui_talk_plot_view.h"
#include "config/config_helper.h"
#include "engine/assets/asset_manager.h"
#include "engine/core/clock.h"
#include "framework/data_store.h"
#include "framework/ds_identifier.h"
#include "framework/event_center.h"
#include "framework/media/fx_manager.h"
#include "framework/my_log.h"
#include "framework/ui/ui_manager.h"
#include "player/service_hooks.h"
#include "player/top_info_controller.h"
#include "player/ui_top_info_view.h"

namespace Game {

using Framework::EventCenter;
using Framework::EventMsgType;
using TolvaneConfig::PlotDefine;

namespace {

// Same-sized lists are needed to pair each line with its speaker.
bool CountsMatch(const PlotDefine& row) {
    // Only topic and namesID are compared: 3 lines with 2 speaker ids fail, while a short names
    // list passes and is handled in ShowLine.
    if (row.topic.size() == row.namesID.size()) return true;
    Framework::MyLog::LogError(
        "PlotCfg Topic 和 Heads 数量不匹配 请检查~ Topics.Length:" + std::to_string(row.topic.size()) +
        " Heads.Length:" + std::to_string(row.namesID.size()) + " ID:" + std::to_string(row.ID));
    return false;
}

void TalkEnded() { EventCenter::Broadcast(EventMsgType::PlotTalkEnd); }

}  // namespace

// RemoveSaveEvent is called only when PlotsLogicInit has added the event, which saving_ records.
PlotsController::~PlotsController() {
    if (saving_) RemoveSaveEvent();
}

const std::vector<PlotDefine>& PlotsController::Rows() const {
    // The empty static list lets callers take a reference even when no table is loaded; returning
    // a local would leave that reference dangling.
    static const std::vector<PlotDefine> none;
    return PlotConfig ? *PlotConfig : none;
}

void PlotsController::PlotsLogicInit() {
    // The flag keeps a second start-up run from adding the save event twice.
    if (!saving_) {
        AddSaveEvent();
        saving_ = true;
    }
    // The order matters: LoadData makes both models, LoadConfig sets the rows that the next two
    // calls read, and PlotConditionReached needs the progress and the rows in place.
    LoadData();
    LoadConfig();
    DeSerializationConfig();
    ModelInit();
    PlotConditionReached();
}

void PlotsController::LoadData() {
    uITalkPlotsModel = std::make_unique<UITalkPlotsModel>();
    if (auto saved = Framework::DataStore::Read<PlotsData>(Framework::DS_Identifier::PlotsData))
        uITalkPlotsModel->data = *saved;
    else
        uITalkPlotsModel->data.CurrentPlotId = UITalkPlotsModel::FistEnterGame;
    // infoModel_ owns the object and SetModelToControl publishes it as the raw uiPlotInfoModel. A
    // reload must repeat both steps, or the raw pointer would be left on the deleted model.
    infoModel_ = std::make_unique<UIPlotInfoModel>();
    infoModel_->SetModelToControl();
}

void PlotsController::SaveData() {
    if (uITalkPlotsModel) Framework::DataStore::Write(Framework::DS_Identifier::PlotsData, uITalkPlotsModel->data);
}

void PlotsController::LoadConfig() {
    auto* tables = TolvaneConfig::ConfigHelper::tableConfig();
    PlotConfig = tables ? &tables->Plot : nullptr;
}

void PlotsController::DeSerializationConfig() {
    if (uITalkPlotsModel) uITalkPlotsModel->DeSerializationConfig(Rows());
}

// Brings the info model in line with the current row, so it has to run again after each change of
// plot. With no current row the info model keeps its former contents.
void PlotsController::ModelInit() {
    if (!uITalkPlotsModel) return;
    uITalkPlotsModel->ModelInit(Rows());
    if (const PlotDefine* row = uITalkPlotsModel->currentPlotCfg; row && uiPlotInfoModel)
        uiPlotInfoModel->Refresh(*row);
}

void PlotsController::PlotConditionReached() {
    if (!uITalkPlotsModel) return;
    const int id = uITalkPlotsModel->CurrentPlotId();
    // An id of -1 means the story is over and a positive id means a plot is under way; both stay
    // as they are. Any other value, such as 0, moves on to the next row.
    if (id == -1 || id > 0) return;
    uITalkPlotsModel->ChangePlotCfgToNext(Rows());
    ModelInit();
}

void PlotsController::GetRewardsLogic() {
    if (!uITalkPlotsModel) return;
    // The flight of the won rewards starts from the info window (the reward form grants them).
    if (auto* info = UIPlotInfoView.Get(); info && uITalkPlotsModel->currentPlotCfg) {
        // This must come before CurrentPlotFinish, since the effect shows the rewards of the plot
        // just won and currentPlotCfg may point at another row afterwards.
        const engine::Node* from = info->node()->parent() ? info->node()->parent() : info->node();
        if (auto* fx = Framework::FXManager::Instance())
            fx->ShowRewardEffect(uITalkPlotsModel->currentPlotCfg->rewardList, from->rect().WorldPosition());
    }
    uITalkPlotsModel->CurrentPlotFinish(Rows());
    ModelInit();
    StarPlotTalk();
}

void PlotsController::GenerateRewards(const std::string& path) {
    if (!uiPlotInfoModel) return;
    // This drops only the handles to the cells; the cell nodes themselves are destroyed when the
    // info window closes.
    uiPlotInfoModel->ClearRewards();
    auto* info = static_cast<Game::UIPlotInfoView*>(UIPlotInfoView.Get());
    if (!info || !info->rewardsParent) return;
    // The cell template is made once from its asset and kept, inactive, out of sight.
    if (!rewardObj.Get()) {
        // The path matters only while there is no template; later calls copy the kept one whatever
        // path they pass. If the load fails, rewardObj stays empty and the next call tries again.
        engine::Node* made = engine::AssetManager::Instantiate(path, nullptr, &rewardRequest_);
        if (!made) {
            Framework::MyLog::LogError("奖励格子模板加载失败 path:" + path);
            return;
        }
        made->SetActive(false);
        rewardObj = made;
    }
    const auto& rewards = uiPlotInfoModel->RewardList;
    for (std::size_t i = 0; i < rewards.size(); ++i) {
        const auto& reward = rewards[i];
        engine::Node* cell = engine::Node::Instantiate(*rewardObj.Get(), info->rewardsParent);
        // Side by side, centred under the title.
        const float step = cell->rect().sizeDelta.x + 10;
        // The offset is counted from the middle of the row. With cells 100 wide the step is 110,
        // so three rewards sit at -110, 0 and 110, and a single one at 0. The loop body runs only
        // for a non-empty list, so size() - 1 cannot wrap around.
        cell->rect().anchoredPosition = {(static_cast<float>(i) - (rewards.size() - 1) * 0.5f) * step, 0};
        cell->SetActive(true);
        auto* item = cell->GetComponent<UIItem>();
        if (!item) continue;
        item->Data = reward;
        uiPlotInfoModel->AddShowReward(item);
        item->ItemSetReward(reward);
    }
}

void PlotsController::StarPlotTalk() {
    if (!uITalkPlotsModel) return;
    auto& model = *uITalkPlotsModel;
    if (model.CurrentPlotId() == -1) {
        // The story is over: the top bar's plot tip goes.
        TopInfoController::Instance().UpdateTipsText(nullptr, false);
        TalkEnded();
        return;
    }
    if (auto* view = UITalkPlotView.Get()) view->Reset();
    const PlotDefine* row = model.currentPlotCfg;
    if (!row) {
        Framework::MyLog::LogError("UIPlotsModel CurrentPlotCfg is null");
        TalkEnded();
        return;
    }
    // A plot without lines, or whose lines and speakers do not pair, has no dialogue: it ends at
    // once, so the top bar still shows the new target and the reward pop-up goes on.
    if (row->topic.empty() || row->namesID.empty() || !CountsMatch(*row)) {
        // EndMainTalk also records the plot as talked and updates the tip, which a bare TalkEnded
        // would not do.
        EndMainTalk();
        return;
    }
    Framework::UIManager::Instance().ShowUIForms<Game::UITalkPlotView>();
    model.TalkIndexReset();
    _state = PlotType::Main;
    // The window stores itself in the handle when it is made, so an empty handle here means there
    // is nothing to show lines in or to click. Ending the talk keeps those waiting for PlotTalkEnd
    // from being stuck.
    if (!UITalkPlotView.Get()) {
        EndMainTalk();
        return;
    }
    GoNextTalkStep();
}

void PlotsController::GoNextTalkStep() {
    if (!uITalkPlotsModel) return;
    auto& model = *uITalkPlotsModel;
    if (auto* view = UITalkPlotView.Get()) view->ShowSkipButton();
    const PlotDefine* row = model.currentPlotCfg;
    // Shows one line or ends the dialogue. TalkIndex is only read here: a row of 3 lines shows
    // indexes 0 to 2 and ends once the index is 3. IsSkip ends it at any index.
    if (!row || model.TalkIndex >= static_cast<int>(row->topic.size()) || IsSkip) {
        EndMainTalk();
        return;
    }
    ShowLine(*row);
}

// Callers must have checked uITalkPlotsModel, which is used here without a test. IsSkip is cleared
// first so that the next dialogue does not end at its first step.
void PlotsController::EndMainTalk() {
    IsSkip = false;
    // CloseWindow clears IsTalking before the broadcast, so a listener of PlotTalkEnd that asks
    // already finds the dialogue over.
    CloseWindow();
    auto& model = *uITalkPlotsModel;
    model.data.savedIDList.push_back(model.CurrentPlotId());
    model.data.CacheCurrentPlotID = model.CurrentPlotId();
    TalkEnded();
    // The new plot's target is shown once the unlock effect has reached the tip.
    auto showTarget = [] {
        TopInfoController::Instance().UpdateTipsText(PlotsController::Instance().CurrentPlot(), true);
    };
    if (auto* bar = TopInfoController::Instance().UITopInfoView)
        bar->SetPlotsInfoUnlock(showTarget);
    else
        showTarget();
}

void PlotsController::BuildingStartPlotTalk(int triggerID) {
    if (!uITalkPlotsModel) return;
    auto& model = *uITalkPlotsModel;
    // A dialogue that cannot be shown still ends, so the building's reward is not held.
    if (!model.BuildingPlotStart(triggerID)) {
        TalkEnded();
        return;
    }
    // A true result from BuildingPlotStart must leave BuildingCurrentPlotCfg set, since it is
    // dereferenced here without a test.
    if (!CountsMatch(*model.BuildingCurrentPlotCfg)) {
        EndBuildingTalk();
        return;
    }
    Framework::UIManager::Instance().ShowUIForms<Game::UITalkPlotView>();
    model.TalkIndexReset();
    _state = PlotType::Building;
    if (!UITalkPlotView.Get()) {
        EndBuildingTalk();
        return;
    }
    BuildingGoNextTalkStep();
}

void PlotsController::BuildingGoNextTalkStep() {
    if (!uITalkPlotsModel) return;
    auto& model = *uITalkPlotsModel;
    if (auto* view = UITalkPlotView.Get()) view->ShowSkipButton();
    const PlotDefine* row = model.BuildingCurrentPlotCfg;
    if (!row || model.TalkIndex >= static_cast<int>(row->topic.size()) || IsSkip) {
        EndBuildingTalk();
        return;
    }
    ShowLine(*row);
}

// Unlike the main ending, this leaves savedIDList and the top bar's target alone and only clears
// the cached building plot. The caller must have checked the model.
void PlotsController::EndBuildingTalk() {
    IsSkip = false;
    CloseWindow();
    uITalkPlotsModel->data.CacheBuildingPlotID = 0;
    TalkEnded();
}

void PlotsController::ShowLine(const PlotDefine& row) {
    auto* view = UITalkPlotView.Get();
    const int i = uITalkPlotsModel->TalkIndex;
    if (!view || i < 0 || i >= static_cast<int>(row.topic.size())) return;
    // A missing name becomes an empty text and a missing speaker id becomes 0, so a short list
    // does not lose the line itself.
    const std::string name = i < static_cast<int>(row.names.size()) ? row.names[i] : std::string();
    const int speaker = i < static_cast<int>(row.namesID.size()) ? row.namesID[i] : 0;
    view->TalkLogic(row.topic[i].Int_Key, name, row.topic[i].String_Value, speaker);
}

void PlotsController::GoNext() {
    auto* view = UITalkPlotView.Get();
    if (!view) return;
    // A click at or before nextClickTime is dropped, which keeps fast tapping from running through
    // several lines. Only an accepted click calls ResetTime.
    if (engine::Time::GameTime() <= view->nextClickTime) return;
    view->ResetTime();
    if (_state == PlotType::Main)
        GoNextTalkStep();
    else
        BuildingGoNextTalkStep();
}

void PlotsController::CloseWindow() {
    if (auto* view = UITalkPlotView.Get()) view->CloseWindow();
    IsTalking = false;
}

}  // namespace Game
