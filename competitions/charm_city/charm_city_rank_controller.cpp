/*
 * Runs the arena: the controller sends the requests, and the model takes the replies, caches them,
 * updates the window and broadcasts the new figures. A duel starts with the PKID event, which
 * leads to PKRequest; PKRespond stores the result and opens the versus display, and PKEnd later
 * closes it and shows the reward pop-up from the stored result. A revenge takes the same way
 * through RevengeRequest and RevengeRespond. Init has to run before any of this, because it
 * creates the model. The window may be closed at any time, so its handle is tested before each
 * use.
 */
#include "competitions/charm_city/charm_city_rank_controller.h"

#include "competitions/charm_city/charm_city_controller.h"
#include "competitions/charm_city/charm_city_forms.h"
#include "competitions/charm_city/charm_city_hooks.h"
#include "competitions/charm_city/charm_city_reply.h"
#include "competitions/charm_city/ui_charm_city.h"
#include "competitions/charm_city/ui_charm_city_rank.h"
#include "config/config_helper.h"
#include "engine/core/node.h"
#include "engine/core/task.h"
#include "framework/localization.h"
#include "framework/system_control.h"
#include "framework/ui/ui_description.h"
#include "framework/ui/ui_manager.h"
#include "player/ads/ads_switch_config.h"
#include "player/ads/sdk_tool.h"
#include "player/convert_token_tools.h"
#include "player/net/http_system.h"
#include "player/net/server_port.h"
#include "player/player_system.h"
#include "player/progress_ports.h"
#include "player/rewards/ui_show_rewards_controller.h"
#include "player/ui_menu.h"
#include "player/ui_services.h"
#include "player/village_info_controller.h"
#include "supervisors/charms/rune_reports.h"

