/*
 * Posts the player's GDP to the game server, caches the record that comes back, and shows it in
 * the village window and the top bar. A request goes from the model through PostForm; its reply is
 * checked by ParseUserRoot and stored by StoreUserData, and the controller then paints from that
 * cache. The window pointer is null while no window exists, so painting methods test it first.
 * After a committee upgrade the controller also sends the nickname with the new suffix, and local
 * copies change once the server has accepted it.
 */
#include "player/village_info_controller.h"

#include <algorithm>
#include <cstdio>

#include "config/config_helper.h"
#include "engine/core/log.h"
#include "framework/event_center.h"
#include "framework/float_tools.h"
#include "framework/json_util.h"
#include "framework/localization.h"
#include "framework/media/atlas_mgr.h"
#include "framework/my_log.h"
#include "framework/system_control.h"
#include "framework/ui/feature_hooks.h"
#include "framework/ui/ui_manager.h"
#include "player/net/http_system.h"
#include "player/net/net_data.h"
#include "player/net/read_reply.h"
#include "player/net/server_port.h"
#include "player/text_format.h"
#include "player/title_system.h"
#include "player/top_info_controller.h"
#include "player/ui_services.h"
#include "player/ui_top_info_view.h"
#include "player/ui_village_info_view.h"

namespace Game {

using TolvaneConfig::RequestType;

std::string RequestAddress(RequestType type) {
    auto* tables = TolvaneConfig::ConfigHelper::tableConfig();
    const auto* row = tables ? tables->GetHttpRequestCfgByrequestType(type) : nullptr;
    if (!row) {
        Framework::MyLog::LogError("没有请求地址：" + TolvaneConfig::EnumText(type));
        return {};
    }
    return row->address;
}

void PostForm(RequestType type, std::vector<std::pair<std::string, std::string>> form,
              std::function<void(const std::optional<std::string>&)> callBack) {
    const std::string address = RequestAddress(type);
    // Without an address the callback runs at once, inside this call, so a caller must have its
    // state ready before it calls PostForm.
    if (address.empty()) {
        if (callBack) callBack(std::nullopt);
        return;
    }
    // The reply arrives even when the window that asked has been closed.
    ServerPort::Post(address, std::move(form), std::move(callBack));
}

// ---- model ----

std::optional<UserRoot> UIVillageInfoModel::ParseUserRoot(const std::optional<std::string>& reply) {
    if (!reply) return std::nullopt;
    auto root = ReadReply<UserRoot>(*reply);
    if (!root) return std::nullopt;
    // A reply with code 1 but no data is refused too, because readers of cacheUserRoot use its
    // data without testing it again.
    if (root->code != 1 || !root->data)
        return RefuseReply("用户数据请求失败，code:" + std::to_string(root->code) + " msg:" + root->msg);
    return root;
}

void UIVillageInfoModel::GetUserRank(std::uint64_t gdp,
                                     std::function<void(const std::optional<std::string>&)> callBack) {
    address = RequestAddress(RequestType::user);
    PostForm(RequestType::user, {{"gdp", std::to_string(gdp == 0 ? 1 : gdp)}}, std::move(callBack));
}

namespace {
// The GDP as a 64-bit number, held at the limit when it is larger. A negative value becomes 0
// first, since the cast to unsigned would turn -5 into 18446744073709551611.
std::uint64_t CurrentGdpNum() {
    const auto v = Wallet::Gdp().ToInt64Saturated();
    return v < 0 ? 0 : static_cast<std::uint64_t>(v);
}
}  // namespace

void UIVillageInfoModel::GetUserData() {
    // The callback keeps a bare pointer to this model, so the model has to live until the reply
    // arrives.
    GetUserRank(CurrentGdpNum(), [this](const std::optional<std::string>& reply) { InitUserData(reply); });
}

// Sends the same request as GetUserData; the difference is the reply handler, which opens the
// window on success.
void UIVillageInfoModel::ClickVillageBtnGetUserData() {
    GetUserRank(CurrentGdpNum(), [this](const std::optional<std::string>& reply) { ClickUserData(reply); });
}

// Returns false without touching the cache when the reply is refused, so an earlier good record
// survives a failed request.
bool UIVillageInfoModel::StoreUserData(const std::optional<std::string>& reply) {
    auto root = ParseUserRoot(reply);
    if (!root) return false;
    // Stored before the two refreshes below, because SetUserData paints from the cache and not
    // from the reply.
    cacheUserRoot = std::move(root);
    UIVillageInfoController::Instance().SetUserData();
    // The reply usually lands after the top bar's first refresh: show the server's name now.
    TopInfoController::Instance().TitleChange();
    return true;
}

void UIVillageInfoModel::InitUserData(const std::optional<std::string>& reply) {
    if (StoreUserData(reply)) return;
    // The tutorial decides whether its current step needed this reply.
    UIServices::Current().TutorialUserDataFailed();
}

// The record is stored before the window is asked for, so a window that opens here finds it in the
// cache.
void UIVillageInfoModel::ClickUserData(const std::optional<std::string>& reply) {
    if (StoreUserData(reply))
        ShowUIFormsIfBuilt("UIVillageInfoView");
    else
        UIServices::Current().TutorialUserDataFailed();
}

// Copies the current title, committee icon and group number from the tables into the model. A
// lookup that finds nothing leaves the previous value in place, except that currentTitleId always
// follows the wallet.
void UIVillageInfoModel::TitleChange() {
    auto* tables = TolvaneConfig::ConfigHelper::tableConfig();
    currentTitleId = Wallet::TitleId();
    if (const auto* row = tables ? tables->GetTitleConfigByid(currentTitleId) : nullptr) {
        currentTitleName = row->desc;
        currentChiefTitle = row->title;
    }
    if (const auto* row = UIServices::Current().GetCurCommitteeDefine())
        if (const engine::Sprite* icon = Framework::AtlasMgr::Instance().LoadSpriteByAtlas(&row->icon))
            currentSprite = *icon;
    if (const auto* village = tables ? tables->GetGeneralByGeneral_Type(TolvaneConfig::GeneralType::Village) : nullptr)
        talkGroupNum = village->String_Arg0;
}

// Finishes the rename begun by UpdatePlayerNameRequest. With no reply, an unreadable one or a code
// other than 1, the old name stays everywhere.
void UIVillageInfoModel::UpdatePlayerNameRespond(const std::optional<std::string>& reply) {
    if (!reply || !cacheUserRoot) return;
    auto respond = ReadReply<UpdatePlayerNickNameRespond>(*reply);
    if (!respond || respond->code != 1) return;
    // The mayor's own name is the village name the player chose: it takes the new suffix too, and
    // is saved with the player.
    const bool sameName = Wallet::PlayerName() == cacheUserRoot->data->nickname;
    // The reply carries no name, so the one kept in nickName at sending is adopted. The sameName
    // test has to come before this line, which overwrites the nickname it compares with.
    cacheUserRoot->data->nickname = nickName;
    if (sameName) Wallet::ChangeName(nickName);
    // Sent after the cache and the wallet have changed, so a listener that reads them sees the new
    // name.
    Framework::EventCenter::Broadcast(Framework::EventMsgType::TitleChange);
    if (auto* view = UIVillageInfoController::Instance().UIVillageInfoView) {
        view->SetVillageTitle(nickName, "");
        if (sameName) view->SetPlayerName(nickName, cacheUserRoot->data->user_id);
    }
}

// ---- controller ----

void UIVillageInfoController::Init() {
    model_ = std::make_unique<UIVillageInfoModel>();
    // The client toasts the server's sensitive-word text; the rename reply then only clears this.
    HttpSystem::Instance().onSensitiveWordRefused = [] {
        // Goes through Instance() instead of holding the model, so it reaches the current model
        // even after Init has replaced it.
        UIVillageInfoController::Instance().model().isSensitiveWord = true;
    };
    model_->GetUserData();
}

// Makes the model on first use, so callers need not wait for Init; Init puts a fresh one in its
// place, and references taken earlier end with the old one.
UIVillageInfoModel& UIVillageInfoController::model() {
    if (!model_) model_ = std::make_unique<UIVillageInfoModel>();
    return *model_;
}

std::string UIVillageInfoController::CachedNickname() const {
    if (!model_ || !model_->cacheUserRoot || !model_->cacheUserRoot->data) return {};
    return model_->cacheUserRoot->data->nickname;
}

std::optional<float> UIVillageInfoController::ProgressOfLevel(int level) {
    // Indexed by level - 1 in uneven steps: level 1 is an empty bar, level 4 gives 0.34 and level
    // 8 a full one.
    static constexpr float kFill[] = {0, 0.11f, 0.215f, 0.34f, 0.466f, 0.62f, 0.79f, 1};
    if (level < 1 || level > 8) return std::nullopt;
    return kFill[level - 1];
}

std::string UIVillageInfoController::GdpText(const UserRoot& root) {
    char share[32];
    // %g keeps six significant digits and drops trailing zeros, so a float 66.67 prints as "66.67"
    // and 100 as "100". Missing data counts as a share of 0.
    std::snprintf(share, sizeof share, "%g", static_cast<double>(root.data ? root.data->rank.gdp : 0));
    return Wallet::Gdp().TokenCountText() + FormatText(Framework::Localization::Get("BeatPlayers"), {share});
}

// The short refresh for when a reply lands while the window is open. The chief title shown is the
// one the model's TitleChange last stored; the table is not read again here.
void UIVillageInfoController::SetUserData() {
    auto* view = UIVillageInfoView;
    auto& m = model();
    if (!view || !m.cacheUserRoot) return;
    const UserData& data = *m.cacheUserRoot->data;
    if (view->playerIDText) view->playerIDText->text = data.user_id;
    if (view->gdpText) view->gdpText->text = GdpText(*m.cacheUserRoot);
    if (view->chiefTitleText) view->chiefTitleText->text = m.currentChiefTitle;
    view->SetPlayerName(Wallet::PlayerName(), data.user_id);
}

// The full refresh of the window. Texts from the tables and the wallet are painted even without a
// server record; the GDP, village name and id wait for one.
void UIVillageInfoController::RefreshDataInfo() {
    auto* view = UIVillageInfoView;
    if (!view) return;
    auto& m = model();
    // Comes first because the group number, the fallback village name and the icon in InitProgress
    // are read from the fields it fills.
    m.TitleChange();
    const float base = Wallet::BaseIncome();
    // An income factor of 1.25 is kept as a bonus of 0.25, while a base below 1, such as 0.5, is
    // passed on unchanged.
    view->incomeRatio = base >= 1 ? base - 1 : base;
    // The title's own share of the income bonus; policies and the tower add theirs elsewhere.
    const auto* titles = Framework::SystemControl::Get<TitleSystem>();
    const auto* title = titles ? titles->GetCurTitleDefine() : nullptr;
    if (view->titleAdditionText)
        view->titleAdditionText->text =
            FormatText(Framework::Localization::Get("TitleAdditional"),
                       {Framework::FloatTools::StandardizedPercentValue(title ? title->additionalNum : 0.0f)});
    if (view->talkGroupTxt) view->talkGroupTxt->text = m.talkGroupNum;
    InitProgress();
    if (!m.cacheUserRoot) return;
    const UserData& data = *m.cacheUserRoot->data;
    if (view->gdpText) view->gdpText->text = GdpText(*m.cacheUserRoot);
    // A player without a nickname on the server sees the title's name from the table instead.
    view->SetVillageTitle(data.nickname.empty() ? m.currentTitleName : data.nickname, "");
    if (view->IDTxt) view->IDTxt->text = data.user_id;
    view->SetPlayerName(Wallet::PlayerName(), data.user_id);
}

void UIVillageInfoController::InitProgress() {
    auto* view = UIVillageInfoView;
    if (!view || !view->progressImage) return;
    auto& level = Framework::FeatureHooks::Get().committeeLevel;
    // An unset hook counts as level 0, which is outside the range, so the bar keeps the fill it
    // had.
    const auto fill = ProgressOfLevel(level ? level() : 0);
    if (fill) view->progressImage->SetFillAmount(*fill);
    if (!view->iconImg) return;
    if (model().currentSprite) view->iconImg->sprite = *model().currentSprite;
    // The icon rides on the end of the fill, taken from the bar itself so that both agree when the
    // fill was left alone. At a width of 400 and a fill of 0.34 its x is 0.34 * 400 - 7 = 129.
    const float width = view->progressImage->node()->rect().sizeDelta.x;
    view->iconImg->node()->rect().anchoredPosition = {view->progressImage->fillAmount() * width - 7, 6};
}

// Swaps the previous committee's suffix at the end of the cached nickname for the current one and
// posts the result. Without a cached nickname or a current committee nothing is sent.
void UIVillageInfoController::UpdatePlayerNameRequest() {
    auto& m = model();
    const std::string cached = CachedNickname();
    if (cached.empty()) return;
    auto& committee = UIServices::Current().GetCurCommitteeDefine;
    const auto* current = committee ? committee() : nullptr;
    if (!current) return;
    // The previous rank is the committee row before the current one.
    std::string previousSuffix;
    if (auto* tables = TolvaneConfig::ConfigHelper::tableConfig()) {
        auto& rows = tables->Committee;
        // "Previous" means the row order of the table, not the Id value. The first row has none
        // before it, so the suffix stays empty and nothing is cut off.
        for (std::size_t i = 1; i < rows.size(); ++i)
            if (rows[i].Id == current->Id) previousSuffix = rows[i - 1].villageSuffix;
    }
    std::string base = cached;
    // The length test keeps the subtraction from wrapping below zero. With "-x" before and "-y"
    // now, "Oak-x" becomes "Oak-y"; a name without the old ending, such as "Oak", just gains the
    // new one.
    if (!previousSuffix.empty() && base.size() >= previousSuffix.size() &&
        base.compare(base.size() - previousSuffix.size(), previousSuffix.size(), previousSuffix) == 0)
        base.erase(base.size() - previousSuffix.size());
    // Set before the post, since UpdatePlayerNameRespond takes the accepted name from here.
    m.nickName = base + current->villageSuffix;
    PostForm(RequestType::ChangeName, {{"nickname", m.nickName}},
             [&m](const std::optional<std::string>& reply) { m.UpdatePlayerNameRespond(reply); });
}

}  // namespace Game
