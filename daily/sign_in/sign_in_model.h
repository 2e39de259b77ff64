#pragma once
// The seven-day sign-in's saved state ("SignInData"): the sheet being signed (the SignInConfig rows
// sharing an id), the next day to claim on it, whether the player is still in the first week and
// the local moment of the last claim. A claim is due whenever today's local date differs from it.
#include <map>
#include <vector>

#include "config/records_daily.h"
#include "engine/json/json_members.h"
#include "framework/date_time_converter.h"
#include "framework/local_clock.h"

namespace Game {

struct IsSignIn {
    bool isFirstSignIn = true;
    JSON_MEMBERS(IsSignIn, isFirstSignIn)
};

class UISignInModel {
public:
    using Rows = std::vector<TolvaneConfig::SignInConfigDefine>;

    // 1 to 7; 8 only when a sheet ended with no later sheet.
    int SignInProgress = 1;
    IsSignIn isSignIn;
    Framework::LocalTime LastSignInDay = FirstRunDay();
    int SignInID = 0;
    Rows SignInConfig;  // the current sheet's rows (not saved)

    static Framework::LocalTime FirstRunDay() { return Framework::LocalClock::Make(1970, 1, 1); }

    // A claim is due today: the last claim was on another local date.
    bool IsSignInToday() const;
    // The rows of the current sheet, or none (and an error line) when the table has no such sheet.
    void RefreshSignInConfig(const std::map<int, Rows>& sheets);
    // The rewards of the row whose day is the progress; empty when the sheet has no such row.
    std::vector<TolvaneConfig::RewardItem> GetTodayRewardList() const;
    // A granted claim: the day is stamped and the progress moves on, to the next sheet after the
    // seventh day (a sheet above 100 starts again). `sheetIds` ascending.
    void SignInSuccess(const std::vector<int>& sheetIds);
    // A claim without a reply from the server: the day counts as signed, nothing moves on.
    void ResetSignInTime();
    // The debug panel's next day: today's cell can be claimed again.
    void Debug_GotoNextDay() { LastSignInDay = FirstRunDay(); }

    JSON_MEMBERS(UISignInModel, SignInProgress, isSignIn, LastSignInDay, SignInID)
    JSON_CONVERT(LastSignInDay, Framework::DateTimeConverter)
};

}  // namespace Game
