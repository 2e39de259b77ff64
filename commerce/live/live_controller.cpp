/*
 * Takes a live from the preparation window to its payout around one LiveModel, which it owns,
 * loads and saves. OpenPreparation prices the stock, StartLive asks for the spend and starts the
 * model once it is granted, the model later leaves a pending result, and Receive pays that result
 * and takes the sold goods out of the stock. Init comes first: liveModel is null until LoadData
 * creates it. A start is refused while a request is on its way or a result waits.
 */
#include "commerce/live/live_controller.h"

#include <nlohmann/json.hpp>

#include "commerce/ecom/ecom_controller.h"
#include "commerce/ecom/ui_ecom.h"
#include "commerce/live/ui_live_preparation.h"
#include "commerce/live/ui_live_result.h"
#include "config/records_daily.h"
#include "engine/core/task.h"
#include "framework/data_store.h"
#include "framework/localization.h"
#include "framework/message.h"
#include "framework/random_util.h"
#include "framework/system_control.h"
#include "framework/ui/ui_manager.h"
#include "player/net/http_system.h"
#include "player/net/server_port.h"
#include "player/player_system.h"
#include "player/progress_ports.h"
#include "player/stage_property_system.h"
#include "supervisors/charms/rune_reports.h"
#include "supervisors/supervisor_controller.h"

