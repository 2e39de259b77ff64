#pragma once
// The supervisors' model: the rows of the Supervisor, SupervisorLevel and SupervisorSkin tables
// with every lookup on them, the roster and its save, the countdowns between two piece ads (kept
// by the game clock as "SpvsrCountDownTime"), the day's piece-ad counts the game server reports,
// the hidden supervisor that beauty-contest championships earn, and the two red dots.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/records_shared.h"
#include "config/records_supervisors.h"
#include "framework/base_model.h"
#include "framework/event_center.h"
#include "framework/game_mgr_listeners.h"
#include "player/net/server_port.h"
#include "supervisors/supervisor.h"

namespace Framework {
class Timer;
}

namespace Game {

class SpvsrCountDownTime;

class UISupervisorModel : public Framework::BaseModel, public Framework::IDataSave {
public:
    // Piece ads a supervisor allows a day, and the mark of more than that used.
    static constexpr int SuperAdsNum = 10;
    static constexpr int SuperAdsEndMark = -1;

    UISupervisorModel();
    ~UISupervisorModel() override;

    SupervisorData SupervisorDatas;
    const TolvaneConfig::GeneralDefine* SpvsrUnlockDefine = nullptr;
    std::string superAddress;

    void SetModelToControl() override {}
    void Init();
    void LoadConfig();
    void LoadData() override;
    void SaveData() override;
    // The first-run roster from the tables.
    void InitSupervisors();
    // A supervisor of the tables as a new player has it: locked, no pieces, the first skin worn.
    Supervisor NewSupervisor(const TolvaneConfig::SupervisorDefine& row);

    // Piece-ad countdowns.
    void AddIntoSpvsrTimer(int id, int time);
    void StartSpvsrCountDownTimer();
    // Seconds left on a supervisor's countdown (-1: none runs).
    int GetTimerRemainingTimeByID(int id) const;

    // Server counts: the GET of all at start-up and its reply.
    void GetSuperNum();
    void UpdateSuperNums(const std::optional<std::string>& webRequestData);
    // What follows a watched piece ad and outlives the card that showed it: one piece, the
    // report to the server, the ads left from its reply and the countdown to the next, started
    // with the ad whatever the reply (the sign-in's ad of supervisor 102 has none). `done` hears whether the server
    // confirmed the ad.
    void PieceAdWatched(int id, std::function<void(bool confirmed)> done = nullptr, bool countDown = true);
    // The GET of one supervisor's count (the roster in browse mode); `done` hears whether it came.
    void GetSpvsrAdsLeft(int id, std::function<void(bool answered)> done = nullptr);

    // Red dots and the hidden supervisor.
    void AddDotPath();
    void SetSpvsrUpgradeDotState();
    void SetHiddenSpvsrDotState();
    void CheckDot();
    bool GetSpvsrUpgradeDotState() const;
    bool GetHiddenSpvsrDotState();
    const std::string& GetHiddenSpvsrDotPath() const { return _hiddenSpvsrDotFullPath; }
    const std::string& GetSpvsrUpgradeDotPath() const { return _spvsrLevelUpDotFullPath; }
    int GetHiddenMissionSpvsrID() const;

    // Lookups (the first match in table order).
    Supervisor* GetSupervisorByID(int id);
    const TolvaneConfig::SupervisorDefine* GetSpvsrCfgByID(int id) const;
    int GetPieceIDByID(int id) const;
    bool GetHiddenByID(int id) const;
    bool IsHiddenForMission(int id) const;
    std::vector<const TolvaneConfig::SupervisorLevelDefine*> GetAllTemplatesByID(int id) const;
    const TolvaneConfig::SupervisorLevelDefine* GetSpvsrLvlCfgByIDAndLevel(int id, int level) const;
    std::vector<int> GetLevelsByID(int id) const;
    std::vector<float> GetAdditionsByID(int id) const;
    std::vector<float> GetRisksByID(int id) const;
    std::vector<int> GetUpgradeCostByID(int id) const;
    std::optional<std::vector<int>> GetBehindLevelsCostsByIDAndLevel(int id, int level) const;
    int GetNextLevelUpgradeCostByIDAndLevel(int id, int level) const;
    int GetPieceMaxByIDAndLevel(int id, int level) const { return GetNextLevelUpgradeCostByIDAndLevel(id, level); }
    int GetDiamondCostByIDAndLevel(int id, int level) const;
    int GetPieceCountDownTimeByIDAndLevel(int id, int level) const;
    float GetAdditionByIDAndLevel(int id, int level) const;
    float GetEComRiskByIDAndLevel(int id, int level) const;
    float GetGdpAdditionByIDAndLevel(int id, int level) const;
    std::optional<std::vector<TolvaneConfig::RewardItem>> GetRewardListByIDAndLevel(int id, int level) const;
    std::vector<const TolvaneConfig::SupervisorSkinDefine*> GetSkinCfgBySpvsrID(int id) const;
    std::vector<int> GetSkinsIDBySpvsrID(int id) const;
    std::string GetSkinNameBySkinID(int skinID) const;
    std::optional<TolvaneConfig::skinType> GetSkinTypeBySkinID(int skinID) const;
    int GetSpvsrIDBySkinID(int skinID) const;
    int GetSkinIDBySpvsrIDAndSkinType(int spvsrID, TolvaneConfig::skinType type) const;
    int GetPieceCostByIDAndSkinName(int id, const std::string& skinName) const;

    // Skins of a record.
    void SetSkin(Supervisor& spvsr, int curSkinID);
    void UnlockSKin(Supervisor& spvsr, int id);
    void SetWearSkinState(Supervisor& spvsr, int skinID);

private:
    // The reply to a piece ad's post or a count's get: the ads left, then `done`.
    ServerPort::Reply AdsLeftReply(int id, std::function<void(bool)> done);

    void OnSpvsrTimerComplete(int id, const std::shared_ptr<std::weak_ptr<Framework::Timer>>& self);
    static SpvsrCountDownTime* CountDown();
    // The bonuses of the record's level row (all 0 without one).
    void CopyLevelBonuses(Supervisor& spvsr) const;
    // One column of a supervisor's level rows, in table order.
    template <class T>
    std::vector<T> LevelColumnByID(int id, T TolvaneConfig::SupervisorLevelDefine::*column) const {
        std::vector<T> v;
        for (const auto* row : GetAllTemplatesByID(id)) v.push_back(row->*column);
        return v;
    }

    const std::vector<TolvaneConfig::SupervisorDefine>* SpvsrCfgList = nullptr;
    const std::vector<TolvaneConfig::SupervisorLevelDefine>* SpvsrLvlCfgList = nullptr;
    const std::vector<TolvaneConfig::SupervisorSkinDefine>* SkinCfgs = nullptr;
    std::string _spvsrLevelUpDotFullPath, _hiddenSpvsrDotFullPath;
    Framework::ListenerScope listeners_;
    // Requests in flight answer into this model only while it lives.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace Game
