#pragma once
// The live stream's controller: owns the live model, saves the anchor, the guaranteed lives and a
// pending result, starts a live and pays its result exactly once.
#include <functional>
#include <memory>
#include <vector>

#include "commerce/live/live_model.h"
#include "engine/core/object.h"
#include "framework/base_controller.h"
#include "framework/game_mgr_listeners.h"

namespace Game {

class UILive;
class UILivePreparation;
class Supervisor;

class LiveController : public Framework::BaseController<LiveController>, public Framework::IDataSave {
public:
    std::unique_ptr<LiveModel> liveModel;
    engine::Handle<UILive> uiLive;
    engine::Handle<UILivePreparation> uiLivePreparation;

    ~LiveController() override;
    void Init();
    void LoadData() override;
    void SaveData() override;

    int GetDefaultSupervisor() const;
    Supervisor* GetSupervisor();
    void ChangeSupervisor(int supervisorId);
    void UpdateSupervisorIDToServer(int id);
    void ChangeRiskId(int riskId);
    const TolvaneConfig::RiskDefine* GetRiskTemplateById(int riskId) const;
    // An example success rate of the strategy, uniform in its range (both ends), for display only:
    // the live draws its own rate when it starts. 0 for an unknown strategy.
    float RandomRiskDegree(int riskId) const;
    // The live button: a pending result first, else the preparation window.
    void OpenPreparation();
    // False (with the "SelectRevenue" toast) when no strategy is chosen; nothing is spent then.
    // Asks the server to spend a live; `started` runs once it is granted and the live runs. False
    // when nothing was asked (no strategy, a result waiting, a start on its way).
    bool StartLive(std::function<void()> started = nullptr);
    bool Starting() const { return starting_; }
    // Pays the pending result once: gold (plus the loss after the recovery video), GDP and props
    // on success, and only then takes the sold goods out of the stock. False when nothing waits.
    bool Receive(bool recoveryVideoWatched);
    std::vector<TolvaneConfig::RewardItem> PendingRewards() const;
    void ResetData();

private:
    friend class Framework::Singleton<LiveController>;
    LiveController() = default;
    bool registered_ = false;
    bool starting_ = false;

public:
    // The player's stock (null before the player is loaded).
    static std::map<int, Specialty>* StockRecord();
};

}  // namespace Game
