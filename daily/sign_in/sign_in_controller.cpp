/*
 * Runs the daily claim from the tap to the reward pop-up and keeps the saved state, the badge and
 * the window in step with it. Init loads the saved model and groups the config rows into sheets.
 * ClickAction then asks the server for the day's spend, GetTimeRecordRespond sorts the answer into
 * no reply, refused or granted, and GetRewards pays out a granted one. claiming_ spans the time
 * between request and reply, and the window reads it to keep its cells locked.
 */
#include "daily/sign_in/sign_in_controller.h"

#include <algorithm>

#include "config/config_helper.h"
#include "daily/sign_in/ui_sign_in.h"
#include "engine/json/json.h"
#include "framework/data_store.h"
#include "framework/ds_identifier.h"
#include "framework/encrypt_tool.h"
#include "framework/my_log.h"
#include "framework/ui/ui_hooks.h"
#include "framework/ui/ui_manager.h"
#include "player/ads/ads_system.h"
#include "player/ads/sdk_tool.h"
#include "player/menu_controller.h"
#include "player/net/net_data.h"
#include "player/net/read_reply.h"
#include "player/net/time_record.h"
#include "player/reddot/red_dot_controller.h"
#include "player/rewards/pending_grants.h"
#include "player/rewards/show_rewards_forms.h"
#include "player/rewards/ui_show_rewards_view.h"
#include "player/tutorial/tutorial_controller.h"
#include "player/ui_top_info_view.h"

