#pragma once
// The combo of the contest: every cheer the contest accepts adds a strike; a pause longer than
// the strike interval breaks the combo. Reaching a gun level's strikes lights its gun; taking a
// gun spends the whole combo and, for the level's seconds, lets the player aim at the rivals
// on stage and fire, each shot taking popularity from the aimed rival for the player.
#include <memory>
#include <string>
#include <vector>

#include "config/records_competitions.h"
#include "engine/core/object.h"
#include "framework/base_controller.h"
#include "framework/event_center.h"
#include "framework/game_mgr_listeners.h"

namespace Framework {
class Timer;
}

namespace Game {

class Supervisor;
class UIComboView;

// The gun levels (ContestComboLevel rows in table order: level 0, 1, ...) and the strike interval
// (the first BeautyContest row's).
class UIComboModel {
public:
    UIComboModel();
    std::vector<TolvaneConfig::ContestComboLevelDefine> ComboCfgList;
    float strikeInterval = 0;
    float GetStrikeInterval() const { return strikeInterval; }
    int GetFireCountDownTime(int level) const;
    int GetGunPower(int level) const;
    std::string GetGunTemplate(int level) const;
};

class ComboController : public Framework::BaseController<ComboController>, public Framework::IOnUpdate {
public:
    engine::Handle<UIComboView> comboView;
    std::unique_ptr<UIComboModel> comboModel;
    int strike = 0;
    std::vector<int> strikeLevel;
    bool startCountDown = false;
    double comboTimer = 0;
    float strikeInterval = 0;
    int currentGunIndex = -1;
    int gunPower = 0;
    float fireCountDownTime = 0;
    std::shared_ptr<Framework::Timer> gunFireTimer;
    Supervisor* beauty = nullptr;
    bool Inited = false;

    ~ComboController() override;
    // Each match start: joins the frame loop; the first call also reads the levels.
    void Init();
    void AddStrike();
    void ResetStrike();
    void SetGunsBtnState();
    void RefreshUI(bool endGame);
    void StartGunFire(bool state, int level);
    void StartFireCountDown();
    void RefreshCountDownTime();
    void ShootBeauty(int currentBeautyIndex);
    void MyUpdate() override;
    void OnBeautyContestOver();

private:
    bool registered_ = false;
    Framework::ListenerScope listeners_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace Game
