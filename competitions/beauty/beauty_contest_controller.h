#pragma once
// The beauty contest from start-up to reward: the attempts the game server still allows today
// (counter 2, and counter 6 for an extra attempt by ad), the join that spends one, the ready
// phase, the contest clock, the bars and the rivals moving on a fixed 30 Hz step of game time
// (so a run replays exactly with the seeded random source), the player's and the rivals'
// actions, the cheering bubbles, the end (time up or the player's bar full), the rank, the
// result window and the championships that earn the hidden supervisor.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "competitions/beauty/ui_beauty_contest_model.h"
#include "config/records_shared.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/task.h"
#include "framework/base_controller.h"
#include "framework/event_center.h"
#include "framework/game_mgr_listeners.h"

namespace Framework {
class Timer;
}

namespace Game {

class BeautyAI;
class UIBeautyContestView;
class UIBeautyParticipateView;
class UIBeautyResultView;

class BeautyContestController : public Framework::BaseController<BeautyContestController>, public Framework::IOnUpdate {
public:
    // The contest step: bars, rivals and the end test run this often, whatever the frame rate.
    static constexpr double kStep = 1.0 / 30.0;
    static constexpr float kReadyTime = 1.3f;
    static constexpr float kAdsCoolDown = 60.0f;
    static constexpr float kNextDayRetry = 200.0f;

    int GameBeautyID = -1;
    std::unique_ptr<UIBeautyContestModel> beautyModel;
    engine::Handle<UIBeautyContestView> beautyView;
    engine::Handle<UIBeautyResultView> resultView;
    engine::Handle<UIBeautyParticipateView> participateView;
    std::shared_ptr<Framework::Timer> _countDown;
    int _timeUpdate = 0;
    bool _playNeedUpdate = false;
    bool _aiNeedUpdate = false;
    int _speed = 100;
    bool isGameStart = false;
    // A contest is under way (getting ready or running), whether its window shows or was left.
    bool ContestUnderWay() const { return isGameStart || !ready_.IsDone(); }
    bool IsLeaving = false;
    bool IsPausing = false;
    float supportInterval = 0.1f;
    float ShootBeautyInterval = 0.1f;
    float _nextSupportTime = -1;
    float _nextShootBeautyTime = -1;
    int _adsCount = 0;
    std::shared_ptr<Framework::Timer> _adsTimer;
    int CurStage = -1;
    std::string _content;
    bool _alreadyInCall = false;
    const TolvaneConfig::GeneralDefine* spvsrUnlockCfg = nullptr;
    // The analytics event of the last collected result (69, 70 or 71 by stage).
    int lastRewardEvent = 0;

    ~BeautyContestController() override;
    void Init();

    // Attempts.
    void GetContestTimeLeftRequest();
    void GetAdsTimeLeftRequest();
    void NextDayGetBeautyNumRequest();
    // The join: spends counter 2; the entry window starts the contest on a granted spend.
    void JoinRequest();
    // The extra attempt: spends counter 6; on a granted spend the entry window shows its video.
    void AdsAttemptRequest();
    void SetAdsCountDownTime();
    void OnCountDownComplete();
    void RefreshTime();

    // The contest.
    void SetStage(int stage) { CurStage = stage; }
    void BeginContest();
    void ResetAdsCount();
    void SetReadyGoState(bool state);
    void SetAIWeights();
    void GetAISpineAnim();
    void StartCountDownTime();
    void RefreshView();
    void MyUpdate() override;
    void ContestStep();
    void UpdateAISlider();
    void SetGamePause(bool state);
    void LeaveBeautyContest();
    void EndBeautyContest();
    int GetRank();
    void RemoveBeautyListeners();
    void RecordChampionTime();

    // Actions; a rival's carry isAI and the rival.
    void Support(bool isAI, Supervisor* spvsr);
    void AdsReward(bool isAI, Supervisor* spvsr);
    void AddPresentPop(int popValue, bool isAI, Supervisor* spvsr);
    void ShootBeauty(Supervisor* beauty, int power, int beautyIndex);

    // Lines and bubbles.
    std::string GetNormalLine() const;
    std::string GetSupportLine() const;
    std::string GetAdsLine() const;
    std::string GetGiftLine() const;
    void DoCallDialague();
    void DoAdsDialague();
    void DoGiftDialague();
    void SetStateBack();

    int GetAIPopularityMax() const { return beautyModel ? beautyModel->GetAIPopularityMax() : 0; }
    int GetAdsAddition() const { return beautyModel ? beautyModel->adsAddition : 0; }
    int GetContestTime(int stage) const { return beautyModel ? beautyModel->GetContestTime(stage) : 0; }
    void InitPresent();
    void ShowHand(bool isShow, engine::Vec2 position);

    // The entry window's list and result window.
    void RefreshParticipate();
    void SetResultDisplay();
    void RefreshRewardList();
    void GetRewards();

    // The rival slots of the match window (empty before it exists).
    std::vector<BeautyAI*> Slots() const;
    // The rivals' per-step listeners.
    void AddContestListener(BeautyAI* ai);
    void RemoveContestListener(BeautyAI* ai);
    bool IsContestListener(const BeautyAI* ai) const;

private:
    engine::Task DelayStart();
    void OnContestTimeLeft(const std::optional<std::string>& reply);
    void OnAdsTimeLeft(const std::optional<std::string>& reply);
    void OnNewDayContestTimeLeft(const std::optional<std::string>& reply);
    void OnNewDayAdsTimeLeft(const std::optional<std::string>& reply);
    void OnJoinRespond(const std::optional<std::string>& reply);
    void OnAdsAttemptRespond(const std::optional<std::string>& reply);
    UIBeautyContestView* View() const;
    UIBeautyParticipateView* Participate() const;

    std::vector<engine::Handle<BeautyAI>> contestListeners_;
    double stepTime_ = 0;
    bool registered_ = false;
    engine::TaskRef ready_;
    Framework::ListenerScope listeners_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace Game
