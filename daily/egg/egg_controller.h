#pragma once
// The egg and the golden pig. Once the guide has unlocked the egg, the player may tap it once a
// day: the tap spends the server's once-per-day counter 5 and only a granted spend with a valid
// token grows the egg by one day. When its days are reached the next tap hatches the pig (no
// server call); from then on one tap a day spends counter 8 and a granted spend pays the pig's
// reward. Today's use is marked the moment of the tap, so a second tap before the reply, or after
// a refused spend, spends nothing; the day change opens it again.
#include <optional>
#include <string>

#include "daily/egg/egg_model.h"
#include "engine/core/object.h"
#include "framework/base_controller.h"
#include "framework/event_center.h"
#include "framework/game_mgr_listeners.h"

namespace Game {

class EggView;

class EggController : public Framework::BaseController<EggController>, public Framework::IDataSave {
public:
    ~EggController() override;
    // Loads the save and the first Egg row and asks the server whether today's use is left.
    void Init();

    void LoadData() override;
    void SaveData() override;

    // The guide's egg step: the egg shows on the map from now on.
    void ShowUnlockAni();
    // A tap on the egg widget: runs the action of the current state.
    void OnBtnClick();
    // The day change: today's tap or reward is open again (the counter is not asked again).
    void RefreshData();

    void GetEggRespond(const std::optional<std::string>& webRequestData);
    void GetTimeRecordRespond(const std::optional<std::string>& webRequestData);

    const EggData& data() const { return model.eggData; }
    bool Waiting() const { return waiting_; }
    // The start-up count of today's use has not answered yet.
    bool Asking() const { return asking_; }
    // The animation the widget plays now and the one it plays after a tap ("move", "gold", "idle").
    std::string animation;
    // The animation the state loops: the open tap's "move" or "gold", otherwise "idle".
    std::string StateAnimation() const;

    EggModel model;
    engine::Handle<EggView> view;  // the widget, once shown

private:
    void RequestUsesLeft();
    void ClickEgg();
    void OnGetRewardBtnBtnClick();
    void UpdateUI();
    // A tap's animation: played once by the widget, which then idles.
    void PlayOnce(const char* name);
    Framework::ListenerScope listeners_;
    bool waiting_ = false;
    bool asking_ = false;
    bool registered_ = false;
};

}  // namespace Game
