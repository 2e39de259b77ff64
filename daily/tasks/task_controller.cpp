/*
 * Keeps the daily tasks' rows, progress and claimed rewards, and lets a server counter decide when
 * a new day starts. Two paths share the same steps: ask for the uses left, spend one if there is
 * any, check the answer, then advance the day. The start-up path falls back silently on the saved
 * day, while the page's path closes the loading window and opens the page or stops, in some cases
 * with a message. CreateItemData builds the displayed rows from the progress counters, and
 * UpdateTask changes both.
 */
#include "daily/tasks/task_controller.h"

#include <algorithm>

#include "config/config_helper.h"
#include "daily/tasks/task_report.h"
#include "daily/tasks/task_rune_view.h"
#include "daily/tasks/ui_task_view.h"
#include "engine/core/task.h"
#include "engine/json/json.h"
#include "framework/data_store.h"
#include "framework/ds_identifier.h"
#include "framework/encrypt_tool.h"
#include "framework/localization.h"
#include "framework/media/atlas_mgr.h"
#include "framework/message.h"
#include "framework/my_log.h"
#include "framework/ui/ui_manager.h"
#include "player/ads/sdk_tool.h"
#include "player/net/http_system.h"
#include "player/net/net_data.h"
#include "player/net/read_reply.h"
#include "player/net/server_port.h"
#include "player/net/time_record.h"
#include "player/ui_menu.h"

