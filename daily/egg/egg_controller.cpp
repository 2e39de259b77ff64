/*
 * Carries the egg's daily tap from the saved state to the server and back to the widget. A tap
 * gets its action from the model; a claim is marked and saved before its request goes out, and the
 * reply handlers grow the egg or show the reward once the grant is confirmed. The shared state is
 * model.eggData, from which UpdateUI derives the looping animation and refreshes the widget if
 * there is one. Request callbacks look the controller up again, since it may be gone when a reply
 * arrives.
 */
#include "daily/egg/egg_controller.h"

#include <memory>

#include "config/config_helper.h"
#include "daily/egg/egg_view.h"
#include "engine/core/task.h"
#include "engine/json/json.h"
#include "framework/data_store.h"
#include "framework/ds_identifier.h"
#include "framework/encrypt_tool.h"
#include "framework/ui/ui_hooks.h"
#include "framework/ui/ui_manager.h"
#include "player/ads/sdk_tool.h"
#include "player/net/http_system.h"
#include "player/net/net_data.h"
#include "player/net/read_reply.h"
#include "player/net/server_port.h"
#include "player/net/time_record.h"
#include "player/rewards/pending_grants.h"
#include "player/rewards/show_rewards_forms.h"
#include "player/rewards/ui_show_rewards_view.h"

