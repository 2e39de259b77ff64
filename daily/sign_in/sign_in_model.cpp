/*
 * Decides whether a claim is due, finds its rewards by day number, and advances the saved day and
 * sheet once the claim is granted.
 */
#include "daily/sign_in/sign_in_model.h"

#include <algorithm>
#include <chrono>
#include <string>

#include "framework/my_log.h"

namespace Game {

bool UISignInModel::IsSignInToday() const {
    using std::chrono::days;
    // Both moments are cut down to their date, so 23:59 and 00:01 count as different days though
    // two minutes apart.
    return std::chrono::floor<days>(LastSignInDay) != std::chrono::floor<days>(Framework::LocalClock::Now());
}

void UISignInModel::RefreshSignInConfig(const std::map<int, Rows>& sheets) {
    auto it = sheets.find(SignInID);
    if (it == sheets.end()) {
        SignInConfig.clear();
        Framework::MyLog::LogError("SignIn配置表中不存在该ID  ID:" + std::to_string(SignInID));
        return;
    }
    SignInConfig = it->second;
}

std::vector<TolvaneConfig::RewardItem> UISignInModel::GetTodayRewardList() const {
    for (const auto& row : SignInConfig)
        if (row.day == SignInProgress) return row.rewardList;
    return {};
}

void UISignInModel::SignInSuccess(const std::vector<int>& sheetIds) {
    ++SignInProgress;
    LastSignInDay = Framework::LocalClock::Now();
    if (SignInProgress < 8) return;
    isSignIn.isFirstSignIn = false;
    if (SignInID > 100) {
        SignInProgress = 1;
        return;
    }
    // Finds the first id above the current one: with sheets 0, 1 and 101, finishing 0 leads to 1
    // and finishing 1 to 101, which then restarts itself.
    auto next = std::upper_bound(sheetIds.begin(), sheetIds.end(), SignInID);
    if (next == sheetIds.end()) {
        Framework::MyLog::LogWarning("签到模块索引警告 result:-1");
        return;
    }
    SignInProgress = 1;
    SignInID = *next;
}

void UISignInModel::ResetSignInTime() { LastSignInDay = Framework::LocalClock::Now(); }

}  // namespace Game