namespace Game {

LiveController::~LiveController() {
    if (registered_) RemoveSaveEvent();
}

// Points into the player's own dictionary, not a copy, so what callers change through it changes
// the player's stock.
std::map<int, Specialty>* LiveController::StockRecord() {
    auto* player = Framework::SystemControl::Get<PlayerSystem>();
    return player ? &player->Player().SpecialtyItemDic : nullptr;
}

// May run again: the save event is registered once, while the model is rebuilt from the save each
// time. Clearing starting_ lets a new start through if an earlier request was never answered.
void LiveController::Init() {
    if (!registered_) AddSaveEvent();
    registered_ = true;
    starting_ = false;
    LoadData();
}

void LiveController::LoadData() {
    if (liveModel) liveModel->CancelTimers();
    liveModel = std::make_unique<LiveModel>();
    if (auto saved = Framework::DataStore::Read<LiveSave>(LiveModel::kSaveKey)) {
        liveModel->FromSave(*saved, StockRecord());
        // A live cut short by the last quit is settled now: its result waits like any other.
        if (saved->hasRunning && liveModel->hasPending && !saved->hasPending) SaveData();
    } else {
        liveModel->supervisorId = GetDefaultSupervisor();
        liveModel->liveNumStorage = 0;
    }
}

void LiveController::SaveData() {
    if (liveModel) Framework::DataStore::Write(LiveModel::kSaveKey, liveModel->ToSave());
}

int LiveController::GetDefaultSupervisor() const {
    if (!SupervisorController::HasInstance()) return -1;
    auto list = SupervisorController::Instance().GetAllUnlockedSupervisors();
    return list.empty() ? -1 : list.front()->ID;
}

Supervisor* LiveController::GetSupervisor() {
    if (!liveModel || !SupervisorController::HasInstance()) return nullptr;
    return SupervisorController::Instance().GetSupervisor(liveModel->GetSupervisorId());
}

// The model is changed first, so the window's refresh finds the new anchor. The choice reaches the
// save with the next SaveData.
void LiveController::ChangeSupervisor(int supervisorId) {
    if (!liveModel) return;
    liveModel->supervisorId = supervisorId;
    if (auto* w = uiLivePreparation.Get()) w->ChangedSupervisor();
    UpdateSupervisorIDToServer(supervisorId);
}

void LiveController::UpdateSupervisorIDToServer(int id) {
    // The reply is not used: the local anchor stands whatever the server answers.
    engine::Jobs::Start(HttpSystem::Instance().Put(ServerPort::Address(TolvaneConfig::RequestType::UploadSupervisor),
                                                   nlohmann::json{{"avatar_id", id}}.dump(), true, nullptr));
}

void LiveController::ChangeRiskId(int riskId) {
    if (liveModel) liveModel->curRiskId = riskId;
}

const TolvaneConfig::RiskDefine* LiveController::GetRiskTemplateById(int riskId) const {
    return liveModel ? liveModel->GetRiskTemplateById(riskId) : nullptr;
}

float LiveController::RandomRiskDegree(int riskId) const {
    const auto* row = GetRiskTemplateById(riskId);
    return row ? Framework::RandomUtil::RandomFloat(row->RiskDegree.Min, row->RiskDegree.Max) : 0.f;
}

void LiveController::OpenPreparation() {
    auto& ui = Framework::UIManager::Instance();
    if (liveModel && liveModel->hasPending) {
        // A live that ended without being received is offered before anything else.
        const auto& p = liveModel->pending;
        ui.ShowUIForms<UILiveResult>((p.liveResult ? p.curGold : p.curLossGold).TokenCountText());
        return;
    }
    // The live sells at the warehouse's selling prices of now.
    auto& ecom = EComController::Instance();
    // The new prices are written into the stock itself, from which the model's StartLive takes its
    // snapshot and EndLive its sums.
    if (auto* stock = StockRecord(); stock && ecom.ecomModel)
        for (auto& [id, item] : *stock) item.Price = ecom.ecomModel->CaculatePrice(item);
    ui.ShowUIForms<UILivePreparation>();
}

bool LiveController::StartLive(std::function<void()> started) {
    if (!liveModel || starting_) return false;
    if (liveModel->curRiskId == -1 || liveModel->hasPending) {
        if (liveModel->curRiskId == -1) Framework::Message::Push(Framework::Localization::Get("SelectRevenue"));
        return false;
    }
    auto& ecom = EComController::Instance();
    if (!ecom.ecomModel) return false;
    // The live starts only once the server has granted its spend.
    starting_ = true;
    // The answer may arrive after the controller is gone or its model was reloaded, so the
    // callback captures no this and checks the instance, the model and the pending result again.
    ecom.ecomModel->SpendLive([started = std::move(started)](bool spent) {
        if (!HasInstance()) return;
        auto& self = Instance();
        self.starting_ = false;
        if (!spent || !self.liveModel || self.liveModel->hasPending) return;
        if (auto* panel = EComController::Instance().uieCom.Get()) panel->living = true;
        // This sets running and the price snapshot, which SaveData then writes; saving first would
        // record no live under way.
        self.liveModel->StartLive();
        // The spent live is saved as under way: a quit before its end settles it at the next start.
        self.SaveData();
        ProgressPorts::Current().ReportTask(static_cast<int>(TolvaneConfig::TaskType::LiveCommerceCount));
        if (started) started();
    });
    // True means the request went out, not that the live runs; after a refused spend `started` is
    // not called.
    return true;
}

std::vector<TolvaneConfig::RewardItem> LiveController::PendingRewards() const {
    std::vector<TolvaneConfig::RewardItem> list;
    if (!liveModel || !liveModel->hasPending) return list;
    const auto& p = liveModel->pending;
    // Ids and counts are parallel lists; the shorter one sets the length, so uneven lists are not
    // read past their end.
    for (std::size_t i = 0; i < p.propIds.size() && i < p.propNums.size(); ++i) {
        TolvaneConfig::RewardItem item;
        item.ItemID = p.propIds[i];
        item.ItemNumber = p.propNums[i];
        list.push_back(item);
    }
    return list;
}

bool LiveController::Receive(bool recoveryVideoWatched) {
    if (!liveModel || !liveModel->hasPending) return false;
    // The result is copied and cleared before anything is paid, so a second call finds nothing
    // waiting.
    LivePending p = liveModel->pending;
    liveModel->hasPending = false;
    liveModel->pending = {};
    if (auto* wallet = Framework::SystemControl::Get<StagePropertySystem>()) {
        // A failed live with 15 gold earned and 25 lost pays 40 after the video and 15 without it;
        // a successful one pays curGold either way.
        wallet->AddGold(recoveryVideoWatched && !p.liveResult ? p.curGold + p.curLossGold : p.curGold);
        if (p.liveResult) {
            wallet->AddGDP(p.curGdp);
            for (std::size_t i = 0; i < p.propIds.size() && i < p.propNums.size(); ++i)
                wallet->AddItem(p.propIds[i], p.propNums[i]);
        }
    }
    if (p.liveResult) ReportRune(kLiveRune, 1);
    // Only the goods this live sold leave the stock; anything bought since stays.
    if (auto* stock = StockRecord()) {
        for (const auto& [id, num] : p.sold) {
            auto it = stock->find(id);
            if (it == stock->end()) continue;
            // With 8 in stock and 5 sold, 3 remain; with 5 sold of 5 the entry goes.
            it->second.Num -= num;
            if (it->second.Num <= 0) stock->erase(it);
        }
    }
    auto& ecom = EComController::Instance();
    if (auto* panel = ecom.uieCom.Get()) panel->living = false;
    ecom.RefreshWhView();
    ResetData();
    // Saves the cleared result; without this a restart would load the paid one and offer it again.
    SaveData();
    return true;
}

void LiveController::ResetData() {
    if (liveModel) liveModel->curRiskId = -1;
}

}  // namespace Game