namespace Game {
namespace {

// These indexes name the counter in the request and are also passed to the token's decryption, so
// request and check must use the same one.
constexpr int kEgg = static_cast<int>(TimeRecord::Egg);
constexpr int kPig = static_cast<int>(TimeRecord::GoldenPig);

// The pig's reward pop-up: one close button, and closing it takes the items.
class EggShowRewards : public OneCloseButtonShowRewards {
public:
    explicit EggShowRewards(std::shared_ptr<Items> items) : OneCloseButtonShowRewards(std::move(items)) {
        isAddItem = true;
    }
};

// True when a reply came, could be read, has code 1 and its token decrypts for this index. The
// tests run in that order, so a missing or unreadable reply is never dereferenced.
bool Granted(const std::optional<std::string>& reply, int index) {
    if (!reply) return false;
    auto r = ReadReply<TimeRecordRespond>(*reply);
    return r && r->code == 1 && Framework::EncryptTool::AesDecrypt(r->data, index);
}

}  // namespace

EggController::~EggController() {
    if (registered_) RemoveSaveEvent();
}

void EggController::Init() {
    // Init may run again: the save event is added once, while the listeners are cleared and added
    // anew so that a day change calls RefreshData once.
    if (!registered_) AddSaveEvent();
    registered_ = true;
    waiting_ = false;
    LoadData();
    const auto* tables = TolvaneConfig::ConfigHelper::tableConfig();
    // The model gets a pointer into the table, not a copy, or null when there are no tables or no
    // Egg row.
    model.SetDefine(tables && !tables->Egg.empty() ? &tables->Egg.front() : nullptr);
    listeners_.Clear();
    listeners_.Add(Framework::EventMsgType::NextDayNotify, Framework::CallBack<>(this, &EggController::RefreshData));
    RequestUsesLeft();
    UpdateUI();
    // The widget shows once the guide has unlocked the egg.
    if (model.eggData.isUnlock) Framework::UIManager::Instance().ShowUIForms<EggView>();
}

void EggController::LoadData() {
    if (auto saved = Framework::DataStore::Read<EggData>(Framework::DS_Identifier::Egg))
        model.eggData = *saved;
    else
        model.eggData = EggData{};
}

void EggController::SaveData() { Framework::DataStore::Write(Framework::DS_Identifier::Egg, model.eggData); }

void EggController::RequestUsesLeft() {
    // The counter is chosen now and captured by value, because the egg may hatch before the reply
    // comes.
    const int index = model.eggData.ishatch ? kPig : kEgg;
    const std::string address =
        ServerPort::Address(TolvaneConfig::RequestType::TimeRecord) + "?index=" + std::to_string(index);
    asking_ = true;
    engine::Jobs::Start(HttpSystem::Instance().AsyncGet(address, [index](const std::optional<std::string>& reply) {
        if (!HasInstance()) return;
        auto& self = Instance();
        // Cleared before the reply is judged, so a failed request also ends the asking state and
        // leaves the saved mark as it was.
        self.asking_ = false;
        if (!reply) return;
        auto r = ReadReply<RecordNumRespond>(*reply);
        // A reply about the other counter (the pig hatched meanwhile) changes nothing.
        if (!r || r->code != 1 || (self.model.eggData.ishatch ? kPig : kEgg) != index) return;
        self.model.SetTodayGet(r->data);
        self.UpdateUI();
    }));
}

void EggController::ShowUnlockAni() {
    model.eggData.isUnlock = true;
    SaveData();
    UpdateUI();
    Framework::UIManager::Instance().ShowUIForms<EggView>();
}

void EggController::RefreshData() {
    model.eggData.isTodayGet = false;
    UpdateUI();
}

void EggController::UpdateUI() {
    auto& d = model.eggData;
    // Reaching the days opens the hatch tap at once, whatever today's use was.
    if (model.CanHatch()) d.isTodayGet = false;
    // Has to follow the change above, since the animation depends on the mark.
    animation = StateAnimation();
    if (auto* w = view.Get()) w->UpdateUI();
}

std::string EggController::StateAnimation() const {
    const auto& d = model.eggData;
    if (d.ishatch) return d.isTodayGet ? "idle" : "gold";
    // An egg ready to hatch idles although its tap is open; "move" is for an egg still growing
    // with today's tap unused.
    return model.CanHatch() || d.isTodayGet ? "idle" : "move";
}

void EggController::PlayOnce(const char* name) {
    // Recorded even without a widget. Callers run UpdateUI first, as it would overwrite this name
    // with the looping one.
    animation = name;
    if (auto* w = view.Get()) w->PlayOnce(name);
}

void EggController::OnBtnClick() {
    auto& d = model.eggData;
    if (!d.isUnlock) return;
    switch (model.Action()) {
        case EggAction::Replay:
            PlayOnce(d.ishatch ? "gold" : "move");
            return;
        case EggAction::ClaimEgg:
            // Marked and saved before the request, so a restart while waiting does not reopen the
            // tap.
            d.isTodayGet = true;
            waiting_ = true;
            SaveData();
            Framework::EncryptTool::GetTimeRecordRequest(kEgg, [](const std::optional<std::string>& reply) {
                if (HasInstance()) Instance().GetEggRespond(reply);
            });
            UpdateUI();
            PlayOnce("move");
            return;
        case EggAction::Hatch:
            Framework::UIHooks::PlayShortSound("sound_egg_3");
            d.ishatch = true;
            // Opens the pig's claim on the day of hatching: with ishatch set and no use today, the
            // UpdateUI after the switch picks "gold".
            d.isTodayGet = false;
            SaveData();
            break;
        case EggAction::ClaimPig:
            d.isTodayGet = true;
            waiting_ = true;
            SaveData();
            Framework::EncryptTool::GetTimeRecordRequest(kPig, [](const std::optional<std::string>& reply) {
                if (HasInstance()) Instance().GetTimeRecordRespond(reply);
            });
            UpdateUI();
            PlayOnce("gold");
            return;
    }
    UpdateUI();
}

void EggController::GetEggRespond(const std::optional<std::string>& webRequestData) {
    waiting_ = false;
    // Refused, no reply or a bad token: no growth, and today's tap stays used.
    if (!Granted(webRequestData, kEgg) || model.eggData.ishatch) return;
    ClickEgg();
}

void EggController::ClickEgg() {
    Framework::UIHooks::PlayShortSound("sound_egg_2");
    model.eggData.hatchCount += 1;
    // Saves the new day before UpdateUI, which may reopen the tap if this day was the last one
    // needed; Init works that out again from the saved count.
    SaveData();
    UpdateUI();
    PlayOnce("move");
}

void EggController::GetTimeRecordRespond(const std::optional<std::string>& webRequestData) {
    waiting_ = false;
    // The reverse of the egg's check: the reward needs a grant for the pig's counter and a hatched
    // pig.
    if (!Granted(webRequestData, kPig) || !model.eggData.ishatch) return;
    OnGetRewardBtnBtnClick();
}

void EggController::OnGetRewardBtnBtnClick() {
    // With no rewards in the model there is no pop-up, no held grant and no event.
    if (model.rewards.empty()) return;
    // The pop-up gets its own list of items, built from the model's.
    auto form =
        UIShowRewardsDataBase::New<EggShowRewards>(std::make_shared<UIShowRewardsDataBase::Items>(model.rewards));
    // Today's use is spent on the server: the reward is kept until the pop-up's button takes it.
    PendingGrants::Hold(*form, "Egg");
    UIShowRewardsController::Instance().ShowForm(false);
    SDKTool::OnPropOutPutEvent("发育蛋获得道具", model.rewards);
    UpdateUI();
}

}  // namespace Game