namespace Game {
namespace {

// The request and the decryption of its reply both use this value, so the two must stay the same.
constexpr int kCounter = static_cast<int>(TimeRecord::SigIn);

// The sign-in's reward pop-up: the day's rewards under the sign-in title, one button that takes them.
class UISignInShowRewards : public OneCloseButtonShowRewards {
public:
    using OneCloseButtonShowRewards::OneCloseButtonShowRewards;
    void Show() override {
        OneCloseButtonShowRewards::Show();
        if (View) View->titles.SetTitleText(title);
    }
    std::string title;
};

}  // namespace

UISignInController::~UISignInController() {
    if (registered_) RemoveSaveEvent();
}

void UISignInController::Init() {
    if (!registered_) AddSaveEvent();
    registered_ = true;
    claiming_ = false;
    // The order matters: LoadConfig picks the rows of the sheet named by the loaded model, and
    // CheckDot needs both that model and the badge path LoadConfig finds. Without a save the model
    // starts on sheet 0, day 1, with a claim due.
    LoadData();
    LoadConfig();
    if (!_fullPath.empty()) RedDotController::Instance().GetTreeNode(_fullPath);
    CheckDot();
}

void UISignInController::LoadData() {
    if (auto saved = Framework::DataStore::Read<UISignInModel>(Framework::DS_Identifier::SignInData))
        model = *saved;
    else
        model = UISignInModel{};
}

void UISignInController::SaveData() { Framework::DataStore::Write(Framework::DS_Identifier::SignInData, model); }

void UISignInController::LoadConfig() {
    if (const auto* dot = MenuController::Instance().GetDotCfgByModuleType(TolvaneConfig::ModuleType::SignIn))
        _fullPath = dot->path;
    _cfg.clear();
    if (const auto* tables = TolvaneConfig::ConfigHelper::tableConfig()) _cfg = tables->SignInConfig;
    Framework::MyLog::Log("SignIn LoadConfig");
    SignInIDList.clear();
    SignInDic.clear();
    for (const auto& row : _cfg) {
        // The id is tested before the line below inserts it, so each sheet is listed once: rows
        // with ids 0, 0, 101, 1 give 0, 101, 1, sorted afterwards to 0, 1, 101. SignInSuccess
        // searches that list by bisection and relies on the ascending order.
        if (!SignInDic.count(row.id)) SignInIDList.push_back(row.id);
        SignInDic[row.id].push_back(row);
    }
    std::sort(SignInIDList.begin(), SignInIDList.end());
    model.RefreshSignInConfig(SignInDic);
}

void UISignInController::CheckDot() {
    if (_fullPath.empty()) return;
    RedDotController::Instance().ChangeValue(_fullPath, model.IsSignInToday() ? 1 : 0);
}

void UISignInController::ShowSignInViewRefresh() {
    // The rows are picked again first because a claim may have moved the model to another sheet
    // since the last draw.
    model.RefreshSignInConfig(SignInDic);
    if (auto* w = view()) w->ShowSheet();
}

void UISignInController::ClickAction() {
    // Only the day's cell is clickable, and only once: a second tap before the reply spends nothing.
    if (claiming_ || !model.IsSignInToday()) return;
    // Set before the request goes out, so that even a reply delivered within the call finds the
    // flag up and clears it last.
    claiming_ = true;
    if (auto* w = view()) w->LockCells();
    Framework::EncryptTool::GetTimeRecordRequest(
        kCounter, [](const std::optional<std::string>& reply) { Instance().GetTimeRecordRespond(reply); });
    Framework::UIManager::Instance().CloseUIForms<UISignInView>();
}

void UISignInController::GetTimeRecordRespond(const std::optional<std::string>& webRequestData) {
    // Cleared first whatever the outcome, since the redraw after a refusal reads it and would
    // otherwise leave the day's cell locked.
    claiming_ = false;
    if (!webRequestData) {
        // No answer from the server: the day counts as signed, without a reward.
        model.ResetSignInTime();
        SaveData();
        CheckDot();
        return;
    }
    auto reply = ReadReply<TimeRecordRespond>(*webRequestData);
    if (!reply || reply->code != 1 || !Framework::EncryptTool::AesDecrypt(reply->data, kCounter)) {
        ShowSignInViewRefresh();  // refused: the cell can be tried again
        return;
    }
    GetRewards();
}

void UISignInController::GetRewards() {
    // Both the rewards and the first-week flag are copied before SignInSuccess, which moves the
    // progress to the next day and clears the flag once the seventh is claimed.
    const auto rewards = model.GetTodayRewardList();
    if (rewards.empty()) return;  // the sheet has no row for this day: nothing changes
    const bool firstWeek = model.isSignIn.isFirstSignIn;
    auto items = std::make_shared<UIShowRewardsDataBase::Items>(rewards);
    auto form = UIShowRewardsDataBase::New<UISignInShowRewards>(items);
    form->isOnlyCloseBtn = false;
    const auto* ads = AdsSystem::Entry().GetAdsConfigByAdsInfoType(TolvaneConfig::AdsInfoType::SignInAds);
    form->btnName = ads ? ads->BtnName0 : "领取";
    form->title = ads ? ads->Title : "签到奖励";
    // The day is spent: its reward is kept until the pop-up's button takes it.
    PendingGrants::Hold(*form, "SignIn", "", form->title);
    // The save and the redraw follow this call because it can change the day, the sheet and the
    // week.
    model.SignInSuccess(SignInIDList);
    SaveData();
    ShowSignInViewRefresh();
    CheckDot();
    SDKTool::OnCurrencyOutPutEvent("签到获得货币", "", "", 0);
    Framework::UIHooks::PlayShortSound("get_item_2");
    UIShowRewardsController::Instance().ShowForm(false);
    // The third day of the first week sends the player on to dress up a supervisor.
    if (firstWeek && model.SignInProgress == 4) PointAtSupervisors();
}

// Reached with the progress at 4, as claiming day 3 has already moved it on. Without a loaded top
// bar, its button or a tutorial controller, nothing happens.
void UISignInController::PointAtSupervisors() {
    auto* top = Framework::UIManager::Instance().FindLoaded<UITopInfoView>();
    if (top && top->spvsrBtn && TutorialController::HasInstance())
        TutorialController::Instance().OnStart(top->spvsrBtn, std::string("快去换装吧~"));
}

bool UISignInController::Debug_GotoNextDay() {
    if (!view()) return false;
    model.Debug_GotoNextDay();
    ShowSignInViewRefresh();
    CheckDot();
    return true;
}

}  // namespace Game