namespace Game {
namespace {

using TolvaneConfig::TaskConfigDefine;
using TolvaneConfig::TaskType;

template <class Reply>
std::optional<Reply> Envelope(const std::optional<std::string>& text) {
    return ReadReply<Reply>(text);
}

}  // namespace

UITaskController::~UITaskController() {
    if (registered_) RemoveSaveEvent();
}

void UITaskController::Init() {
    if (!registered_) AddSaveEvent();
    registered_ = true;
    // Reset before LoadData, which sends the start-up counter request and so raises it again. The
    // rows are built later, by the handler of the reply.
    asking_ = 0;
    LoadConfig();
    LoadData();
    model.SetDailyTaskRedPointState();
    model.SetChestTaskRedPointState();
}

void UITaskController::LoadConfig() {
    const auto* t = TolvaneConfig::ConfigHelper::tableConfig();
    ChestConfig = t ? t->GetGeneralByGeneral_Type(TolvaneConfig::GeneralType::TaskChest) : nullptr;
}

void UITaskController::LoadData() {
    if (auto saved = Framework::DataStore::Read<UITaskModel>(Framework::DS_Identifier::TaskData))
        model = std::move(*saved);
    else
        model = UITaskModel{};
    model.ItemData.clear();
    model.LoadDotPaths();
    TodayTaskConfig = GetDayTaskConfigDataByDay(model.CurrentDay);
    GetTaskRefreshAvailable();
}

void UITaskController::SaveData() { Framework::DataStore::Write(Framework::DS_Identifier::TaskData, model); }

std::vector<const TaskConfigDefine*> UITaskController::GetDayTaskConfigDataByDay(int day) const {
    // The pointers lead into the config table, so they are good only while that table stays
    // loaded.
    std::vector<const TaskConfigDefine*> rows;
    if (const auto* t = TolvaneConfig::ConfigHelper::tableConfig())
        for (const auto& row : t->TaskConfig)
            if (row.day == day) rows.push_back(&row);
    return rows;
}

const TaskConfigDefine* UITaskController::GetDayTaskConfigDataByTaskType(TaskType type) const {
    for (const auto* row : TodayTaskConfig)
        if (row->typeID == type) return row;
    return nullptr;
}

// ---- the counter ----

void UITaskController::AskUsesLeft(void (UITaskController::*then)(const std::optional<std::string>&)) {
    const std::string address =
        ServerPort::Address(TolvaneConfig::RequestType::TimeRecord) + "?index=" + std::to_string(kDailyTaskCounter);
    // asking_ counts requests in flight. The callback fetches the instance again instead of
    // holding this, so a reply after the controller is gone is dropped. The count falls before the
    // handler runs, because the handler may send the next request and raise it again.
    ++asking_;
    engine::Jobs::Start(HttpSystem::Instance().AsyncGet(address, [then](const std::optional<std::string>& reply) {
        if (!HasInstance()) return;
        auto& self = Instance();
        --self.asking_;
        (self.*then)(reply);
    }));
}

void UITaskController::SpendDay(void (UITaskController::*then)(const std::optional<std::string>&)) {
    ++asking_;
    Framework::EncryptTool::GetTimeRecordRequest(kDailyTaskCounter, [then](const std::optional<std::string>& reply) {
        if (!HasInstance()) return;
        auto& self = Instance();
        --self.asking_;
        (self.*then)(reply);
    });
}

void UITaskController::GetTaskRefreshAvailable() { AskUsesLeft(&UITaskController::GetTaskRefreshRespond); }

void UITaskController::GetTaskRefreshRespond(const std::optional<std::string>& text) {
    // Only code 1 with uses left goes on to spend: data 1 spends a day, data 0 keeps the saved
    // one.
    auto reply = Envelope<RecordNumRespond>(text);
    // Whatever went wrong, the saved day's rows are shown and go on counting.
    if (!reply || reply->code != 1 || reply->data <= 0) {
        CreateItemData();
        return;
    }
    SpendDay(&UITaskController::RequestRespond);
}

void UITaskController::RequestRespond(const std::optional<std::string>& text) {
    auto reply = Envelope<TimeRecordRespond>(text);
    // The checks run left to right, so data is read only from a present reply with code 1; it must
    // also decrypt for this counter before the day advances.
    if (reply && reply->code == 1 && Framework::EncryptTool::AesDecrypt(reply->data, kDailyTaskCounter)) {
        CheckTodayRefreshData();
        return;
    }
    // No new day without a valid spend: yesterday's rows stay.
    CreateItemData();
}

// Asks the same question as start-up, but the handlers on this path must call CloseLoading
// wherever they end, or the loading window would stay open.
void UITaskController::GetTaskRefreshAvailableFromView() {
    AskUsesLeft(&UITaskController::GetTaskRefreshRespondFromView);
}

void UITaskController::GetTaskRefreshRespondFromView(const std::optional<std::string>& text) {
    if (!text) {
        CloseLoading();
        Framework::Message::Push(Framework::Localization::Get("PleaseConnectInternet"));
        return;
    }
    auto reply = Envelope<RecordNumRespond>(text);
    if (!reply || reply->code != 1) {
        CloseLoading();
        return;
    }
    // No uses left is not an error here: the page opens with the current day's rows.
    if (reply->data <= 0) {
        if (model.ItemData.empty()) CreateItemData();  // the start-up answer has not come yet
        CloseLoading();
        OpenTaskWindow();
        return;
    }
    SpendDay(&UITaskController::RequestRespondFromView);
}

void UITaskController::RequestRespondFromView(const std::optional<std::string>& text) {
    if (!text) {
        Framework::Message::Push(Framework::Localization::Get("PleaseConnectInternet"));
        CloseLoading();
        return;
    }
    auto reply = Envelope<TimeRecordRespond>(text);
    if (!reply || reply->code != 1) {
        CloseLoading();
        return;
    }
    if (!Framework::EncryptTool::AesDecrypt(reply->data, kDailyTaskCounter)) {
        Framework::MyLog::LogError("每日任务有请求次数但是返回数据不匹配！");
        CloseLoading();
        Framework::Message::Push(Framework::Localization::Get("更新每日任务出错！"));
        return;
    }
    CheckTodayRefreshData();
    model.SetDailyTaskRedPointState();
    CloseLoading();
    OpenTaskWindow();
}

void UITaskController::CloseLoading() { Framework::UIManager::Instance().CloseUIForms<UILoadingView>(); }

void UITaskController::OpenTaskWindow() { Framework::UIManager::Instance().ShowUIForms<UITask_Rune>(); }

// ---- the task day ----

void UITaskController::CheckTodayRefreshData() {
    // The day rises up to repeatDay and then stays, so that day's rows come back on each new day:
    // if repeatDay were 7, day 6 would go to 7 and day 7 would stay 7.
    if (model.CurrentDay < repeatDay) ++model.CurrentDay;
    // Progress and claimed kinds are reset before CreateItemData, which reads both into the new
    // rows.
    LoadTodayTaskConfig();
    model.TodayGetTaskRewardList.clear();
    model.IsGetChest = false;
    CreateItemData();
    model.SetChestTaskRedPointState();
}

void UITaskController::LoadTodayTaskConfig() {
    TodayTaskConfig = GetDayTaskConfigDataByDay(model.CurrentDay);
    model.TodayTaskProgressDic.clear();
    for (const auto* row : TodayTaskConfig) {
        // Counters are kept per kind, so two rows of one kind would share one.
        model.TodayTaskProgressDic[UITaskModel::KindName(row->typeID)] = 0;
        Framework::MyLog::Log("解锁任务TaskID:" + UITaskModel::KindName(row->typeID));
    }
}

void UITaskController::CreateItemData() {
    TodayTaskConfig = GetDayTaskConfigDataByDay(model.CurrentDay);
    model.ItemData.clear();
    // The rows in table order, one per kind counted today.
    for (const auto* row : TodayTaskConfig) {
        // A row whose kind has no counter is left out until LoadTodayTaskConfig makes one.
        auto it = model.TodayTaskProgressDic.find(UITaskModel::KindName(row->typeID));
        if (it == model.TodayTaskProgressDic.end()) continue;
        const auto* sprite = Framework::AtlasMgr::Instance().LoadSpriteByAtlas(&row->icon);
        model.ItemData.push_back(std::make_shared<UITaskItemData>(
            row->typeID, sprite, row->desc, static_cast<float>(it->second), static_cast<float>(row->completeNumber),
            &row->rewardList, model.CheckIsGetReward(row->typeID), model.GetDailyTaskRedPointPath()));
    }
    // Rebuilt rows count once in the badge, however often they are built.
    model.SetDailyTaskRedPointState();
    // An open page shows the new rows at once.
    RefreshUITaskView();
}

void UITaskController::UpdateTask(TaskType type) {
    auto it = model.TodayTaskProgressDic.find(UITaskModel::KindName(type));
    if (it == model.TodayTaskProgressDic.end()) return;
    // The counter rises even while no rows exist yet; CreateItemData picks the value up later. It
    // is not capped here: with 3 needed, 3 still becomes 4.
    ++it->second;
    Framework::MyLog::Log(UITaskModel::KindName(type) + " 任务更新+1  任务进度:" + std::to_string(it->second));
    for (auto& row : model.ItemData)
        if (row->MyType == type) row->SetCurrentProgress(static_cast<float>(it->second));
}

void UITaskController::GetTaskItemRewards(UITaskItemData& data) {
    data.Flag = Framework::MyButtonFlag::NotClick_Done;
    data.SetIsSuccess(true);
    data.BeGetStatus = false;
    if (data.RewardList) SDKTool::OnCurrencyOutPutEvent("每日任务获得货币", "", *data.RewardList);
    // The kind is listed at most once, and CreateItemData asks the same check when it rebuilds the
    // rows.
    if (!model.CheckIsGetReward(data.MyType)) model.TodayGetTaskRewardList.push_back(data.MyType);
    if (auto* view = uiTaskView.Get()) view->SetChestProgress(model.TaskProgress());
}

// ---- the page ----

void UITaskController::SortMission() {
    // The second sort has the final say, and stable_sort keeps the first one's order within it:
    // claimable rows lead, then unfinished, then done. Done A, unfinished B and claimable C become
    // B, C, A and then C, B, A.
    auto& rows = model.ItemData;
    std::stable_sort(rows.begin(), rows.end(),
                     [](const auto& a, const auto& b) { return !a->IsSuccess() && b->IsSuccess(); });
    std::stable_sort(rows.begin(), rows.end(),
                     [](const auto& a, const auto& b) { return a->BeGetStatus && !b->BeGetStatus; });
}

void UITaskController::RefreshUITaskView() {
    auto* view = uiTaskView.Get();
    if (!view) return;
    view->SetChestProgress(model.TaskProgress());
    view->SetListCount(static_cast<int>(model.ItemData.size()));
}

std::shared_ptr<UITaskItemData> UITaskController::OnGetItemByIndex(int index) {
    // Both sizes are checked because CreateItemData can skip rows and ItemData is empty until it
    // has run; an index outside either gives null.
    if (index < 0 || index >= static_cast<int>(model.TodayTaskProgressDic.size()) ||
        index >= static_cast<int>(model.ItemData.size()))
        return nullptr;
    return model.ItemData[static_cast<std::size_t>(index)];
}

void ReportTask(int taskType) {
    // The range is tested before the cast, with PVECount as the highest accepted kind; a report
    // made before the controller exists is dropped.
    if (taskType < 0 || taskType > static_cast<int>(TaskType::PVECount)) return;
    if (UITaskController::HasInstance()) UITaskController::Instance().UpdateTask(static_cast<TaskType>(taskType));
}

}  // namespace Game
