/*
 * Fills the leaderboard window, which switches between a player list and an explanation text.
 * Opening it runs Refresh, which asks the server for the list; the reply goes through the
 * controller to the model, which copies the players into the window and then has the list build or
 * refresh its rows. The player's own rank and integral come by another road, the RankChange and
 * IntegralChange events. The model reaches the window by a handle that can be empty, in which case
 * a reply is only stored.
 */
#include "competitions/charm_city/ui_charm_city_integral_rank.h"

#include "competitions/charm_city/charm_city_controller.h"
#include "competitions/charm_city/charm_city_reply.h"
#include "competitions/charm_city/charm_city_stages.h"
#include "config/config_helper.h"
#include "engine/core/node.h"
#include "engine/core/task.h"
#include "framework/localization.h"
#include "framework/media/atlas_mgr.h"
#include "framework/ui/ui_manager.h"
#include "framework/ui/ui_utils.h"
#include "player/ads/sdk_tool.h"
#include "player/net/http_system.h"
#include "player/net/server_port.h"
#include "player/text_format.h"

namespace Game {

using Framework::CallBack;
using Framework::EventMsgType;

namespace {

template <class T>
T* At(engine::Node* root, const char* path) {
    engine::Node* n = root ? root->Find(path) : nullptr;
    return n ? n->GetComponent<T>() : nullptr;
}

void SetText(engine::Node* root, const char* path, const std::string& text) {
    if (auto* t = At<engine::Text>(root, path)) t->text = text;
}

std::string Localised(const char* key, const std::string& arg) {
    return FormatText(Framework::Localization::Get(key), {arg});
}

}  // namespace

void CharmCityIntegralRankController::Init() {
    rankModel = std::make_unique<CharmCityIntegralRankModel>();
    rankModel->isFirst = true;
}

void CharmCityIntegralRankController::GetRankRequest() {
    engine::Jobs::Start(HttpSystem::Instance().AsyncGet(
        ServerPort::Address(TolvaneConfig::RequestType::GetCharmCityRank), [](const auto& reply) {
            // The reply can come after the controller or its model is gone, so both are checked
            // again here.
            if (HasInstance() && Instance().rankModel) Instance().rankModel->GetRankRespond(reply);
        }));
}

void CharmCityIntegralRankModel::GetRankRespond(const std::optional<std::string>& webRequestData) {
    auto ok = Succeeded<CharmCityPlayerRespond>(webRequestData);
    if (!ok) return;  // the list shows what it showed
    playerData = ok->data;
    // The window draws from its own copy, which must be replaced before SetRankData reads its
    // size.
    if (auto* w = CharmCityIntegralRankController::Instance().integralRank.Get()) w->_cachePlayerData = playerData;
    SetRankData();
}

void CharmCityIntegralRankModel::SetRankData() {
    auto* w = CharmCityIntegralRankController::Instance().integralRank.Get();
    // Without a window isFirst is left as it is, so the first reply that does find one still
    // installs the fill callback.
    if (!w) return;
    if (isFirst) {
        w->InitLoopListView();
        isFirst = false;
    } else {
        w->SetLoopListView(static_cast<int>(w->_cachePlayerData.size()));
    }
}

void CharmCityRankPlayer::InitData(engine::Node* row, int rankLevel, const std::string& gdp, int avatar, int id,
                                   const std::string& name, int integral) {
    // A player without a name shows the id instead. Names are server text, so PlainText keeps
    // their brackets from acting as label markup.
    SetText(row, "nameTxt", name.empty() ? std::to_string(id) : PlainText(name));
    const auto* tables = TolvaneConfig::ConfigHelper::tableConfig();
    auto& atlases = Framework::AtlasMgr::Instance();
    // Avatar 0 is looked up under kNoAvatar, so it can have a picture too.
    if (auto* head = At<engine::Image>(row, "headImg"); head && tables)
        if (const auto* s = tables->GetSupervisorByid(avatar == 0 ? CharmCityController::kNoAvatar : avatar))
            if (const auto* sprite = atlases.LoadSpriteByAtlas(&s->resultImg)) head->sprite = *sprite;
    if (auto* badge = At<engine::Image>(row, "rankLableImg"); badge && tables) {
        // Ranks up to 3 look for a badge of their own; rank 4 onward, or a rank whose row is
        // missing, takes the general CharmCity badge.
        const auto* top = rankLevel <= 3 ? tables->GetCharmCityRankByranking(rankLevel) : nullptr;
        const auto* general = tables->GetGeneralByGeneral_Type(TolvaneConfig::GeneralType::CharmCity);
        const auto* sprite = top       ? atlases.LoadSpriteByAtlas(&top->RankPhoto)
                             : general ? atlases.LoadSpriteByAtlas(&general->sprite_Arg0)
                                       : nullptr;
        if (sprite) badge->sprite = *sprite;
        // Both branches set size and colour because rows are reused: one that showed rank 2 in
        // white at its sprite's size has to return to the fixed square and the tint when it shows
        // rank 12.
        if (top) {
            if (sprite) badge->node()->rect().sizeDelta = sprite->size;
            badge->color = engine::Color::White();
        } else {
            badge->node()->rect().sizeDelta = {kGenericBadgeSize, kGenericBadgeSize};
            badge->color = engine::Color{0x9F, 0x53, 0x6E, 255};
        }
    }
    // gdp is text and is not parsed here, so it needs PlainText; the integral is a number and
    // cannot carry markup.
    SetText(row, "gdpTxt", Localised("CharmCityRankPlayerGDP", PlainText(gdp)));
    SetText(row, "integralTxt", Localised("CharmCityRankPlayerIntegral", std::to_string(integral)));
    SetText(row, "rankTxt", std::to_string(rankLevel));
}

void UICharmCityIntegralRank::BindMembers(Framework::UIBinder& b) {
    b.Bind(btnRank, "Panel/btnRank");
    b.Bind(btnRecord, "Panel/btnRecord");
    b.Bind(btnClose, "Panel/btnClose");
    b.Bind(mySelfRankTxt, "Panel/rankGo/mySelfRankTxt");
    b.Bind(mySelfIntegralTxt, "Panel/rankGo/mySelfIntegralTxt");
    b.Bind(explainTxt, "Panel/explainGo/explainTxt");
    b.Bind(content, "Panel/rankGo/mLoopListView/content");
    b.Bind(rankGo, "Panel/rankGo");
    b.Bind(explainGo, "Panel/explainGo");
    b.Bind(mLoopListView, "Panel/rankGo/mLoopListView");
}

void UICharmCityIntegralRank::SetViewToControl() {
    CharmCityIntegralRankController::Instance().integralRank = engine::Handle<UICharmCityIntegralRank>(this);
}

void UICharmCityIntegralRank::Awake() {
    UIBase::Awake();
    Framework::UIUtils::ButtonAddListener(btnRank, [this] { ClickRankBtn(); });
    Framework::UIUtils::ButtonAddListener(btnRecord, [this] { ClickRecordBtn(); });
    Framework::UIUtils::ButtonAddListener(btnClose, [this] { ClickCloseBtn(); });
    listeners_.Add(EventMsgType::IntegralChange, CallBack<int>(this, &UICharmCityIntegralRank::RefreshIntegralView));
    listeners_.Add(EventMsgType::RankChange, CallBack<int>(this, &UICharmCityIntegralRank::RefreshRankView));
    if (rankGo) rankGo->SetActive(true);
    if (explainGo) explainGo->SetActive(false);
    // The explanation is filled once per window; Refresh and the tab buttons leave its text alone.
    if (explainTxt)
        if (const auto* tables = TolvaneConfig::ConfigHelper::tableConfig())
            if (const auto* row = tables->GetDescriptionByDescriptionType(TolvaneConfig::DescriptionType::Explain))
                explainTxt->text = row->DescriptionEntry;
}

void UICharmCityIntegralRank::OnDestroy() {
    listeners_.Clear();
    // The handle is cleared only while it still names this window, so a newer window stays
    // registered.
    if (CharmCityIntegralRankController::HasInstance() &&
        CharmCityIntegralRankController::Instance().integralRank.Get() == this)
        CharmCityIntegralRankController::Instance().integralRank = {};
}

void UICharmCityIntegralRank::Refresh() {
    SDKTool::OnFunctionClicked(8);
    // Until the reply comes, the list shows its earlier rows. ClickRankBtn then brings back the
    // list view, even if the explanation was open last.
    CharmCityIntegralRankController::Instance().GetRankRequest();
    CharmCityController::Instance().RefreshSelfDataRequest();
    ClickRankBtn();
}

void UICharmCityIntegralRank::InitLoopListView() {
    if (!mLoopListView) return;
    // The callback is set before the count, since rows are filled through it.
    mLoopListView->onFill = [this](engine::Node* row, int index) { OnGetItemByIndex(row, index); };
    mLoopListView->SetItemCount(static_cast<int>(_cachePlayerData.size()));
}

void UICharmCityIntegralRank::SetLoopListView(int playerCount) {
    if (!mLoopListView) return;
    mLoopListView->SetItemCount(playerCount);
    // An unchanged count can still come with different players, so the cells are refilled as well.
    mLoopListView->RefreshCells();
}

void UICharmCityIntegralRank::OnGetItemByIndex(engine::Node* row, int index) {
    if (index < 0 || index >= static_cast<int>(_cachePlayerData.size())) return;
    const auto& p = _cachePlayerData[static_cast<std::size_t>(index)];
    // The rank is the place in the reply: index 0 is rank 1, so the list relies on the server's
    // order.
    CharmCityRankPlayer::InitData(row, index + 1, p.gdp, p.avatar, p.id, p.nickname, p.integral);
}

void UICharmCityIntegralRank::RefreshRankView(int rank) {
    if (mySelfRankTxt) mySelfRankTxt->text = Localised("CharmCityRank", std::to_string(rank));
}

void UICharmCityIntegralRank::RefreshIntegralView(int integral) {
    if (mySelfIntegralTxt) mySelfIntegralTxt->text = Localised("CharmCityIntegral", std::to_string(integral));
}

void UICharmCityIntegralRank::ClickRankBtn() {
    // The two keys mark the open tab and the other one, not a particular button: here and in
    // ClickRecordBtn the open tab's label uses CharmCityRankColor and the other
    // CharmCityRecordColor.
    SetText(btnRank ? btnRank->node() : nullptr, "Text", Localised("CharmCityRankColor", "排行榜"));
    SetText(btnRecord ? btnRecord->node() : nullptr, "Text", Localised("CharmCityRecordColor", "活动说明"));
    if (rankGo) rankGo->SetActive(true);
    if (explainGo) explainGo->SetActive(false);
}

void UICharmCityIntegralRank::ClickRecordBtn() {
    // Both labels are rewritten on a switch; changing only the clicked one would leave two tabs
    // looking open.
    SetText(btnRecord ? btnRecord->node() : nullptr, "Text", Localised("CharmCityRankColor", "活动说明"));
    SetText(btnRank ? btnRank->node() : nullptr, "Text", Localised("CharmCityRecordColor", "排行榜"));
    if (explainGo) explainGo->SetActive(true);
    if (rankGo) rankGo->SetActive(false);
}

void UICharmCityIntegralRank::ClickCloseBtn() {
    Framework::UIManager::Instance().CloseUIForms<UICharmCityIntegralRank>();
}

}  // namespace Game
