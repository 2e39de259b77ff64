/*
 * Draws the arena and plays its duels on data that the shared rank controller and its model hold.
 * A click on an opponent broadcasts that player's entry, and a click on a history row stores the
 * target in the model and sends a revenge request. The fighters are placed first, then
 * PKGOSetActive(true) starts a chain of timers in which each step registers the next. Those timers
 * share one list, so a skip, a restart or the window's destruction can cancel what is left. PKEnd
 * then hands control back to the rank controller.
 */
#include "competitions/charm_city/ui_charm_city_rank.h"

#include <algorithm>
#include <cmath>

#include "competitions/charm_city/charm_city_controller.h"
#include "competitions/charm_city/charm_city_forms.h"
#include "competitions/charm_city/charm_city_hooks.h"
#include "competitions/charm_city/charm_city_rank_controller.h"
#include "competitions/charm_city/charm_city_stages.h"
#include "competitions/charm_city/ui_charm_city.h"
#include "config/config_helper.h"
#include "engine/assets/asset_manager.h"
#include "engine/core/node.h"
#include "engine/json/json.h"
#include "framework/localization.h"
#include "framework/media/atlas_mgr.h"
#include "framework/media/audio_manager.h"
#include "framework/media/spine_tools.h"
#include "framework/message.h"
#include "framework/ui/ui_components.h"
#include "framework/ui/ui_hooks.h"
#include "framework/ui/ui_manager.h"
#include "framework/ui/ui_utils.h"
#include "framework/ui/view_steps.h"
#include "player/ads/ads_system.h"
#include "player/ads/sdk_tool.h"
#include "player/rewards/ui_show_rewards_view.h"
#include "player/text_format.h"
#include "player/token_num.h"
#include "player/ui_menu.h"
#include "player/ui_services.h"
#include "supervisors/supervisor_controller.h"
#include "supervisors/supervisor_figure.h"

