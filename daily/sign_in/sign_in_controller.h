#pragma once
// The seven-day sign-in: once per local calendar day the player taps the day's cell and, after the
// server's once-per-day counter 1 has granted the spend with a valid token, receives that day's
// rewards. The sheets run 0, then each next higher id; a sheet above 100 repeats for ever.
//
// A cell locks on its tap: one spend at a time, and a refused or failed spend grants nothing. The
// claim is recorded (and saved) the moment the spend is granted, before the reward pop-up, so a
// run that ends with the pop-up open never claims the same day twice.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "daily/sign_in/sign_in_model.h"
#include "engine/core/object.h"
#include "framework/base_controller.h"
#include "framework/game_mgr_listeners.h"

namespace Game {

class UISignInView;

class UISignInController : public Framework::BaseController<UISignInController>, public Framework::IDataSave {
public:
    ~UISignInController() override;
    void Init();

    void LoadData() override;
    void SaveData() override;
    void LoadConfig();
    // Badge on exactly while a claim is due today.
    void CheckDot();

    // Redraws the window, when it is there: titles, cells and which one can be claimed.
    void ShowSignInViewRefresh();
    // The tap on the day's cell: spends counter 1 and closes the window.
    void ClickAction();
    void GetTimeRecordRespond(const std::optional<std::string>& webRequestData);
    // The debug panel's "next day"; false (nothing done) while the window was never opened.
    bool Debug_GotoNextDay();

    UISignInView* view() const { return uISignInView.Get(); }
    bool Claiming() const { return claiming_; }

    UISignInModel model;
    engine::Handle<UISignInView> uISignInView;
    std::vector<TolvaneConfig::SignInConfigDefine> _cfg;
    std::vector<int> SignInIDList;
    std::map<int, UISignInModel::Rows> SignInDic;
    std::string _fullPath;

private:
    void GetRewards();
    void PointAtSupervisors();
    bool claiming_ = false;
    bool registered_ = false;
};

}  // namespace Game
