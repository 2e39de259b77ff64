#pragma once
// The PVE map's rules and fight: the progress model, the dispatched supervisor, the win and loss
// forms, and the closing of a won point. Other features read the progress here: a feature that
// waits until point X is passed asks IsPointPassed(X) (or X < GetCurPointID()) and asks again on
// ChapterChanged, which the map broadcasts for every point it shows as passed.
#include <memory>

#include "competitions/pve/ui_pve_model.h"
#include "engine/core/object.h"
#include "framework/base_controller.h"
#include "player/ads/ads_switch_config.h"

namespace Game {

class UIPVEView;

class UIPVEController : public Framework::BaseController<UIPVEController> {
public:
    static constexpr int kPVEChargeRune = 6;        // the charm that counts the points won
    static constexpr int kPVETaskType = 9;          // the daily task of a PVE duel won
    static constexpr int kCommitteeTypeID = 20000;  // the committee's building type, the gate of later points

    std::unique_ptr<UIPVEModel> model;
    engine::Handle<UIPVEView> view;
    BannerAdIns bannerAd;

    void Init();

    int GetCurPointID() const { return model ? model->pveData.CurPointID : 0; }
    // Point X is passed: below the current point, or the whole chain is won (so the last point
    // counts as passed once it is won).
    bool IsPointPassed(int pointID) const { return model && model->IsPointPassed(pointID); }

    // The roster's answer in its PVE mode: that supervisor fights from now on.
    void OnSpvsrDispatch(int ID);

    void GetSuccessRewards();
    void GetFailureRewards();
    void NormalGetReward();
    void DoubleGetReward();
    void AdsBeginAction();
    // A won point's reward was taken: the task, the closing talk, the progress, the charm.
    void PVEEnd();
    void TalkEndCallBack();

private:
    friend class Framework::Singleton<UIPVEController>;
    UIPVEController() = default;
    // The row whose win form is shown (the progress moves only when its reward is taken).
    const TolvaneConfig::PVEDefine* wonRow_ = nullptr;
};

}  // namespace Game
