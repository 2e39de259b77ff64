#pragma once
// The way every feature reads and changes supervisors: lookups, pieces with the unlock they may
// bring, the level-up, the unlock and level-up reward pop-ups, clearing work places, and the
// events that tell the buildings, enterprises and windows.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "config/records_shared.h"
#include "config/records_supervisors.h"
#include "framework/base_controller.h"
#include "supervisors/supervisor.h"
#include "supervisors/ui_supervisor_model.h"

namespace Game {

class SupervisorController : public Framework::BaseController<SupervisorController> {
public:
    std::unique_ptr<UISupervisorModel> supervisorModel;
    int MaxLevel = 0;
    std::vector<TolvaneConfig::RewardItem> rewardItemLst;
    // The open roster's reset to its first page with fresh cards; empty while it does not exist.
    std::function<void()> refreshSupervisorView;
    void RefreshSupervisorView() {
        if (refreshSupervisorView) refreshSupervisorView();
    }

    // The start-up step: the model and the roster, then the product buildings' output with the
    // supervisors working there.
    void Init();
    void GetMaxLevel();

    Supervisor* GetSupervisor(int id);
    std::vector<Supervisor*> GetAllSupervisors();
    std::vector<Supervisor*> GetAllAvailableSupervisors();
    std::vector<Supervisor*> GetAllUnlockedSupervisors();
    bool IsThereAnIdleSupervisor();
    bool IsThereAnIdleSupervisorAtEnterprise();
    bool IsSupervisorMaxLevel(int spvsrID);
    bool CanThisSpvsrUpgrade(const Supervisor& spvsr) const;
    int GetNextLevelUpgradeCostByIDAndLevel(int id, int level) const;
    int GetDiamondCostByIDAndLevel(int id, int level) const;
    int GetPieceCountDownTimeByIDAndLevel(int id, int level) const;
    const TolvaneConfig::SupervisorDefine* GetSpvsrCfgByIDAndLevel(int id) const;
    const TolvaneConfig::SupervisorLevelDefine* GetSpvsrLvlCfgByIDAndLevel(int id, int level) const;
    int GetSupervisorIDByPieceID(int pieceID) const;
    int GetSkinIDBySpvsrIDAndSkinType(int spvsrID, TolvaneConfig::skinType type) const;
    int GetPieceCostByIDAndSkinName(int id, const std::string& skinName) const;
    int GetHiddenMissionSpvsrID() const;
    Supervisor* GetHiddenMissionSpvsr();
    std::string GetHiddenSpvsrDotPath() const;

    // Pieces; enough of them unlock a supervisor not yet owned (never a level-up).
    void AddPieceToSupervisor(int id, int count);
    void AddPieceToSupervisorByPieceID(int pieceID, int count);
    // One level up, paid with the next level's pieces (the caller offers it only when affordable).
    void LevelUp(int id, const std::function<void()>& callBack = nullptr);
    void UpgradeSupervisor(Supervisor& spvsr);
    void UpdateHasSpvsrUpgrade(Supervisor& supervisor);
    // Queues the unlock (level 1) or level-up pop-up of the supervisor's current level.
    void GetRewards(int spvsrID);

    void RemoveSupervisorFromProductBuilding(int id);
    void RemoveSupFromEnterPrise(int id);
    // The supervisor working in that enterprise, -1 when none.
    int GetEnterpriseSupervisorID(int entId) const;

    // Skins.
    void UnlockSKin(int spvsrID, int skinID);
    int GetSpvsrIDBySkinID(int skinID) const;

    // The localised toast of a key.
    static void Toast(std::string_view key);

private:
    friend class Framework::Singleton<SupervisorController>;
    SupervisorController() = default;
    ~SupervisorController();

    std::vector<TolvaneConfig::RewardItem> _upgradeRewardItems;
};

}  // namespace Game
