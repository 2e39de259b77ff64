#pragma once
// The story's progress: the current main plot, the main plots still to come and the building
// dialogues, rebuilt from the Plot table at every start; only the saved document ("PlotsData")
// carries progress across runs.
//
// Plot ids: 1 to 1000 and exactly 50000 are main plots, taken in table order; 1001 to 49999 are
// building dialogues, keyed by the id a building row carries; other ids are not the story's.
#include <deque>
#include <map>
#include <vector>

#include "config/records_competitions.h"
#include "engine/json/json_members.h"
#include "framework/base_model.h"

namespace Game {

// The saved document.
struct PlotsData {
    std::vector<int> savedIDList;  // main plots whose dialogue has ended, in that order
    int CurrentPlotId = 0;         // -1: the story is over; 0 or below: not started yet
    int CacheCurrentPlotID = 0;    // the main plot whose dialogue ended last
    int CacheBuildingPlotID = 0;   // the building dialogue in progress

    JSON_MEMBERS(PlotsData, savedIDList, CurrentPlotId, CacheCurrentPlotID, CacheBuildingPlotID)
};

class UITalkPlotsModel : public Framework::BaseModel {
public:
    static constexpr int FistEnterGame = 1;
    static constexpr int BuildingTriggerCountRange_Min = 1000;
    static constexpr int BuildingTriggerCountRange_Max = 50000;

    static bool IsMainPlot(int id) {
        return (id > 0 && id <= BuildingTriggerCountRange_Min) || id == BuildingTriggerCountRange_Max;
    }
    static bool IsBuildingPlot(int id) {
        return id > BuildingTriggerCountRange_Min && id < BuildingTriggerCountRange_Max;
    }

    PlotsData data;

    // Not saved.
    std::deque<int> plotIDQueue;
    std::map<int, const TolvaneConfig::PlotDefine*> BuildingTriggerDic;
    const TolvaneConfig::PlotDefine* currentPlotCfg = nullptr;
    const TolvaneConfig::PlotDefine* BuildingCurrentPlotCfg = nullptr;
    int TalkIndex = 0;

    void SetModelToControl() override {}

    int CurrentPlotId() const { return data.CurrentPlotId; }

    // The queue of main plots after the current one and the building dialogues (the first row of
    // an id wins), over the rows in table order.
    void DeSerializationConfig(const std::vector<TolvaneConfig::PlotDefine>& rows);
    // The current plot's row (none when the table has no such row); with -1 nothing changes.
    void ModelInit(const std::vector<TolvaneConfig::PlotDefine>& rows);
    // The next queued plot becomes current; with an empty queue the story is over (-1).
    void ChangePlotCfgToNext(const std::vector<TolvaneConfig::PlotDefine>& rows);
    void CurrentPlotFinish(const std::vector<TolvaneConfig::PlotDefine>& rows) { ChangePlotCfgToNext(rows); }
    // The building dialogue of that id; false when there is none.
    bool BuildingPlotStart(int triggerID);
    void TalkIndexReset() { TalkIndex = 0; }
};

}  // namespace Game
