/*
 * Runs the player's profile window with its sound switches, and the dialog that renames the player
 * for diamonds. The profile gets its data through UIVillageInfoController, while its switches live
 * in the prefs and are applied to the audio manager on Awake and on each click. A rename goes from
 * CanClick through OKClick to the server, and only a successful reply leads through
 * OnChangeNameReply to SetCacheData, which stores the name and closes the dialog. The price is
 * fixed when the request is sent and spent when the reply arrives.
 */
#include "player/ui_village_info_view.h"

#include "config/config_helper.h"
#include "engine/core/prefs.h"
#include "engine/core/random.h"
#include "engine/render/clipboard.h"
#include "framework/event_center.h"
#include "framework/json_util.h"
#include "framework/localization.h"
#include "framework/media/audio_manager.h"
#include "framework/message.h"
#include "framework/my_log.h"
#include "framework/ui/ui_hooks.h"
#include "framework/ui/ui_manager.h"
#include "framework/ui/ui_utils.h"
#include "player/net/net_data.h"
#include "player/net/read_reply.h"
#include "player/ui_menu.h"
#include "player/ui_services.h"
#include "player/village_info_controller.h"

namespace Game {

using Framework::Localization;
using Framework::UIUtils;

namespace {

// A switch pref: 1 on, anything else off; created as 1 when absent.
bool ReadMuted(const char* key) {
    if (!engine::Prefs::HasKey(key)) {
        engine::Prefs::SetInt(key, 1);
        engine::Prefs::Save();
    }
    // The pref says "on" while the result says "muted", so the value is turned round: a stored 1
    // gives false, a stored 0 gives true, and a missing key has just become 1 and gives false.
    return engine::Prefs::GetInt(key) != 1;
}

// Without an audio manager nothing is muted, but callers still keep their flag and pref, so the
// choice is applied when a later window wakes.
void MuteMusic(bool mute) {
    if (auto* audio = Framework::AudioManager::Instance()) audio->MuteMainMusic(mute);
}

void MuteClip(bool mute) {
    if (auto* audio = Framework::AudioManager::Instance()) audio->MuteClipMusic(mute);
}

}  // namespace

// ---- village info ----

void UIVillageInfoView::BindMembers(Framework::UIBinder& b) {
    b.Bind(villageTitleText, "villageTitleText");
    b.Bind(playerNameText, "playerNameText");
    b.Bind(IDTxt, "IDTxt");
    b.Bind(playerIDText, "playerIDText");
    b.Bind(gdpText, "gdpText");
    b.Bind(chiefTitleText, "chiefTitleText");
    b.Bind(titleAdditionText, "titleAdditionText");
    b.Bind(talkGroupTxt, "talkGroupTxt");
    b.Bind(progressImage, "progressImage");
    b.Bind(iconImg, "iconImg");
    b.Bind(tmpOpenImage, "tmpOpenImage");
    b.Bind(tmpCloseImage, "tmpCloseImage");
    b.Bind(closeBtn, "closeBtn");
    b.Bind(musicBtn, "musicBtn");
    b.Bind(clipBtn, "clipBtn");
    b.Bind(copyIDBtn, "copyIDBtn");
    b.Bind(copyGroupBtn, "copyGroupBtn");
    b.Bind(playerChangeNameBtn, "playerChangeNameBtn");
    b.Bind(mailBtn, "mailBtn");
}

void UIVillageInfoView::Awake() {
    UIBase::Awake();
    auto bind = [](Framework::MyButton* btn, std::function<void()> action) {
        if (btn) UIUtils::ButtonAddListener(btn, std::move(action));
    };
    bind(closeBtn, [this] { CloseUIBase(); });  // no banner is shown, so none to remove
    bind(musicBtn, [this] { MusicClick(); });
    bind(clipBtn, [this] { ClipClick(); });
    auto copy = [](engine::Text* from) {
        Framework::Message::Push("已复制!");
        if (from) engine::Clipboard::Current().SetText(from->text);
    };
    // The label is read at the click, not here, so the clipboard gets the text that is on display
    // at that time.
    bind(copyIDBtn, [this, copy] { copy(IDTxt); });
    bind(copyGroupBtn, [this, copy] { copy(talkGroupTxt); });
    bind(playerChangeNameBtn, [] { Framework::UIManager::Instance().ShowUIForms<UIVillageInfoChangeName>(); });
    if (mailBtn) mailBtn->SetInteractable(false);

    // Both switches are read before anything is drawn or muted, so the sound, the pictures and the
    // flags all start from the stored state.
    isMuteMain = ReadMuted("Main");
    isMuteClip = ReadMuted("Clip");
    MuteMusic(isMuteMain);
    MuteClip(isMuteClip);
    DrawSwitch(musicBtn, isMuteMain, "音乐");
    DrawSwitch(clipBtn, isMuteClip, "音效");
}

void UIVillageInfoView::SetViewToControl() { UIVillageInfoController::Instance().UIVillageInfoView = this; }

void UIVillageInfoView::Refresh() { UIVillageInfoController::Instance().RefreshDataInfo(); }

void UIVillageInfoView::SetVillageTitle(const std::string& title, const std::string& second) {
    if (villageTitleText) villageTitleText->text = title + second;
}

void UIVillageInfoView::SetPlayerName(const std::string& name, const std::string& id) {
    if (!playerNameText) return;
    playerNameText->text = name.empty() ? Localization::Get("DefinePlayerName") + id : name;
}

// The two tmp images serve only as sources of sprites: the button takes over the sprite of the one
// that fits its state. The label is expected on the button's second child, hence the child count
// test before Child(1).
void UIVillageInfoView::DrawSwitch(Framework::MyButton* btn, bool muted, const char* label) {
    if (!btn) return;
    const engine::Image* picture = muted ? tmpCloseImage : tmpOpenImage;
    if (auto* image = btn->node()->GetComponent<engine::Image>(); image && picture) image->sprite = picture->sprite;
    if (btn->node()->ChildCount() >= 2)
        if (auto* text = btn->node()->Child(1)->GetComponent<engine::Text>())
            text->text = std::string(label) + (muted ? "：关" : "：开");
}

void UIVillageInfoView::MusicClick() {
    isMuteMain = !isMuteMain;
    MuteMusic(isMuteMain);
    DrawSwitch(musicBtn, isMuteMain, "音乐");
    // Stored the other way round from the flag, as ReadMuted expects: muting writes 0, which reads
    // back as muted. Saving at once keeps the choice if the game ends abruptly.
    engine::Prefs::SetInt("Main", isMuteMain ? 0 : 1);
    engine::Prefs::Save();
}

// Same steps as MusicClick, with a flag and a pref of its own, so either sound can be off while
// the other plays.
void UIVillageInfoView::ClipClick() {
    isMuteClip = !isMuteClip;
    MuteClip(isMuteClip);
    DrawSwitch(clipBtn, isMuteClip, "音效");
    engine::Prefs::SetInt("Clip", isMuteClip ? 0 : 1);
    engine::Prefs::Save();
}

// ---- rename dialog ----

void UIVillageInfoChangeName::BindMembers(Framework::UIBinder& b) {
    b.Bind(inputField, "inputField");
    b.Bind(randomButton, "randomButton");
    b.Bind(sureButton, "sureButton");
    b.Bind(closeButton, "closeButton");
    b.Bind(costText, "costText");
    b.Bind(villageSuffixText, "villageSuffixText");
}

void UIVillageInfoChangeName::Awake() {
    UIBase::Awake();
    // The rows are kept as pointers into the config tables, not as copies, so the tables must stay
    // in place while the dialog lives. Without tables the price is 0 and no names are proposed.
    if (auto* tables = TolvaneConfig::ConfigHelper::tableConfig()) {
        _cfg = tables->GetGeneralByGeneral_Type(TolvaneConfig::GeneralType::ChangeNameView);
        for (auto& row : tables->RandomName) _nameCfg.push_back(&row);
    }
    if (randomButton) UIUtils::ButtonAddListener(randomButton, [this] { RandomName(); });
    if (sureButton) UIUtils::ButtonAddListener(sureButton, [this] { OKClick(); });
    if (closeButton) UIUtils::ButtonAddListener(closeButton, [this] { CloseView(); });
}

// The price is worked out again on each refresh because the first rename changes it. The suffix is
// shown beside the field rather than put in it; OKClick adds it to the typed name.
void UIVillageInfoChangeName::Refresh() {
    if (costText) costText->text = std::to_string(GetChangeNameCost());
    auto& committee = UIServices::Current().GetCurCommitteeDefine;
    const auto* row = committee ? committee() : nullptr;
    villageSuffix = row ? row->villageSuffix : "";
    if (villageSuffixText) villageSuffixText->text = villageSuffix;
    RandomName();
}

int UIVillageInfoChangeName::GetChangeNameCost() const {
    if (!_cfg) return 0;
    // A missing or zero pref means no rename has been stored yet and selects Int_Arg1; later
    // renames cost Int_Arg0. With 0 and 100 in those columns, the first rename would be free and
    // the next would cost 100.
    return engine::Prefs::GetInt(_firstChangeName, 0) == 0 ? _cfg->Int_Arg1 : _cfg->Int_Arg0;
}

void UIVillageInfoChangeName::RandomName() {
    if (_nameCfg.empty()) return;
    const int count = static_cast<int>(_nameCfg.size());
    // The two halves are drawn separately, so they usually come from different rows. Range has to
    // exclude its upper bound here: with 3 rows count is 3, but the last valid index is 2.
    const auto* first = _nameCfg[engine::Random::Range(0, count)];
    const auto* last = _nameCfg[engine::Random::Range(0, count)];
    _cacheName = first->FirstName + last->LastName;
    if (inputField) inputField->SetText(_cacheName);
}

// Besides checking, this copies the typed text into _cacheName, which OKClick goes on to send. A
// missing input field counts as an empty name.
bool UIVillageInfoChangeName::CanClick() {
    _cacheName = inputField ? inputField->text() : "";
    if (_cacheName.empty()) {
        Framework::Message::Push(Localization::Get("NameEmptyError"));
        return false;
    }
    if (_cacheName == Wallet::PlayerName()) {
        Framework::Message::Push(Localization::Get("NameEmptyRepeat"));
        return false;
    }
    return true;
}

void UIVillageInfoChangeName::OKClick() {
    if (!CanClick()) return;
    const int price = GetChangeNameCost();
    if (!Wallet::CheckConsumeDiamond(price)) {
        Framework::Message::Push(Localization::Get("ChangeNameFaild"));
        return;
    }
    // Kept for the reply, so that the amount spent is the amount just checked.
    pendingPrice_ = price;
    Framework::UIManager::Instance().ShowUIForms<UILoadingView>();
    // Added only after the checks. A retry does not double it, because CanClick reads the field
    // afresh: "Oak" with the suffix "ton" is sent as "Oakton" each time.
    _cacheName += villageSuffix;
    // The dialog may be gone when the reply arrives. The handle then yields null and the reply is
    // dropped instead of reaching a dead object.
    engine::Handle<UIVillageInfoChangeName> self(this);
    PostForm(TolvaneConfig::RequestType::ChangeName, {{"nickname", _cacheName}},
             [self](const std::optional<std::string>& reply) {
                 if (auto* dialog = self.Get()) dialog->OnChangeNameReply(reply);
             });
}

void UIVillageInfoChangeName::OnChangeNameReply(const std::optional<std::string>& reply) {
    // Closed before anything is decided, because several paths below return early and would
    // otherwise leave the loading window up.
    Framework::UIManager::Instance().CloseUIForms<UILoadingView>();
    auto& model = UIVillageInfoController::Instance().model();
    if (model.isSensitiveWord) {  // the client has toasted the server's text; the dialog stays
        // Cleared here so that the reply to the next attempt is not taken for another refusal.
        model.isSensitiveWord = false;
        return;
    }
    if (!reply) return;  // the client has toasted the failure; the dialog stays
    // Only a success envelope renames: anything else spends and stores nothing.
    auto respond = ReadReply<UpdatePlayerNickNameRespond>(*reply);
    if (!respond || respond->code != 1) {
        if (respond) RefuseReply("改名失败，code:" + std::to_string(respond->code));
        return;
    }
    Framework::Message::Push(Localization::Get("ChangeNameDone"));
    // Uses the stored price, not a fresh GetChangeNameCost, whose answer changes as soon as
    // SetCacheData sets the first-rename pref.
    Wallet::ConsumeDiamond(pendingPrice_);
    Framework::MyLog::Log("修改名称花费钻石", "1002", pendingPrice_);  // the spend report sends nothing
    SetCacheData();                                                    // ends with the close step, run once
    // Sent after SetCacheData, so listeners that read the name find the new one.
    Framework::EventCenter::Broadcast(Framework::EventMsgType::TitleChange);
    Framework::UIHooks::FunctionClicked(51, "", "");
}

void UIVillageInfoChangeName::SetCacheData() {
    engine::Prefs::SetInt(_firstChangeName, 1);
    engine::Prefs::Save();
    Wallet::ChangeName(_cacheName);
    auto& controller = UIVillageInfoController::Instance();
    // The top bar opens the profile without a request while this cache is filled, so the cached
    // nickname has to follow the rename.
    if (auto& root = controller.model().cacheUserRoot; root && root->data) root->data->nickname = _cacheName;
    // The id can be left empty because the name is not: CanClick has refused empty names, so the
    // default name is not needed.
    if (controller.UIVillageInfoView) controller.UIVillageInfoView->SetPlayerName(_cacheName, "");
    // Must come last, since closing clears _cacheName, which the lines above still use.
    CloseView();
}

// Shared by the close button and a successful rename, so the guide gets its report in both cases.
void UIVillageInfoChangeName::CloseView() {
    if (inputField) inputField->SetText("");
    _cacheName.clear();
    CloseUIBase();
    UIServices::SetStateMachine();
}

}  // namespace Game
