/*
 * Sorts the plot rows into a queue of main plots and a map of building dialogues, then moves
 * through the story by taking ids from the queue's front. The current plots and the map hold
 * pointers into the caller's rows, so that vector must outlive them and must not reallocate.
 */
#include "competitions/story/ui_talk_plots_model.h"

#include <string>

#include "framework/my_log.h"

namespace Game {

using TolvaneConfig::PlotDefine;

void UITalkPlotsModel::DeSerializationConfig(const std::vector<PlotDefine>& rows) {
    plotIDQueue.clear();
    BuildingTriggerDic.clear();
    for (const PlotDefine& row : rows) {
        if (IsMainPlot(row.ID)) {
            // With CurrentPlotId 3, rows 1 to 5 queue only 4 and 5.
            if (row.ID > data.CurrentPlotId) plotIDQueue.push_back(row.ID);
        } else if (IsBuildingPlot(row.ID)) {
            BuildingTriggerDic.emplace(row.ID, &row);
        }
    }
}

void UITalkPlotsModel::ModelInit(const std::vector<PlotDefine>& rows) {
    if (data.CurrentPlotId == -1) return;
    currentPlotCfg = nullptr;
    for (const PlotDefine& row : rows)
        if (row.ID == data.CurrentPlotId) {
            currentPlotCfg = &row;
            break;
        }
}

void UITalkPlotsModel::ChangePlotCfgToNext(const std::vector<PlotDefine>& rows) {
    if (plotIDQueue.empty()) {
        data.CurrentPlotId = -1;
        currentPlotCfg = nullptr;
        return;
    }
    data.CurrentPlotId = plotIDQueue.front();
    plotIDQueue.pop_front();
    ModelInit(rows);
}

bool UITalkPlotsModel::BuildingPlotStart(int triggerID) {
    auto it = BuildingTriggerDic.find(triggerID);
    if (it == BuildingTriggerDic.end()) {
        Framework::MyLog::LogError("建筑触发对话未找到对应ID的配置项 trigger plotID:" + std::to_string(triggerID));
        // Leaving here keeps the previous building dialogue and its saved id untouched.
        return false;
    }
    data.CacheBuildingPlotID = triggerID;
    BuildingCurrentPlotCfg = it->second;
    return true;
}

}  // namespace Game
