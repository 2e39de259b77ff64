/*
 * Runs the season entry and the reward claims of charm city as a chain of server requests in which
 * each reply decides the next step. The controller sends the requests, and the model's respond
 * handlers read the answers, store the data and call the controller again. Reward forms are built
 * and held as pending grants before their claim is sent, then wait in seasonForm or integralForms
 * until the reply comes. The loading window covers the entry chain, so a branch that ends the
 * chain has to close it. Own data is cached in the model and spread to listeners by events.
 */
#include "competitions/charm_city/charm_city_controller.h"

#include "competitions/charm_city/charm_city_forms.h"
#include "competitions/charm_city/charm_city_hooks.h"
#include "competitions/charm_city/charm_city_reply.h"
#include "competitions/charm_city/ui_charm_city.h"
#include "config/config_helper.h"
#include "engine/core/node.h"
#include "engine/core/task.h"
#include "framework/media/atlas_mgr.h"
#include "framework/message.h"
#include "framework/system_control.h"
#include "framework/ui/ui_manager.h"
#include "player/ads/ads_system.h"
#include "player/ads/sdk_tool.h"
#include "player/menu_controller.h"
#include "player/net/http_system.h"
#include "player/net/server_port.h"
#include "player/player_system.h"
#include "player/reddot/red_dot_controller.h"
#include "player/rewards/pending_grants.h"
#include "player/rewards/ui_show_rewards_view.h"
#include "player/time_system.h"
#include "player/tutorial/tutorial_controller.h"
#include "player/ui_menu.h"
#include "player/ui_services.h"
#include "supervisors/charms/rune_reports.h"