namespace Game {

using Framework::EventCenter;
using Framework::EventMsgType;
using TolvaneConfig::RequestType;

namespace {

// Null before the controller exists or before Init has made the model.
CharmCityRankModel* Model() {
    return CharmCityRankController::HasInstance() ? CharmCityRankController::Instance().rankModel.get() : nullptr;
}
UICharmCityRank* Window() { return CharmCityRankController::Instance().uiCharmCityRank.Get(); }

// A reference into the season's own model, so what the arena writes here is what the season reads.
// The season controller and its model must exist.
CharmCitySelfData& SeasonCache() { return CharmCityController::Instance().charmCityModel->cacheSelfData; }

std::string GdpNum() {
    const auto* player = Framework::SystemControl::Get<PlayerSystem>();
    return std::to_string(player ? player->GetGdpNum() : 0);
}

// Turns a model method into a reply callback. The model is looked up when the reply arrives, not
// captured when the request is sent, so a reply that finds no model is dropped instead of reaching
// a destroyed one.
template <class F>
ReplyCallback To(F handler) {
    return [handler](const std::optional<std::string>& reply) {
        if (auto* m = Model()) (m->*handler)(reply);
    };
}

}  // namespace

void CharmCityRankController::Init() {
    rankModel = std::make_unique<CharmCityRankModel>();
    // Without this a second Init would leave PKRequest registered twice, and one press would post
    // two duels.
    listeners_.Clear();
    listeners_.Add(EventMsgType::PKID,
                   Framework::CallBack<CharmCityPlayerData>(this, &CharmCityRankController::PKRequest));
}

void CharmCityRankController::PlayerDataRequest() {
    engine::Jobs::Start(HttpSystem::Instance().AsyncGet(ServerPort::Address(RequestType::PlayerData),
                                                        To(&CharmCityRankModel::PlayerDataRespond)));
}

void CharmCityRankController::PKRequest(CharmCityPlayerData target) {
    // Kept because the reply carries the opponent's GDP but no id, name or avatar; the versus
    // display takes those from here.
    rankModel->cacheTargetPKData = target;
    engine::Jobs::Start(HttpSystem::Instance().AsyncPost(
        ServerPort::Address(RequestType::CharmCityPK),
        engine::net::FormFields{{"gdp", GdpNum()}, {"recipient_id", std::to_string(target.id)}},
        To(&CharmCityRankModel::PKRespond)));
}

// The id is that of the history entry, sent as log_id, not the opponent's player id. The reply
// does not name the opponent, so the model's revengeID, revengeName and revengeAvatar must be set
// by the time it arrives.
void CharmCityRankController::RevengeRequest(int id) {
    engine::Jobs::Start(
        HttpSystem::Instance().AsyncPost(ServerPort::Address(RequestType::Revenge),
                                         engine::net::FormFields{{"gdp", GdpNum()}, {"log_id", std::to_string(id)}},
                                         To(&CharmCityRankModel::RevengeRespond)));
}

void CharmCityRankController::PKRecordRequest() {
    engine::Jobs::Start(HttpSystem::Instance().AsyncGet(ServerPort::Address(RequestType::CharmCityPKRecord),
                                                        To(&CharmCityRankModel::PKRecordRespond)));
}

void CharmCityRankController::AddChallengeNumRequest() {
    engine::Jobs::Start(HttpSystem::Instance().Put(ServerPort::Address(RequestType::AddChallengeNum), "\"\"", true,
                                                   To(&CharmCityRankModel::AddChallengeNumRespond)));
}

// Same address as the refill above; the verb tells them apart, PUT to refill and GET to read the
// counts.
void CharmCityRankController::GetChallengeNumRequest() {
    engine::Jobs::Start(HttpSystem::Instance().AsyncGet(ServerPort::Address(RequestType::AddChallengeNum),
                                                        To(&CharmCityRankModel::GetChallengeNumRespond)));
}

// An empty nickname is replaced by the id, and avatar 0 by kNoAvatar. With the window closed
// nothing is shown, but PKRespond still goes on to take in the result.
void CharmCityRankController::SetPKChallengePlayerData(std::uint64_t gdp, int avatar) {
    const auto& target = rankModel->cacheTargetPKData;
    const std::string name = target.nickname.empty() ? std::to_string(target.id) : target.nickname;
    if (auto* w = Window()) {
        w->SetPKChallengePlayerData(avatar == 0 ? CharmCityController::kNoAvatar : avatar, name,
                                    ConvertTokenTools::ConverToString(std::to_string(gdp)));
        w->PKGOSetActive(true);
    }
}

// The same display as for a challenge, with the opponent read from the revenge fields, since
// cacheTargetPKData holds the last one challenged from the list.
void CharmCityRankController::SetRevengeData(std::uint64_t gdp, int avatar) {
    const auto& m = *rankModel;
    const std::string name = m.revengeName.empty() ? std::to_string(m.revengeID) : m.revengeName;
    if (auto* w = Window()) {
        w->SetPKChallengePlayerData(avatar == 0 ? CharmCityController::kNoAvatar : avatar, name,
                                    ConvertTokenTools::ConverToString(std::to_string(gdp)));
        w->PKGOSetActive(true);
    }
}

bool CharmCityRankController::DuelUnderWay() const {
    // A revenge counts from the moment its reply is awaited, when the window has no versus display
    // to show for it yet.
    if (rankModel && rankModel->revengeAwaited) return true;
    const auto* w = uiCharmCityRank.Get();
    return w && w->Versus();
}

void CharmCityRankController::PKEnd() {
    auto* w = Window();
    if (w) w->PKGOSetActive(false);
    // isChallenge holds whether the duel was won: TakeDuel sets it from the reply's victory.
    if (rankModel->isChallenge)
        GetSuccessRewards();
    else
        GetFailureRewards();
    // A challenge from the opponent list brings new opponents; a revenge stays in the history.
    if (!w || !w->recordGo || !w->recordGo->ActiveSelf()) PlayerDataRequest();
}

void CharmCityRankController::GetSuccessRewards() { ShowResult(true); }
void CharmCityRankController::GetFailureRewards() { ShowResult(false); }

// Builds the pop-up from cacheSelfPKData, so the duel's reply must have been stored first. The
// item list is empty, as a duel shows figures and no goods. Only a victory gets a closing action,
// which takes down the banner; a defeat passes an empty function.
void CharmCityRankController::ShowResult(bool victory) {
    const auto& data = rankModel->cacheSelfPKData;
    auto items = std::make_shared<UIShowRewardsDataBase::Items>();
    UIShowRewardsDataBase::New<CharmCityPKShowRewards>(
        items, victory, rankModel->selfName, Wallet::Gdp().TokenCountText(), data.rank, data.integral, data.change,
        CharmCityHooks::FighterId(),
        victory ? std::function<void()>([] { AdsSwitchConfig::CloseBanner(Instance().bannerAd); })
                : std::function<void()>());
    UIShowRewardsController::Instance().ShowForm(victory);
    SDKTool::OnFunctionClicked(12, "", victory ? "1" : "2");
}

// ---- model ----

void CharmCityRankModel::PlayerDataRespond(const Reply& reply) {
    auto ok = Succeeded<CharmCityPlayerRespond>(reply);
    // A failed reply leaves the previous opponents and their rows standing.
    if (!ok) return;
    playerData = ok->data;
    SetPlayerData();
}

// Rebuilds the rows from the cached playerData, without asking the server. The old handles are
// cleared together with the window's rows, so that index i in CharmCityPlayers, which the guide
// also uses, stays the row of playerData[i]. If a row cannot be made the list ends there.
void CharmCityRankModel::SetPlayerData() {
    auto* w = Window();
    if (!w) return;
    w->ClearData();
    CharmCityPlayers.clear();
    for (std::size_t i = 0; i < playerData.size(); ++i) {
        const auto& p = playerData[i];
        engine::Node* row = w->NewOpponentRow();
        if (!row) return;
        CharmCityPlayer::InitData(row, static_cast<int>(i), p.gdp, p.avatar, p.id, p.nickname, p.integral);
        CharmCityPlayers.push_back(engine::Handle<engine::Node>(row));
    }
}

void CharmCityRankModel::PKRespond(const Reply& reply) {
    auto ok = Succeeded<CharmCityPlayerPKRespond>(reply);
    if (!ok) {
        // Both ways out of this method close the loading cover; without this call a failed duel
        // would leave it up.
        CharmCityController::CloseLoading();
        return;
    }
    auto& control = CharmCityRankController::Instance();
    cacheSelfPKData = ok->data;
    gdp = ok->data.recipient_gdp;
    control.SetPKChallengePlayerData(gdp, cacheTargetPKData.avatar);
    TakeDuel(ok->data);
    ReportRune(CharmCityController::kZaiYeBuAoYeFu, ok->data.integral);
    ProgressPorts::Current().ReportTask(static_cast<int>(TolvaneConfig::TaskType::PVPCount));
    // Copies the new counts, integral and rank into the season's cache, so the season has them
    // without a request of its own.
    SeasonCache().limit = ok->data.limit;
    SeasonCache().count = ok->data.count;
    SeasonCache().integral = ok->data.integral;
    SeasonCache().rank = ok->data.rank;
    if (auto* season = CharmCityController::Instance().uiCharmCity.Get()) season->RefreshCurIntegral(ok->data.integral);
    // Besides filling the player's side of the display, this sets selfName, which ShowResult
    // prints; it therefore has to come before PKEnd.
    GetPKPlayerData();
    CharmCityController::CloseLoading();
}

void CharmCityRankModel::RevengeRespond(const Reply& reply) {
    // Cleared before the reply is tested: otherwise a failed revenge would leave DuelUnderWay
    // true.
    revengeAwaited = false;
    auto ok = Succeeded<CharmCityPlayerPKRespond>(reply);
    if (!ok) return;
    auto& control = CharmCityRankController::Instance();
    cacheSelfPKData = ok->data;
    gdp = ok->data.recipient_gdp;
    control.SetRevengeData(gdp, revengeAvatar);
    TakeDuel(ok->data);
    if (auto* season = CharmCityController::Instance().uiCharmCity.Get()) season->RefreshCurIntegral(ok->data.integral);
    // Fetches the history again, so that its list is rebuilt after the revenge.
    control.PKRecordRequest();
}

// The part common to challenge and revenge: keeps the outcome for PKEnd and tells the listeners
// the new integral, rank and duels left.
void CharmCityRankModel::TakeDuel(const PKData& data) {
    isChallenge = data.victory;
    EventCenter::Broadcast(EventMsgType::IntegralChange, data.integral);
    EventCenter::Broadcast(EventMsgType::RankChange, data.rank);
    // The event carries the duels left, not those used: a limit of 5 with 3 used sends 2.
    EventCenter::Broadcast(EventMsgType::ChallengeNumChange, data.limit - data.count);
}

// Without loaded village data it returns early: selfName keeps its old value and the player's side
// is not filled.
void CharmCityRankModel::GetPKPlayerData() {
    if (!UIVillageInfoController::HasInstance()) return;
    const auto& root = UIVillageInfoController::Instance().model().cacheUserRoot;
    if (!root) return;
    if (!root->data) return;
    const auto& user = *root->data;
    // A player without a nickname is shown as the localized default name followed by the user id:
    // "X" and "42" give "X42".
    selfName = user.nickname.empty() ? Framework::Localization::Get("DefinePlayerName") + user.user_id : user.nickname;
    const int fighter = CharmCityHooks::FighterId();
    if (auto* w = Window()) w->SetPKPlayerData(fighter < 0 ? 1 : fighter, selfName, Wallet::Gdp().TokenCountText());
}

void CharmCityRankModel::PKRecordRespond(const Reply& reply) {
    auto ok = Succeeded<RecordRespond>(reply);
    if (!ok) return;
    // Absent data brings up the description and leaves the list alone; an empty array is not
    // absent and goes on to the list with 0 entries.
    if (!ok->data) {
        Framework::UIDescription::Show(TolvaneConfig::DescriptionType::Record);
        return;
    }
    recordData = *ok->data;
    // Must come before SetRecordData, which takes the number of entries from the window's copy,
    // not from recordData.
    if (auto* w = Window()) w->cacheRecordData = recordData;
    SetRecordData();
}

void CharmCityRankModel::SetRecordData() {
    auto* w = Window();
    if (!w) return;
    // The list view is set up once, on the first history that finds the window open; later ones
    // just pass the new number of entries.
    if (isFirstInitLoopListView) {
        isFirstInitLoopListView = false;
        w->InitLoopListView();
    } else {
        w->SetLoopListView(static_cast<int>(w->cacheRecordData.size()));
    }
}

void CharmCityRankModel::AddChallengeNumRespond(const Reply& reply) {
    // Game:: is needed because inside this class the plain name finds the method
    // GetChallengeNumRespond, which hides the reply type. That type is a bare envelope without
    // counts, hence the GET that follows.
    if (!Succeeded<Game::GetChallengeNumRespond>(reply)) return;
    CharmCityRankController::Instance().GetChallengeNumRequest();
    if (auto* w = Window(); w && w->addChallengeNumBtn) w->addChallengeNumBtn->SetInteractable(false);
}

void CharmCityRankModel::GetChallengeNumRespond(const Reply& reply) {
    auto ok = Succeeded<Game::AddChallengeNumRespond>(reply);
    if (!ok) return;
    SeasonCache().limit = ok->data.limit;
    SeasonCache().count = ok->data.count;
    EventCenter::Broadcast(EventMsgType::ChallengeNumChange, ok->data.limit - ok->data.count);
    // The opponent list is fetched again after the counts, so a refill ends with fresh rows.
    CharmCityRankController::Instance().PlayerDataRequest();
}

}  // namespace Game