namespace Game {

using Framework::CallBack;
using Framework::EventMsgType;

namespace {

using Framework::Show;

constexpr const char* kRowTemplate = "Assets/GameAssets/UI/Cells/CharmCityPlayer.json";

// The season's own data; none before the season's model exists (the template check).
const CharmCitySelfData* SeasonCache() {
    // The pointer leads into the live model, so it is fetched anew for each use and not kept.
    auto& control = CharmCityController::Instance();
    return control.charmCityModel ? &control.charmCityModel->cacheSelfData : nullptr;
}
// A limit of 10 with 3 used gives 7. Without season data the answer is 0, which disables the PK
// and revenge buttons.
int ChallengesLeft() {
    const auto* cache = SeasonCache();
    return cache ? cache->limit - cache->count : 0;
}

// A null root, a missing child and a child without the component all give null, so callers need
// one check and a template may leave a part out.
template <class T>
T* At(engine::Node* root, const char* path) {
    engine::Node* n = root ? root->Find(path) : nullptr;
    return n ? n->GetComponent<T>() : nullptr;
}

void SetText(engine::Node* root, const char* path, const std::string& text) {
    if (auto* t = At<engine::Text>(root, path)) t->text = text;
}

// Each lookup passes null on to the next, so an unknown supervisor or a missing sprite leaves the
// image as it was.
void SetPicture(engine::Image* img, int supervisor) {
    const auto* tables = TolvaneConfig::ConfigHelper::tableConfig();
    const auto* row = img && tables ? tables->GetSupervisorByid(supervisor) : nullptr;
    if (const auto* sprite = row ? Framework::AtlasMgr::Instance().LoadSpriteByAtlas(&row->resultImg) : nullptr)
        img->sprite = *sprite;
}

// A fighter: the supervisor's figure idling on its picture, which stays clear behind it. The
// opponent wears the plain skin; the player's fighter what it wears.
engine::Skeleton* PlaceFighter(engine::Image* holder, int supervisor, bool ownSkin) {
    if (!holder) return nullptr;
    // The figure of the previous duel goes first, or fighters would pile up on one picture. The
    // early exits below return null, and the callers store that, so they don't keep a pointer to
    // the removed figure.
    Framework::UIUtils::ClearAllChildren(holder->node());
    holder->color = engine::Color::Clear();
    Supervisor* s = SupervisorController::Instance().GetSupervisor(supervisor);
    if (!s) return nullptr;
    // A copy, because the skin is changed for display only. Writing -1 through the pointer would
    // undress the player's own supervisor everywhere.
    Supervisor dressed = *s;
    if (!ownSkin) dressed.CurSkinId = -1;
    engine::Node* figure = MakeSupervisorFigure(dressed, holder->node());
    auto* skeleton = figure ? figure->GetComponent<engine::Skeleton>() : nullptr;
    if (!skeleton) return nullptr;
    if (!ownSkin) Framework::SpineAnimationTool::RefreshSpineSkin(skeleton, std::string("default"));
    // The loop runs on track 0, the same track on which SetSpineResultAni later puts the win or
    // lose loop, so the result replaces the idling.
    skeleton->SetAnimation(0, "idle", true);
    return skeleton;
}

std::string Localised(const char* key, const std::string& arg) {
    return FormatText(Framework::Localization::Get(key), {arg});
}

// The row template named in the config table wins when it isn't empty. The built-in path serves
// when the table, the row or the value is missing.
std::string RowTemplate() {
    const auto* tables = TolvaneConfig::ConfigHelper::tableConfig();
    const auto* general = tables ? tables->GetGeneralByGeneral_Type(TolvaneConfig::GeneralType::CharmCity) : nullptr;
    return general && !general->String_Arg0.empty() ? general->String_Arg0 : kRowTemplate;
}

}  // namespace

// The victory flag belongs to the side that started the duel, so a passive entry reads it the
// other way round: passive with victory false means that the player won. Exactly one of the three
// marks is set in every case. The order is revenge button, victory mark, defeat mark.
RecordMarks MarksOf(bool passive, bool victory, bool revenge) {
    if (!passive) return {false, victory, !victory};
    if (!victory) return {false, true, false};  // the other side started it and lost
    if (revenge) return {false, false, true};
    return {true, false, false};  // lost to a challenger, not avenged yet
}

// ---- rows ----

void CharmCityPlayer::InitData(engine::Node* row, int rankLevel, const std::string& gdp, int avatar, int id,
                               const std::string& name, int integral) {
    SetText(row, "gdpTxt", Localised("CharmCityPlayerGDP", PlainText(gdp)));
    SetText(row, "nameTxt", name.empty() ? std::to_string(id) : PlainText(name));
    SetPicture(At<engine::Image>(row, "headImg"), avatar == 0 ? CharmCityController::kNoAvatar : avatar);
    SetText(row, "integralTxt", Localised("CharmCityRankPlayerIntegral", std::to_string(integral)));
    auto* pk = At<Framework::MyButton>(row, "pkBtn");
    if (!pk) return;
    pk->SetInteractable(ChallengesLeft() > 0);
    // Filling a row a second time would otherwise add a second listener, and one click would start
    // two duels.
    Framework::UIUtils::ButtonRemoveListener(pk);
    // Here rankLevel goes on as the index into the model's playerData, so it has to be the row's
    // zero-based place in that list and not a rank counted from 1.
    Framework::UIUtils::ButtonAddListener(pk, [row, rankLevel] { GetPKPlayerID(row, rankLevel); });
}

// The id is a position in playerData, not a player's id. The list may have changed since the row
// was built, hence the range check before anything is shown or sent.
void CharmCityPlayer::GetPKPlayerID(engine::Node* row, int id) {
    if (CharmCityHooks::FighterId() == -1) {
        Framework::Message::Push("大哥还没有主管就来PK啦!");
        return;
    }
    const auto& opponents = CharmCityRankController::Instance().rankModel->playerData;
    if (id < 0 || id >= static_cast<int>(opponents.size())) return;
    Framework::UIManager::Instance().ShowUIForms<UILoadingView>();
    // Switched off before the broadcast, so that a second tap can't send the same challenge again.
    if (auto* pk = At<Framework::MyButton>(row, "pkBtn")) pk->SetInteractable(false);
    Framework::EventCenter::Broadcast(EventMsgType::PKID, opponents[static_cast<std::size_t>(id)]);
}

void ChallengeRecordItem::Init(engine::Node* row, int id, int avatar, const std::string& time, const std::string& name,
                               int integral, bool revenge, bool passive, bool victory) {
    SetText(row, "nameTxt", name.empty() ? std::to_string(id) : PlainText(name));
    // Replaced before the listener below captures it, so the revenge duel gets the same picture as
    // the row.
    if (avatar == 0) avatar = CharmCityController::kNoAvatar;
    if (auto* t = At<engine::Text>(row, "integralTxt")) {
        t->text = std::to_string(integral);
        // A loss of points is red. Zero counts as a gain and is green.
        t->color = integral < 0 ? engine::Color{0xE0, 0x3C, 0x28, 255} : engine::Color{0x2E, 0xA0, 0x43, 255};
    }
    SetPicture(At<engine::Image>(row, "headImg"), avatar);
    SetText(row, "timeTxt", PlainText(time));
    auto* button = At<Framework::MyButton>(row, "challengeBtn");
    const RecordMarks marks = MarksOf(passive, victory, revenge);
    // The row is dereferenced here without a check, unlike in the helpers above, so callers must
    // pass a real row. OnGetItemByIndex makes sure of that.
    Show(row->Find("victoryImg"), marks.victoryMark);
    Show(row->Find("defeateImg"), marks.defeatMark);
    if (!button) return;
    Show(button->node(), marks.revengeButton);
    // The list recycles its rows, so the button may still carry the listener of another entry,
    // with that entry's id and name.
    Framework::UIUtils::ButtonRemoveListener(button);
    Framework::UIUtils::ButtonAddListener(button,
                                          [row, id, avatar, name] { ClickChallengeBtn(row, id, avatar, name); });
    // Set again at each fill, which also revives a button that ClickChallengeBtn switched off
    // while the row showed an earlier entry.
    button->SetInteractable(ChallengesLeft() > 0);
}

void ChallengeRecordItem::ClickChallengeBtn(engine::Node* row, int id, int avatar, const std::string& name) {
    if (CharmCityHooks::FighterId() == -1) {
        Framework::Message::Push("大哥要想复仇需要有主管哦!");
        return;
    }
    auto& control = CharmCityRankController::Instance();
    // One duel at a time: the revenge fields below hold a single target, and a second click would
    // overwrite it.
    if (control.DuelUnderWay()) return;
    if (auto* button = At<Framework::MyButton>(row, "challengeBtn")) button->SetInteractable(false);
    auto& model = *control.rankModel;
    // The request carries only the id. Picture and name are left in the model beforehand, so they
    // are in place whenever the answer arrives.
    model.revengeAwaited = true;
    model.revengeAvatar = avatar;
    model.revengeID = id;
    model.revengeName = name;
    control.RevengeRequest(id);
}

// ---- window ----

void UICharmCityRank::BindMembers(Framework::UIBinder& b) {
    b.Bind(recordBtn, "Panel/recordBtn");
    b.Bind(closeBtn, "Panel/closeBtn");
    b.Bind(addChallengeNumBtn, "Panel/addChallengeNumBtn");
    b.Bind(challengeNumTxt, "Panel/challengeNumTxt");
    b.Bind(gdpTxt, "Panel/gdpTxt");
    b.Bind(selfHead, "Panel/selfHead");
    b.Bind(content, "Panel/opponents/content");
    b.Bind(recordGo, "recordGo");
    b.Bind(closeRecordBtn, "recordGo/closeRecordBtn");
    b.Bind(mLoopListView, "recordGo/mLoopListView");
    b.Bind(PKGo, "PKGo");
    b.Bind(shipBtn, "PKGo/shipBtn");
    b.Bind(leftAni, "PKGo/Content/leftAni");
    b.Bind(rightAni, "PKGo/Content/rightAni");
    b.Bind(spineRootSelf, "PKGo/Content/leftAni/spineRootSelf");
    b.Bind(playerNameTxt, "PKGo/Content/leftAni/playerNameTxt");
    b.Bind(playerGDPTxt, "PKGo/Content/leftAni/playerGDPTxt");
    b.Bind(spineRootOther, "PKGo/Content/rightAni/spineRootOther");
    b.Bind(challengeNameTxt, "PKGo/Content/rightAni/challengeNameTxt");
    b.Bind(challengeGDPTxt, "PKGo/Content/rightAni/challengeGDPTxt");
    b.Bind(VSAni, "PKGo/Content/VSAni");
    b.Bind(Winner, "PKGo/Content/Winner");
    b.Bind(Effect2, "PKGo/Content/Effect2");
    b.Bind(Effect3, "PKGo/Content/Effect3");
    // PopTextAni clones this label under PKGo/Content, so the label and its two anchors have to
    // stay within that branch of the template.
    b.Bind(tmpTextObj, "PKGo/Content/tmpTextObj");
    b.Bind(pos1, "PKGo/Content/pos1");
    b.Bind(pos2, "PKGo/Content/pos2");
}

// The controller reaches the window through this handle, and OnDestroy takes it back.
void UICharmCityRank::SetViewToControl() {
    CharmCityRankController::Instance().uiCharmCityRank = engine::Handle<UICharmCityRank>(this);
}

void UICharmCityRank::Awake() {
    UIBase::Awake();
    using Framework::UIUtils;
    UIUtils::ButtonAddListener(closeBtn, [this] { ClickCloseBtn(); });
    UIUtils::ButtonAddListener(recordBtn, [this] { ClickRecordBtn(); });
    UIUtils::ButtonAddListener(addChallengeNumBtn, [this] { ClickAddChallengeNumBtn(); });
    UIUtils::ButtonAddListener(closeRecordBtn, [this] { ClickCloseRecordBtn(); });
    UIUtils::ButtonAddListener(shipBtn, [this] { ClickShipBtn(); });
    listeners_.Add(EventMsgType::ChallengeNumChange, CallBack<int>(this, &UICharmCityRank::RefreshChallengeNum));
    listeners_.Add(EventMsgType::AdsPlayFailed, CallBack<AdsType>(this, &UICharmCityRank::OnPVPAddAdPlayFailed));
    listeners_.Add(EventMsgType::SpvsrSkinChanged, CallBack<int>(this, &UICharmCityRank::OnSpvsrSkinChanged));
    // Without season data the limit counts as 0, which leaves the refill button enabled.
    InitChallengeNumBtnActive(SeasonCache() ? SeasonCache()->limit : 0);
    tmpObjList.clear();
    // This label is only the pattern for the falling numbers. Its clones are shown, never the
    // label itself.
    Show(tmpTextObj, false);
    Show(recordGo, false);
}

void UICharmCityRank::OnDestroy() {
    // The steps capture this window, so they are cancelled before it goes.
    StopVersus();
    listeners_.Clear();
    // HasInstance keeps the teardown from creating the controller anew. The comparison leaves the
    // handle alone if another window has registered itself since.
    if (CharmCityRankController::HasInstance() && CharmCityRankController::Instance().uiCharmCityRank.Get() == this)
        CharmCityRankController::Instance().uiCharmCityRank = {};
}

void UICharmCityRank::Refresh() {
    SDKTool::OnFunctionClicked(11);
    SDKTool::OnAdsModuleActived(TolvaneConfig::FucntionModuleType::CharmCity);
    if (gdpTxt) gdpTxt->text = "我的GDP：" + Wallet::Gdp().TokenCountText();
    PKGOSetActive(false);
    auto& control = CharmCityRankController::Instance();
    control.PlayerDataRequest();
    control.rankModel->GetPKPlayerData();
    const int fighter = CharmCityHooks::FighterId();
    // Without a fighter the id is negative, and picture 1 is shown instead.
    SetPicture(selfHead, fighter < 0 ? 1 : fighter);
    RefreshChallengeNum(ChallengesLeft());
}

void UICharmCityRank::RefreshChallengeNum(int num) {
    if (challengeNumTxt) challengeNumTxt->text = Localised("ChallengeNum", std::to_string(num));
}

// A limit of 10 still allows a refill, 11 doesn't.
void UICharmCityRank::InitChallengeNumBtnActive(int limitNum) {
    if (addChallengeNumBtn) addChallengeNumBtn->SetInteractable(limitNum <= kRefillableLimit);
}

void UICharmCityRank::PKGoInit() {
    for (auto* n : {Winner, VSAni, leftAni, rightAni}) Show(n, false);
}

// The pieces are hidden both on opening and on closing, so a duel doesn't begin with the last
// one's winner mark on show. Both fighters and the model's gdp must be set before this is called
// with true, because the sequence starts at once.
void UICharmCityRank::PKGOSetActive(bool active) {
    PKGoInit();
    Show(PKGo, active);
    if (!active) return;
    if (auto* audio = Framework::AudioManager::Instance()) audio->LongMusicCheckTrigger("UIBeautyContestView");
    CharmCityRankPK();
}

// A timer that has fired stays in the list until StopVersus clears it. That is why Versus() holds
// true in the gaps between steps and not just while a timer is pending.
void UICharmCityRank::After(float seconds, std::function<void()> step) {
    charmcityRankPK.push_back(Framework::Timer::Register(seconds, std::move(step), nullptr, false, false, this));
}

void UICharmCityRank::StopVersus() {
    for (auto& t : charmcityRankPK) Framework::Timer::Cancel(t);
    charmcityRankPK.clear();
}

// Any earlier run is cancelled first, so two sequences can't drive the same nodes. With the
// default timings the fighters appear at 0.3 s, the VS sign at 0.7 s, the first effect at 0.9 s,
// and the count starts at 1.2 s. The window template may change all of these but the fixed 0.2 s.
void UICharmCityRank::CharmCityRankPK() {
    StopVersus();
    After(VS_Person, [this] {
        Show(leftAni, true);
        Show(rightAni, true);
        Framework::UIHooks::PlayShortSound("sound_lightting_1");
        After(VS_Wait, [this] {
            Show(VSAni, true);
            Framework::UIHooks::PlayShortSound("sound_vs_1");
            After(0.2f, [this] {
                Show(Effect2, true);
                After(GDP_Wait, [this] {
                    Show(Effect3, true);
                    // Both figures fall by the smaller GDP: the weaker side ends at 0.
                    const TokenNum mine = Wallet::Gdp();
                    const TokenNum theirs(std::to_string(CharmCityRankController::Instance().rankModel->gdp));
                    // Both amounts are fixed at the start of the count and captured by value, so a
                    // wallet that changes meanwhile doesn't make the figures jump.
                    const TokenNum count = mine < theirs ? mine : theirs;
                    // The update callback can't alter what it captures by value, so the values it
                    // carries from one update to the next live behind shared pointers.
                    auto state = std::make_shared<std::pair<float, int>>(1.0f, 0);  // previous v, steps
                    auto sum = std::make_shared<float>(0.0f);
                    Framework::UIHooks::PlayShortSound("sound_number_chang_1");
                    // Registered directly, since After has no callback for each update, but pushed
                    // to the same list so that a skip stops the count too.
                    charmcityRankPK.push_back(Framework::Timer::Register(
                        GDP_ing, [this] { Complete(); },
                        [this, mine, theirs, count, state, sum](float elapsed) {
                            // The share still to fall goes from 1 to 0, and the 0.01 floor
                            // prevents a division by zero. With 100 against 300 and a 1.2 s count,
                            // 0.6 s gives v = 0.5 and down = 50, so the figures read 50 and 250.
                            // They finish at 0 and 200.
                            const float v = std::max(0.0f, 1.0f - elapsed / std::max(0.01f, GDP_ing));
                            const TokenNum down = count * (1.0f - v);
                            if (challengeGDPTxt) challengeGDPTxt->text = (theirs - down).TokenCountText();
                            if (playerGDPTxt) playerGDPTxt->text = (mine - down).TokenCountText();
                            *sum += state->first - v;
                            // Six updates only add up and the seventh pops the label, so the
                            // numbers stay readable. Each label shows what was lost since the one
                            // before: if v fell from 1 to 0.9 and count is 100, it reads -10.
                            if (state->second > 5) {
                                const std::string text = (count * *sum).TokenCountText();
                                PopTextAni(text, pos1);
                                PopTextAni(text, pos2);
                                state->second = 0;
                                *sum = 0;
                            } else {
                                ++state->second;
                            }
                            state->first = v;
                        },
                        false, false, this));
                    After(Close_Wait, [this] { PKEnd(); });
                });
            });
        });
    });
}

// The winner is worked out from the two GDP amounts, with the wallet read afresh. A tie goes to
// the player.
void UICharmCityRank::Complete() {
    const TokenNum theirs(std::to_string(CharmCityRankController::Instance().rankModel->gdp));
    SetSpineResultAni(Wallet::Gdp() >= theirs);
}

void UICharmCityRank::SetSpineResultAni(bool isWin) {
    Show(VSAni, false);
    Show(Winner, true);
    engine::Image* side = isWin ? spineRootSelf : spineRootOther;
    if (Winner && side) {
        auto at = side->node()->rect().WorldPosition();
        // Lifts the mark 25 units above the winning figure's position.
        at.y += 25;
        Winner->rect().SetWorldPosition(at);
    }
    // The winner loops its win, the loser its defeat.
    if (_SlefSkeletonGraphic) _SlefSkeletonGraphic->SetAnimation(0, isWin ? "win" : "lose", true);
    if (_OtherSkeletonGraphic) _OtherSkeletonGraphic->SetAnimation(0, isWin ? "lose" : "win", true);
}

// A skin change re-dresses the player's fighter and the fighter on an open result panel.
void UICharmCityRank::OnSpvsrSkinChanged(int id) {
    Supervisor* s = SupervisorController::Instance().GetSupervisor(id);
    if (!s) return;
    // Only the player's own figure follows the change. An opponent with the same supervisor keeps
    // the plain skin.
    if (id == selfFighter && _SlefSkeletonGraphic) DressSupervisorFigure(_SlefSkeletonGraphic->node(), *s);
    auto* rewards = Framework::UIManager::Instance().FindLoaded<UIShowRewardsView>();
    // The rewards view can carry other kinds of data, and the cast yields null unless it is
    // showing an arena result.
    auto* panel = rewards ? dynamic_cast<CharmCityPKShowRewards*>(rewards->dataBase.get()) : nullptr;
    if (panel && panel->fighter == id) DressSupervisorFigure(panel->aniPrefab.Get(), *s);
}

void UICharmCityRank::PopTextAni(const std::string& text, engine::Node* posObj) {
    if (!tmpTextObj || !posObj || !PKGo) return;
    engine::Node* label = nullptr;
    // Finished labels are reused. Several can be in flight at once, since each lasts 0.8 s, and a
    // new one is cloned only when none is waiting.
    if (!tmpObjList.empty()) {
        label = tmpObjList.front();
        tmpObjList.erase(tmpObjList.begin());
    } else {
        label = engine::Node::Instantiate(*tmpTextObj, PKGo->Find("Content"));
    }
    if (!label) return;
    label->SetActive(true);
    if (auto* t = label->GetComponent<engine::Text>()) {
        t->text = "-" + text;
        // A reused label comes back fully faded and would stay invisible without this.
        t->color.a = 255;
    }
    // Placed before its anchored position is read, because the rise below is counted from that
    // start. The other order would send a reused label back to where it last ended.
    label->rect().SetWorldPosition(posObj->rect().WorldPosition());
    const engine::Vec2 start = label->rect().anchoredPosition;
    // The label may be destroyed before its timer runs out, and the handle then gives null. The
    // timer stays out of the sequence's list, so skipping a duel doesn't strand a half-faded label
    // outside the pool.
    engine::Handle<engine::Node> held(label);
    // Rises 10 units while it fades over 0.8 s, then waits hidden in the pool.
    Framework::Timer::Register(
        0.8f,
        [this, held] {
            if (engine::Node* n = held.Get()) {
                n->SetActive(false);
                tmpObjList.push_back(n);
            }
        },
        [held, start](float elapsed) {
            engine::Node* n = held.Get();
            if (!n) return;
            // After 0.4 s k is 0.5: the label is 5 units up with an alpha of 127.
            const float k = std::min(1.0f, elapsed / 0.8f);
            n->rect().anchoredPosition = {start.x, start.y + 10 * k};
            if (auto* t = n->GetComponent<engine::Text>()) t->color.a = static_cast<std::uint8_t>(255 * (1 - k));
        },
        false, false, this);
}

void UICharmCityRank::PKEnd() {
    // The steps are cancelled before the controller takes over, so none of them can touch the
    // layer afterwards.
    StopVersus();
    CharmCityRankController::Instance().PKEnd();
    if (auto* audio = Framework::AudioManager::Instance()) audio->ChangeMainMusic();
}

void UICharmCityRank::SetPKPlayerData(int avatar, const std::string& name, const std::string& gdp) {
    SetPicture(selfHead, avatar);
    // Remembered so that OnSpvsrSkinChanged can tell whether a change concerns the figure on
    // stage.
    selfFighter = avatar;
    _SlefSkeletonGraphic = PlaceFighter(spineRootSelf, avatar, true);
    if (playerNameTxt) playerNameTxt->text = PlainText(name);
    // The GDP arrives as finished text and stays until the count overwrites it.
    if (playerGDPTxt) playerGDPTxt->text = gdp;
}

void UICharmCityRank::SetPKChallengePlayerData(int avatar, const std::string& name, const std::string& gdp) {
    _OtherSkeletonGraphic = PlaceFighter(spineRootOther, avatar, false);
    if (challengeNameTxt) challengeNameTxt->text = PlainText(name);
    if (challengeGDPTxt) challengeGDPTxt->text = gdp;
}

engine::Node* UICharmCityRank::NewOpponentRow() {
    if (!content) return nullptr;
    engine::Node* row = engine::AssetManager::Instantiate(RowTemplate(), content);
    if (!row) return nullptr;
    // The new row is already a child, so its own index is the count less one. With rows 100 high
    // the third has k = 2 and sits at -250, the middle of its slot. The list must be emptied with
    // ClearData before a rebuild, or the new rows continue below the old ones.
    const int k = content->ChildCount() - 1;
    row->rect().anchoredPosition = {0, -row->rect().sizeDelta.y * (static_cast<float>(k) + 0.5f)};
    return row;
}

// The loop relies on immediate destruction: with a deferred one the child count wouldn't drop and
// the loop would never end.
void UICharmCityRank::ClearData() {
    if (!content) return;
    while (content->ChildCount() > 0) engine::Node::DestroyImmediate(content->Child(content->ChildCount() - 1));
}

void UICharmCityRank::InitLoopListView() {
    if (!mLoopListView) return;
    // Set before the item count, so that rows created by the count already have something to fill
    // them.
    mLoopListView->onFill = [this](engine::Node* row, int index) { OnGetItemByIndex(row, index); };
    mLoopListView->SetItemCount(static_cast<int>(cacheRecordData.size()));
}

// cacheRecordData has to be updated first, because the cells are filled from it and an index
// beyond its end leaves the row untouched. The explicit refresh redraws visible cells even when
// the count is the same as before.
void UICharmCityRank::SetLoopListView(int count) {
    if (!mLoopListView) return;
    mLoopListView->SetItemCount(count);
    mLoopListView->RefreshCells();
}

void UICharmCityRank::OnGetItemByIndex(engine::Node* row, int index) {
    if (!row || index < 0 || index >= static_cast<int>(cacheRecordData.size())) return;
    const auto& r = cacheRecordData[static_cast<std::size_t>(index)];
    ChallengeRecordItem::Init(row, r.id, r.avatar, r.time, r.nickname, r.integral, r.revenge, r.passive, r.victory);
}

void UICharmCityRank::ClickCloseBtn() {
    Framework::UIManager::Instance().CloseUIForms<UICharmCityRank>();
    Framework::UIManager::Instance().ShowUIForms<UICharmCity>();
}

void UICharmCityRank::ClickRecordBtn() {
    // The panel opens without waiting for the answer to this request.
    CharmCityRankController::Instance().PKRecordRequest();
    Show(recordGo, true);
}

void UICharmCityRank::ClickCloseRecordBtn() { Show(recordGo, false); }

void UICharmCityRank::ClickAddChallengeNumBtn() {
    // Holds back further taps while the video is being started. OnPVPAddAdPlayFailed lifts the
    // pause if it fails.
    if (addChallengeNumBtn) addChallengeNumBtn->PauseClick();
    SDKTool::OnFunctionClicked(9);
    SDKTool::OnAdsClickedEvent(SDKAdsEvent::Begin, 33);
    // The extra challenge is requested from the callback, not on the click. The callback captures
    // nothing of the window, so it doesn't depend on the window still being open.
    AdsSystem::Entry().ShowAds(AdsType::CharmCityAddCount, [] {
        SDKTool::OnAdsClickedEvent(SDKAdsEvent::End, 34);
        CharmCityRankController::Instance().AddChallengeNumRequest();
    });
}

// Skips the rest of the animation and leaves through the same PKEnd as a duel that ran its course.
void UICharmCityRank::ClickShipBtn() {
    StopVersus();
    PKEnd();
}

void UICharmCityRank::OnPVPAddAdPlayFailed(AdsType type) {
    // The event reports failures of every kind of ad, so the type is checked before the button is
    // released.
    if (type == AdsType::CharmCityAddCount && addChallengeNumBtn) addChallengeNumBtn->AllowClick();
}

void RegisterCharmCityRankWindow() {
    engine::ComponentTypes::Register(
        std::string(UICharmCityRank::kUIName),
        [](engine::Node& n, const nlohmann::json& j, engine::TemplateLinks&) -> engine::Component* {
            auto* w = n.AddComponent<UICharmCityRank>();
            Framework::ReadWindowFields(*w, j);
            // A timing is taken from the template only if it is there and is a number. Otherwise
            // the member keeps its default.
            for (auto [key, field] : {std::pair{"VS_Person", &UICharmCityRank::VS_Person},
                                      {"VS_Wait", &UICharmCityRank::VS_Wait},
                                      {"GDP_Wait", &UICharmCityRank::GDP_Wait},
                                      {"GDP_ing", &UICharmCityRank::GDP_ing},
                                      {"Close_Wait", &UICharmCityRank::Close_Wait}})
                if (j.contains(key) && j.at(key).is_number()) w->*field = j.at(key).get<float>();
            return w;
        });
}

}  // namespace Game