namespace Game {

using Framework::EventCenter;
using Framework::EventMsgType;
using TolvaneConfig::RequestType;

namespace {

constexpr const char* kSeasonSource = "CharmCitySeason";
constexpr const char* kIntegralSource = "CharmCityIntegral";

// Joins season and reward id, so reward 3 of season 12 is held as "12:3" and the same reward in
// season 13 counts as a different grant.
std::string IntegralKey(std::int64_t season, int integralID) {
    return std::to_string(season) + ":" + std::to_string(integralID);
}

// The handler is a member pointer applied to whatever model exists when the reply arrives, not to
// the one that was there at sending. A reply that finds no controller or model is dropped.
void Get(RequestType type, void (CharmCityModel::*handler)(const CharmCityModel::Reply&)) {
    engine::Jobs::Start(HttpSystem::Instance().AsyncGet(ServerPort::Address(type), [handler](const auto& reply) {
        if (CharmCityController::HasInstance() && CharmCityController::Instance().charmCityModel)
            (CharmCityController::Instance().charmCityModel.get()->*handler)(reply);
    }));
}

// Same delivery rule as Get. An empty optional sends the request without form fields, as the
// season claim does.
void Post(RequestType type, std::optional<engine::net::FormFields> form,
          void (CharmCityModel::*handler)(const CharmCityModel::Reply&)) {
    engine::Jobs::Start(
        HttpSystem::Instance().AsyncPost(ServerPort::Address(type), std::move(form), [handler](const auto& reply) {
            if (CharmCityController::HasInstance() && CharmCityController::Instance().charmCityModel)
                (CharmCityController::Instance().charmCityModel.get()->*handler)(reply);
        }));
}

// May be null; the callers then fall back to a ratio of 1 and empty button names.
const TolvaneConfig::AdvertiseDefine* AdsRow() {
    return AdsSystem::Entry().GetAdsConfigByAdsInfoType(TolvaneConfig::AdsInfoType::CharmCity);
}

}  // namespace

// ---- model ----

CharmCityModel::CharmCityModel() {
    // Without tables charmCityCfg stays null, which keeps the module locked. Without a dot row
    // _fullPath stays empty, and each use of the red dot below checks for that.
    if (const auto* tables = TolvaneConfig::ConfigHelper::tableConfig()) {
        charmCityCfg = tables->GetGeneralByGeneral_Type(TolvaneConfig::GeneralType::CharmCity);
        stages.Load(tables->CharmCityStageData);
    }
    if (const auto* dot = MenuController::Instance().GetDotCfgByModuleType(TolvaneConfig::ModuleType::CharmCity))
        _fullPath = dot->path;
    // The model listens to the event it broadcasts itself in BroadcastSelfData, so the red dot
    // follows each broadcast of the duels left.
    listeners_.Add(EventMsgType::ChallengeNumChange,
                   Framework::CallBack<int>(this, &CharmCityModel::OnChallengeNumChanged));
    if (!_fullPath.empty()) RedDotController::Instance().GetTreeNode(_fullPath);
}

bool CharmCityModel::GetCharmCityModuleUnlock() const {
    return charmCityCfg && Wallet::Gdp() >= TokenNum(charmCityCfg->Int_Arg1);
}

std::vector<TolvaneConfig::RewardItem> CharmCityModel::GetStageRewardsByStageID() const {
    // Looks the stage up by the integral of the finished season, not by the cached data of the
    // running one, so RewardsRespond has to store integral first. An unknown stage gives an empty
    // list.
    const auto* row = stages.Row(stages.GetStageID(integral));
    return row ? row->stageRewardList : std::vector<TolvaneConfig::RewardItem>{};
}

void CharmCityModel::BroadcastSelfData() const {
    EventCenter::Broadcast(EventMsgType::IntegralChange, cacheSelfData.integral);
    EventCenter::Broadcast(EventMsgType::RankChange, cacheSelfData.rank);
    EventCenter::Broadcast(EventMsgType::ChallengeNumChange, ChallengesLeft());
}

void CharmCityModel::OnChallengeNumChanged(int count) {
    // The dot is on or off, not a count: 3 duels left give 1, and 0 or fewer give 0.
    if (!_fullPath.empty()) RedDotController::Instance().ChangeValue(_fullPath, count >= 1 ? 1 : 0);
}

void CharmCityModel::GetAvailableCounts(const Reply& reply) {
    if (!reply) {
        _availableCount = 0;
        return;
    }
    // Duels left are the limit less those used: a limit of 5 with 3 used leaves 2. A reply that
    // does not parse as a success leaves the earlier count in place.
    if (auto ok = Succeeded<CharmCitySelfDataRespond>(reply)) _availableCount = ok->data.limit - ok->data.count;
    // Only ever lights the dot; turning it off is left to OnChallengeNumChanged.
    if (_availableCount > 0 && !_fullPath.empty()) RedDotController::Instance().ChangeValue(_fullPath, 1);
}

// First answer of the entry chain. An integral of 0 means there is no season to settle, and the
// chain goes on to ask about the running one. Otherwise the chain ends in the season-end reward
// and the season window is not opened from here.
void CharmCityModel::RewardsRespond(const Reply& reply) {
    auto& control = CharmCityController::Instance();
    if (!reply) {
        control.CloseLoading();
        control.EndGuide();
        return;
    }
    auto ok = Succeeded<RewradsRespond>(reply);
    if (!ok) return control.CloseLoading();
    if (ok->data.integral == 0) return control.CharmCityRequest();
    // These three fields are set before GetRewards, which reads them for the stage rewards, the
    // rank shown and the key of the grant.
    integral = ok->data.integral;
    playerRank = ok->data.rank;
    settledSeason = ok->data.season;
    // The reward is kept before the server marks it collected: a quit or a lost reply from here on
    // still finds it at the next start, and a season already paid is not paid again.
    control.GetRewards();
    control.GetRewardsRequest();
    control.EndGuide();
}

void CharmCityModel::GetRewardsRespond(const Reply& reply) {
    auto& control = CharmCityController::Instance();
    control.CloseLoading();
    // Whatever the answer (collected now, collected by an earlier claim whose reply was lost, or no
    // reply), the kept reward is the player's: it shows now, or at the next start.
    auto form = std::move(control.seasonForm);
    if (!form) return;
    UIShowRewardsController::Instance().AddForm(form);
    UIShowRewardsController::Instance().ShowForm(false);
}

void CharmCityModel::CharmCityRespond(const Reply& reply) {
    auto& control = CharmCityController::Instance();
    if (!reply) {
        control.CloseLoading();
        control.EndGuide();
        return;
    }
    auto ok = Succeeded<ApplyStateRespond>(reply);
    if (!ok) return control.CloseLoading();
    nextTime = ok->data.next;
    // No time left means the season is closing: the player gets the toast, and neither the sign-up
    // nor the countdown starts.
    if (nextTime <= 0) {
        control.CloseLoading();
        control.EndGuide();
        Framework::Message::Push(kSeasonOverToast);
        return;
    }
    // Set before the own data is requested, because GetSelfDataRespond closes the loading window
    // on success only while this flag is on.
    isFirstEnter = true;
    // A signed-up player goes straight to the own data; others sign up first, and ApplyRespond
    // then makes the same request.
    if (ok->data.signed_up)
        control.GetSelfDataRequest(
            [](const Reply& r) { CharmCityController::Instance().charmCityModel->GetSelfDataRespond(r); });
    else
        control.ApplyRequest();
    control.StartCountdown();
}

void CharmCityModel::ApplyRespond(const Reply& reply) {
    auto& control = CharmCityController::Instance();
    if (!reply) {
        control.CloseLoading();
        control.EndGuide();
        return;
    }
    if (!Succeeded<CharmCityEnvelope>(reply)) return control.CloseLoading();
    control.GetSelfDataRequest(
        [](const Reply& r) { CharmCityController::Instance().charmCityModel->GetSelfDataRespond(r); });
}

void CharmCityModel::GetSelfDataRespond(const Reply& reply) {
    auto& control = CharmCityController::Instance();
    if (!reply) return control.CloseLoading();
    auto ok = Succeeded<CharmCitySelfDataRespond>(reply);
    if (!ok) {
        control.EndGuide();
        control.CloseLoading();
        return;
    }
    cacheSelfData = ok->data;
    // The window is shown before BroadcastSelfData, so that it can receive the integral, rank and
    // duels left that follow.
    Framework::UIManager::Instance().ShowUIForms<UICharmCity>();
    if (isFirstEnter) {
        control.CloseLoading();
        isFirstEnter = false;
    }
    if (auto* menu = MenuController::Instance().menuView) menu->ChangeBtnInteractable(menu->PVPBtn);
    BroadcastSelfData();
}

// Quiet update: a failed reply keeps the cached data, and no window is opened or closed.
void CharmCityModel::RefreshSelfDataRespond(const Reply& reply) {
    auto ok = Succeeded<CharmCitySelfDataRespond>(reply);
    if (!ok) return;
    cacheSelfData = ok->data;
    BroadcastSelfData();
}

// Redraws only the stage list of an existing season window and sends no events, so listeners to
// integral, rank and duels are not told.
void CharmCityModel::RefreshLoopListViewRespond(const Reply& reply) {
    auto ok = Succeeded<CharmCitySelfDataRespond>(reply);
    if (!ok) return;
    cacheSelfData = ok->data;
    if (auto* w = CharmCityController::Instance().uiCharmCity.Get()) w->SetLoopListView();
}

void CharmCityModel::IntegralRewardsRespond(int claimedID, bool heldBefore, const Reply& reply) {
    auto& control = CharmCityController::Instance();
    // Released before any return below, so that every outcome lets the player claim again.
    control.claiming = false;
    // The form leaves the map whatever the answer is. There is none when IntegralRewardsRequest
    // found the grant already taken and built nothing, and then nothing is shown.
    auto node = control.integralForms.extract(claimedID);
    auto form = node.empty() ? nullptr : std::move(node.mapped());
    if (!form) return;
    // Granted, or refused while held from an earlier claim: the reward is shown. Refused and not
    // held before: the grant is dropped. No reply: it stays held.
    const bool granted = Succeeded<CharmCityEnvelope>(reply).has_value();
    // A refusal (not reached, or claimed already) grants nothing, unless this reward was kept by an
    // earlier claim whose reply never came: the server's "claimed already" is that claim.
    if (reply && !granted && !heldBefore) {
        PendingGrants::Drop(form->pendingId);
        return;
    }
    // No reply: the reward stays kept and is offered at the next start.
    if (!reply) return;
    UIShowRewardsController::Instance().AddForm(form);
    UIShowRewardsController::Instance().ShowForm(false);
    control.RefreshLoopListViewRequest();
    SDKTool::OnFunctionClicked(13);
}

// ---- controller ----

void CharmCityController::Init() {
    charmCityModel = std::make_unique<CharmCityModel>();
    // A new model starts with no claim in flight; a flag left on would block every one-time claim.
    claiming = false;
    // Asks for the own data only once the GDP opens the module, to set the red dot without opening
    // the season window.
    if (charmCityModel->GetCharmCityModuleUnlock())
        GetSelfDataRequest([](const std::optional<std::string>& r) {
            CharmCityController::Instance().charmCityModel->GetAvailableCounts(r);
        });
}

void CharmCityController::RewardsRequest() { Get(RequestType::Rewards, &CharmCityModel::RewardsRespond); }
void CharmCityController::GetRewardsRequest() {
    Post(RequestType::GetRewards, std::nullopt, &CharmCityModel::GetRewardsRespond);
}
void CharmCityController::CharmCityRequest() { Get(RequestType::CharmCityState, &CharmCityModel::CharmCityRespond); }

void CharmCityController::ApplyRequest() {
    const auto* player = Framework::SystemControl::Get<PlayerSystem>();
    // Without a player system the sign-up sends a GDP of 0.
    const std::string gdp = std::to_string(player ? player->GetGdpNum() : 0);
    Post(RequestType::Apply, engine::net::FormFields{{"gdp", gdp}}, &CharmCityModel::ApplyRespond);
}

// The callbacks passed in use the controller's model unchecked, which holds because this wrapper
// calls them only while controller and model exist.
void CharmCityController::GetSelfDataRequest(std::function<void(const std::optional<std::string>&)> callBack) {
    engine::Jobs::Start(
        HttpSystem::Instance().AsyncGet(ServerPort::Address(RequestType::GetSelfData), [callBack](const auto& reply) {
            if (HasInstance() && Instance().charmCityModel) callBack(reply);
        }));
}

void CharmCityController::RefreshSelfDataRequest() {
    GetSelfDataRequest([](const std::optional<std::string>& r) {
        CharmCityController::Instance().charmCityModel->RefreshSelfDataRespond(r);
    });
}

void CharmCityController::RefreshLoopListViewRequest() {
    GetSelfDataRequest([](const std::optional<std::string>& r) {
        CharmCityController::Instance().charmCityModel->RefreshLoopListViewRespond(r);
    });
}

void CharmCityController::IntegralRewardsRequest(int integralID) {
    if (claiming) return;
    const std::string key = IntegralKey(charmCityModel->cacheSelfData.season, integralID);
    const PendingGrant* held = PendingGrants::Find(kIntegralSource, key);
    // Must be read before the reward is held below; afterwards every claim would look as if it had
    // been kept earlier. The value travels with the request to IntegralRewardsRespond.
    const bool heldBefore = held && !held->taken;
    claiming = true;
    // Kept before the server marks it claimed; the reply shows it (a reward paid already is not
    // offered again, the claim only lets the server mark it).
    if (!held || heldBefore) GetCharmCityIntegralRewards(integralID);
    engine::Jobs::Start(HttpSystem::Instance().AsyncPost(
        ServerPort::Address(RequestType::OneTimeReceive),
        engine::net::FormFields{{"receive_index", std::to_string(integralID)}},
        [integralID, heldBefore](const auto& reply) {
            if (HasInstance() && Instance().charmCityModel)
                Instance().charmCityModel->IntegralRewardsRespond(integralID, heldBefore, reply);
        }));
}

void CharmCityController::GetCharmCityIntegralRewards(int integralID) {
    const auto* ads = AdsRow();
    // The item list is shared between the form and its callback, so the report names the same
    // items the form was given.
    auto items = std::make_shared<UIShowRewardsDataBase::Items>(
        charmCityModel->stages.GetIntegralRewardsByIntegralID(integralID));
    auto form = std::make_shared<CharmCityIntegralShowRewards>(
        items, ShowRewardsItemType::MiddleReward, ads ? ads->Arg0 : 1.0f, ads ? ads->BtnName0 : "",
        [items] {
            SDKTool::OnPropOutPutEvent("魅力城市积分奖励获得道具", *items);
            SDKTool::OnCurrencyOutPutEvent("魅力城市积分奖励获得货币", "", "", 0);
        },
        ads ? ads->BtnName1 : "", nullptr);
    PendingGrants::Hold(*form, kIntegralSource, IntegralKey(charmCityModel->cacheSelfData.season, integralID));
    // Filed under the reward id, by which IntegralRewardsRespond takes it out again.
    integralForms[integralID] = std::move(form);
}

void CharmCityController::GetRewards() {
    const auto* ads = AdsRow();
    auto& model = *charmCityModel;
    // One grant per season: settling season 12 twice finds the key "12" the second time and builds
    // no new form.
    const std::string key = std::to_string(model.settledSeason);
    // Kept already: taken (paid), or owed and offered since this start.
    if (PendingGrants::Find(kSeasonSource, key)) return;
    seasonForm.reset();
    auto items = std::make_shared<UIShowRewardsDataBase::Items>(model.GetStageRewardsByStageID());
    auto form = std::make_shared<CharmCityPKEndShowRewards>(
        std::to_string(model.GetPlayerRank()), model.GetPlayerIntegral(), GetSupervisorHead(), items,
        ShowRewardsItemType::BottomReward, ads ? ads->Arg0 : 1.0f, ads ? ads->BtnName0 : "",
        [items] {
            SDKTool::OnFunctionClicked(3);
            SDKTool::OnPropOutPutEvent("魅力城市结束获得道具", *items);
            SDKTool::OnCurrencyOutPutEvent("魅力城市结束获得货币", "", "", 0);
        },
        ads ? ads->BtnName1 : "", nullptr);
    // A claimed charm 7 multiplies the season-end reward.
    if (const float ratio = ClaimedRuneReward(CharmCityController::kZaiYeBuAoYeFu); ratio > 0)
        form->NormalRatio = ratio;
    PendingGrants::Hold(*form, kSeasonSource, key);
    seasonForm = std::move(form);
}

const engine::Sprite* CharmCityController::GetSupervisorHead() const {
    const int id = CharmCityHooks::FighterId();
    const auto* tables = TolvaneConfig::ConfigHelper::tableConfig();
    // An id below 1 falls back to supervisor 1, so a picture can be found before a fighter is
    // chosen. Without tables or a row the result is null.
    const auto* row = tables ? tables->GetSupervisorByid(id < 1 ? 1 : id) : nullptr;
    return row ? Framework::AtlasMgr::Instance().LoadSpriteByAtlas(&row->resultImg) : nullptr;
}

void CharmCityController::StartCountdown() {
    // Runs from the time left that CharmCityRespond has just stored, so nextTime has to be set
    // first. The callback may fire after the controller is gone and checks for it.
    if (auto* time = Framework::SystemControl::Get<TimeSystem>())
        time->OnIntervalComplete(charmCityModel->nextTime, [] {
            if (HasInstance()) Instance().OnSeasonEnded();
        });
}

void CharmCityController::OnSeasonEnded() {
    EndGuide();
    auto* w = uiCharmCity.Get();
    // The guide step ends in any case, but a player who is not on the season window is left where
    // they are, without the toast.
    if (!w || !w->node()->ActiveInHierarchy()) return;
    if (auto* menu = MenuController::Instance().menuView) menu->OnBuildingClicked();
    Framework::UIManager::Instance().CloseAllUIToPopShow();
    Framework::UIManager::Instance().CloseUIToAllPage();
    Framework::Message::Push(CharmCityModel::kSeasonOverToast);
}

void CharmCityController::CloseLoading() { Framework::UIManager::Instance().CloseUIForms<UILoadingView>(); }

// Does nothing when no tutorial controller exists, so the reply handlers can call it whether or
// not a guide is running.
void CharmCityController::EndGuide() {
    if (TutorialController::HasInstance()) TutorialController::Instance().DefeatDone();
}

}  // namespace Game
