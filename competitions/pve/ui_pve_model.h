#pragma once
// The PVE map's progress: a fixed chain of points (the PVE table in file order), grouped into the
// chapters of the PVEType table. The saved document "PVE" holds the point to fight now, the point
// last won, the dispatched supervisor and whether the whole chain is won. A point is passed when
// its id is below the current one (or the chain is done), current when it is the current one,
// locked when above: point ids rise along the table.
#include <optional>
#include <string>
#include <vector>

#include "config/records_competitions.h"
#include "config/records_shared.h"
#include "engine/json/json_members.h"
#include "framework/base_model.h"
#include "framework/event_center.h"
#include "framework/game_mgr_listeners.h"
#include "supervisors/supervisor.h"

namespace Game {

struct PVEData {
    int BackPointID = 0;  // the point last won; 0 before the first win
    int BackOrder = 0;    // its Order
    int CurPointID = 0;   // the point to fight now; 0: the first row (resolved when the model starts)
    int spvsrID = -1;     // the supervisor dispatched to PVE; -1 none
    bool isDone = false;  // the last row has been won; CurPointID then stays on it

    JSON_MEMBERS(PVEData, BackPointID, BackOrder, CurPointID, spvsrID, isDone)
};

class UIPVEModel : public Framework::BaseModel, public Framework::IDataSave {
public:
    UIPVEModel();
    ~UIPVEModel() override;

    PVEData pveData;
    std::optional<Supervisor> supervisor;  // the dispatched supervisor's record
    float GDPAddition = 0;                 // the duel's GDP bonus, a fraction (0.2 = +20 %)

    void SetModelToControl() override {}
    void LoadData() override;
    void SaveData() override;

    // Row lookups over the table in file order.
    const TolvaneConfig::PVEDefine* GetConfig(int ID);
    const TolvaneConfig::PVEDefine* GetNextConfig(int ID) const;
    const std::vector<const TolvaneConfig::PVEDefine*>& GetConfigs();
    const TolvaneConfig::PVETypeDefine* GetPVETypeConfig(int typeID) const;
    const TolvaneConfig::PVETypeDefine* GetCurPVETypeConfig();
    const TolvaneConfig::PVEDefine* GetCurConfig();
    // The current row, its chapter and the red dot, from CurPointID.
    void UpdatePVEData();
    // A won point: the progress moves to the next row, or the chain is done.
    void UpdateCurPointID();
    // The dispatched supervisor's record and its level's PVE bonus.
    void UpdateDispatchData();
    void CheckDot();
    void LoadRedDotCfg();
    void AddDotPath();

    const std::vector<const TolvaneConfig::PVEDefine*>& CurConfigs() const { return curConfigs; }
    const std::string& DotPath() const { return dotPath; }
    // Passed, for the features that wait on a point.
    bool IsPointPassed(int pointID) const { return pveData.isDone || pointID < pveData.CurPointID; }

private:
    static const std::vector<TolvaneConfig::PVEDefine>& Rows();

    const TolvaneConfig::PVEDefine* define = nullptr;
    std::vector<const TolvaneConfig::PVEDefine*> curConfigs;
    const TolvaneConfig::RedDotDefine* pveDotCfg = nullptr;
    std::string dotPath;
    bool saving_ = false;
    Framework::ListenerScope listeners_;
};

}  // namespace Game
