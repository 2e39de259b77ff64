/*
 * Runs the village map from opening to teardown. Awake pairs the build signs with the slot rows by
 * index, has the controller load the buildings, then sets up the scene, statue, hint hand and
 * loudspeaker loop. The sign table it fills is what the later slot and sign lookups read, so it
 * has to exist before them. A click on a sign starts a founding job in the controller, and
 * PlayNewBuilding ends one with a second of smoke before the building is revealed. MakingBuild
 * spans that time and is cleared only when the controller counts no founding under way.
 */
#include "village/map/ui_back_ground.h"

#include <algorithm>

#include "config/config_helper.h"
#include "engine/assets/asset_manager.h"
#include "engine/core/random.h"
#include "engine/media/skeleton.h"
#include "framework/event_center.h"
#include "framework/game_enter_controller.h"
#include "framework/my_log.h"
#include "framework/startup_steps.h"
#include "framework/system_control.h"
#include "framework/ui/ui_hooks.h"
#include "framework/ui/ui_manager.h"
#include "framework/ui/ui_utils.h"
#include "player/player_system.h"
#include "player/service_hooks.h"
#include "village/back_ground_controller.h"
#include "village/building_controller.h"
#include "village/committee_model.h"
#include "village/map/build_button.h"
#include "village/map/ui_building_details.h"
#include "village/map/ui_product_building.h"
#include "village/village_hooks.h"
#include "village/village_text.h"

namespace Game {

using Framework::CallBack;
using Framework::EventCenter;
using Framework::EventMsgType;
using TolvaneConfig::BuildingType;

namespace {

// The loudspeakers' animation while they announce.
constexpr const char* kSpeak = "speak";

// Where the statue stands at committee levels 4 to 7, and its button.
struct StatuePlace {
    // Matched exactly against the committee's level, so a level without a row gets no picture.
    int level;
    // Both are anchored positions. The button is bound beneath the statue, so its pair is an
    // offset within the statue and not a place on the map.
    engine::Vec2 statue, button;
};
constexpr StatuePlace kStatuePlaces[] = {
    {4, {410, 145}, {114, 4}}, {5, {404, 172}, {101, 4}}, {6, {401, 142}, {183, 4}}, {7, {494, 168}, {30, 4}}};

}  // namespace

void UIBackGround::BindMembers(Framework::UIBinder& b) {
    b.Bind(bgImage, "bgImage");
    b.Bind(topImage, "topImage");
    b.Bind(downImage, "downImage");
    b.Bind(spineParent, "spineParent");
    b.Bind(committeeNode, "committeeNode");
    b.Bind(slots, "slots");
    b.Bind(smook, "smook");
    b.Bind(hideTaskItem, "hideTaskItem");
    b.Bind(statueGo, "statueGo");
    // The button and the reward text lie under the statue's node, so hiding that node hides them
    // too, whatever their own active state.
    b.Bind(statueBtn, "statueGo/statueBtn");
    b.Bind(txtState, "statueGo/txtState");
    b.Bind(buildingUpgradeEffectObj, "buildingUpgradeEffectObj");
    b.Bind(buildingSpverEffectObj, "buildingSpverEffectObj");
    b.Bind(handObj, "handObj");
    b.Bind(typhonParentTrans, "typhonParentTrans");
}

// Other code reaches the map through this pointer. The saucer's Play, for one, skips the flight
// and runs its action at once when it is null.
void UIBackGround::SetViewToControl() { BackGroundController::Instance().uiBackGround = this; }

// The order matters: signs are collected and keyed first, buildings loaded next, and only then are
// the remaining signs given their clicks and the slots moved to the rank's positions.
void UIBackGround::Awake() {
    UIBase::Awake();
    // From the village map on, a failed ad load may tell the player.
    if (auto* entry = Framework::GameEnterController::Existing()) entry->IsCanMessagePush = true;
    auto& controller = BackGroundController::Instance();
    auto& registry = BuildingController::Instance();
    if (statueBtn)
        Framework::UIUtils::ButtonAddListener(statueBtn, [] { BackGroundController::Instance().ClaimStatueReward(); });
    for (auto* n : {smook, buildingUpgradeEffectObj, buildingSpverEffectObj}) {
        if (n) n->SetActive(false);
    }
    // The signs, one per slot in slot-row order.
    buildBtnList.clear();
    // A slot without a sign adds nothing to the list, so list index and row index agree only while
    // each slot holds one. The pairing, the clicks and the slot positions all rely on that.
    if (slots) {
        for (int i = 0; i < slots->ChildCount(); ++i) {
            if (auto* sign = slots->Child(i)->GetComponentInChildren<BuildButton>(true)) buildBtnList.push_back(sign);
        }
    }
    // The two branches differ in value category, so this is a copy of the rows, or an empty list
    // without a model. The reference keeps it alive until Awake ends, whatever the loaders below
    // do to the model.
    const auto& rows = controller.uiBackGroundModel ? controller.uiBackGroundModel->pbloadOrderCfgList
                                                    : std::vector<TolvaneConfig::BuildingInitInfoDefine>{};
    // A mismatch is logged and the map still opens. With 12 rows and 10 signs, the first 10 pairs
    // are used and the last 2 rows have no sign.
    if (rows.size() != buildBtnList.size()) {
        Framework::MyLog::LogError(FormatText(" 配置生产建筑信息和界面按钮数量不对应！配置数量：{0} 界面按钮数量：{1}",
                                              {std::to_string(rows.size()), std::to_string(buildBtnList.size())}));
    }
    // The key is the type id, not the row's own id, so any building id of the same type finds the
    // same sign and slot.
    for (std::size_t i = 0; i < buildBtnList.size() && i < rows.size(); ++i) {
        dicBuildBtn[registry.GetBuildTypeIdById(rows[i].ID)] = buildBtnList[i];
    }
    listeners_.Add(EventMsgType::GoldChange, CallBack<>(this, &UIBackGround::OnGoldChange));
    listeners_.Add(EventMsgType::TutorialStatus, CallBack<bool>(this, &UIBackGround::OnTutorialStatus));
    // Tells ShowHand that the two listeners above are still registered, so that it removes them
    // just once.
    listeningHand_ = true;
    controller.LoadCommitteeObj();
    controller.LoadProductBuildingObj();
    controller.LoadFunctionBuildingObj();
    for (std::size_t i = 0; i < buildBtnList.size() && i < rows.size(); ++i) {
        BuildButton* sign = buildBtnList[i];
        // A sign that is inactive once the buildings are loaded gets neither its info nor a click
        // handler.
        if (!sign->node()->ActiveSelf()) continue;
        const int id = rows[i].ID;
        sign->SetInfo(id, [this, sign, id] { OnNewBuildBtnClicked(sign, id); });
    }
    ChangedBgSprite();
    StartTask(controller.RandomTimeAnimalCalls());
    if (handObj) handObj->SetActive(false);
    ShowHand();
    // A finished village has no founding left to cover, so the smoke node is dropped for good. The
    // pointer is cleared with it because Smoke tests it before use.
    if (IsVillageComplete() && smook) {
        engine::Node::Destroy(smook);
        smook = nullptr;
    }
    VillageHooks::Current().RefreshHideTasks();
    UpdateStatueImage();
    listeners_.Add(EventMsgType::NextDayNotify, CallBack<>(this, &UIBackGround::OnNextDay));
    if (txtState) txtState->node()->SetActive(false);
    // The loudspeakers speak every TyphonTime seconds.
    const auto* t = TolvaneConfig::ConfigHelper::tableConfig();
    const auto* every = t ? t->GetGeneralByGeneral_Type(TolvaneConfig::GeneralType::TyphonTime) : nullptr;
    // A missing row or an interval of zero or less leaves the loudspeakers silent, as no timer is
    // made.
    if (every && every->Int_Arg0 > 0) {
        engine::Handle<UIBackGround> self(this);
        typhonLoop_ = Framework::Timer::Register(
            static_cast<float>(every->Int_Arg0),
            [self] {
                if (auto* me = self.Get()) me->PlayTyphonDes();
            },
            nullptr, true);
    }
}

// Rebuilds both loudspeakers from the current committee's row. The list order carries meaning:
// entry 0 is the left speaker and entry 1 the right.
void UIBackGround::ChangedTyphonPrefab() {
    for (auto& old : typhonTransLst) {
        if (auto* n = old.Get()) engine::Node::Destroy(n);
    }
    typhonTransLst.clear();
    auto* committee = BuildingController::Instance().committeeModel.get();
    const auto* row = committee ? committee->GetTyphonDefine() : nullptr;
    // The old speakers are already gone here, so a rank without a row ends with an empty list,
    // which PlayTyphonDes takes as nothing to do.
    if (!row || !typhonParentTrans) return;
    for (int i = 0; i < 2; ++i) {
        engine::Node* made = BuildingController::Instance().GetTyphonPrefab(typhonParentTrans, nullptr);
        // Leaving on a failed load keeps the placing code below from indexing a list with fewer
        // than two entries.
        if (!made) return;
        // Child 0 is the bubble and child 1 the text. The bubble stays hidden until an
        // announcement shows it.
        if (made->ChildCount() > 0) made->Child(0)->SetActive(false);
        typhonTransLst.emplace_back(made);
    }
    const auto* t = TolvaneConfig::ConfigHelper::tableConfig();
    const auto* pos = t ? t->GetTyphonPosByID(committee->buildid) : nullptr;
    if (!pos) return;
    auto place = [](engine::Node* speaker, const TolvaneConfig::GlobalsVector3& at,
                    const TolvaneConfig::GlobalsVector3& bubble, const TolvaneConfig::GlobalsVector3& msg) {
        // The table gives all three points in one space, while the children are placed relative to
        // the speaker, so its own position is subtracted. A speaker at (100, 200) with its bubble
        // at (130, 260) puts the child at (30, 60).
        speaker->rect().anchoredPosition = {at.x, at.y};
        if (speaker->ChildCount() > 1) {
            speaker->Child(0)->rect().anchoredPosition = {bubble.x - at.x, bubble.y - at.y};
            speaker->Child(1)->rect().anchoredPosition = {msg.x - at.x, msg.y - at.y};
        }
    };
    place(typhonTransLst[0].Get(), pos->LeftTyphonPos, pos->LeftTyphonBGPos, pos->LeftTyphonMsgPos);
    place(typhonTransLst[1].Get(), pos->RightTyphonPos, pos->RightTyphonBGPos, pos->RightTyphonMsgPos);
}

void UIBackGround::PlayTyphonDes() {
    auto* committee = BuildingController::Instance().committeeModel.get();
    const auto* row = committee ? committee->GetTyphonDefine() : nullptr;
    if (!row || row->Des.empty() || typhonTransLst.empty()) return;
    if (VillageHooks::IsMainMusicPlaying()) Framework::UIHooks::PlayShortSound("horn");
    // The line is drawn once, before the loop, so both speakers announce the same text. The size
    // is passed as the upper bound: for 3 lines the usable indices are 0, 1 and 2.
    const std::string line =
        row->Des[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(row->Des.size())))];
    for (auto& speaker : typhonTransLst) {
        auto* n = speaker.Get();
        // A speaker that has been destroyed, or that lacks its bubble or text child, is passed
        // over without stopping the other.
        if (!n || n->ChildCount() < 2) continue;
        n->Child(0)->SetActive(true);
        if (auto* text = n->Child(1)->GetComponent<engine::Text>()) text->text = line;  // the others copy the first
        // The horn shakes while its line shows.
        if (auto* horn = n->GetComponent<engine::Skeleton>();
            horn && horn->data() && horn->data()->FindAnimation(kSpeak))
            horn->SetAnimation(0, kSpeak, true);
    }
    const auto* t = TolvaneConfig::ConfigHelper::tableConfig();
    const auto* every = t ? t->GetGeneralByGeneral_Type(TolvaneConfig::GeneralType::TyphonTime) : nullptr;
    // The same row holds both times: the first argument is the interval between announcements, the
    // second how many seconds one stays up. Without the row it is 5 seconds.
    const float shown = every ? static_cast<float>(every->Int_Arg1) : 5.0f;
    Framework::Timer::Cancel(timer);
    engine::Handle<UIBackGround> self(this);
    timer = Framework::Timer::Register(shown, [self] {
        auto* me = self.Get();
        if (!me) return;
        for (auto& speaker : me->typhonTransLst) {
            auto* n = speaker.Get();
            // Only a speaker whose bubble is showing is reset; the others keep their animation
            // tracks.
            if (!n || n->ChildCount() < 2 || !n->Child(0)->ActiveSelf()) continue;
            n->Child(0)->SetActive(false);
            if (auto* text = n->Child(1)->GetComponent<engine::Text>()) text->text.clear();
            if (auto* horn = n->GetComponent<engine::Skeleton>()) horn->ClearTracks();
        }
    });
}

// Timers and listeners go before the base class tears the view down, so none of these callbacks
// reaches a half-destroyed map.
void UIBackGround::OnDestroy() {
    Framework::Timer::Cancel(txtStateTimer_);
    Framework::Timer::Cancel(buildUpgradeTimer_);
    Framework::Timer::Cancel(timer);
    Framework::Timer::Cancel(typhonLoop_);
    listeners_.Clear();
    UIBase::OnDestroy();
}

void UIBackGround::SetPbBuildingBtnActive(int buildid, bool isActive) {
    if (auto* sign = GetBuildBtnByTypeId(BuildingController::Instance().GetBuildTypeIdById(buildid))) {
        sign->node()->SetActive(isActive);
    }
}

// Expects a type id, not a building id. An unknown type is logged and gives null, so callers must
// test the result.
BuildButton* UIBackGround::GetBuildBtnByTypeId(int buildingTypeId) const {
    auto it = dicBuildBtn.find(buildingTypeId);
    if (it == dicBuildBtn.end()) {
        Framework::MyLog::LogError(
            FormatText("获取生产建筑相应按钮为空！ 建筑ID为{0}", {std::to_string(buildingTypeId)}));
        return nullptr;
    }
    return it->second;
}

engine::Node* UIBackGround::GetBuildParentNodeById(int buildingId) const {
    const int typeId = BuildingController::Instance().GetBuildTypeIdById(buildingId);
    auto it = dicBuildBtn.find(typeId);
    if (it == dicBuildBtn.end()) {
        Framework::MyLog::LogError(FormatText("获取生产建筑相应父节点为空！ 建筑ID为{0}", {std::to_string(typeId)}));
        return nullptr;
    }
    // The sign's direct parent is taken as the slot. A wrapper node put between them would become
    // what gets moved and measured.
    return it->second->node()->parent();
}

engine::Vec2 UIBackGround::GetSlotAnchoredPosition(int buildingId) const {
    auto* slot = GetBuildParentNodeById(buildingId);
    // A missing slot gives (0, 0), which a caller cannot tell from a real slot at the origin.
    return slot ? slot->rect().anchoredPosition : engine::Vec2{};
}

// Swaps the whole scene to the committee's current row. It needs the sign list from Awake, because
// it reaches the slots through their signs.
void UIBackGround::ChangedBgSprite() {
    auto& registry = BuildingController::Instance();
    const auto* row = registry.GetCurCommitteeDefine();
    // Without a row the scene on show is left as it is, since nothing has been released yet.
    if (!row) return;
    // The previous rank's picture and scene layer go first, and what they held with them.
    if (spineParent)
        while (spineParent->ChildCount() > 0) engine::Node::DestroyImmediate(spineParent->Child(0));
    // The cached sprite, the image's copy and the layer's request are all let go before the unload
    // step, so that the old scene no longer counts as in use when it runs. Loading the new one
    // first would hold both in memory.
    registry.bgCacheSprite.reset();
    if (bgImage) bgImage->sprite = {};
    engine::AssetManager::Release(bgSpineCache_);
    bgSpineCache_.reset();
    Framework::StartupHooks::Get().unloadUnusedAssets();
    if (const engine::Sprite* picture = registry.GetBackGroundSprite(); picture && bgImage) bgImage->sprite = *picture;
    if (spineParent) registry.GetBackGroundSpine(spineParent, &bgSpineCache_);
    if (committeeNode) committeeNode->rect().anchoredPosition = {row->CommPos.x, row->CommPos.y};
    if (row->PbPos.size() != buildBtnList.size()) {
        Framework::MyLog::LogError(
            FormatText("检查生产建筑的位置信息！配置信息数量{0} 场景中数量{1}",
                       {std::to_string(row->PbPos.size()), std::to_string(buildBtnList.size())}));
    }
    // The slot is moved and not the sign, so a building view placed in it moves along.
    for (std::size_t i = 0; i < row->PbPos.size() && i < buildBtnList.size(); ++i) {
        if (auto* slot = buildBtnList[i]->node()->parent())
            slot->rect().anchoredPosition = {row->PbPos[i].x, row->PbPos[i].y};
    }
    // A colour text that cannot be parsed keeps the band's present colour.
    if (topImage) topImage->color = engine::Color::FromHex(row->topColor).value_or(topImage->color);
    if (downImage) downImage->color = engine::Color::FromHex(row->downColor).value_or(downImage->color);
}

void UIBackGround::UpdateStatueImage() {
    if (!statueGo) return;
    auto& hooks = VillageHooks::Current();
    const bool shown = hooks.IsFinishHideTask();
    statueGo->node()->SetActive(shown);
    if (!shown) return;
    BackGroundController::Instance().GetStatueDiamondRequest();
    const auto* committee = BuildingController::Instance().committeeModel.get();
    const int level = committee ? committee->level : 0;
    // This switches off the picture alone. The node stays active, which OnNextDay reads as the
    // statue being present.
    statueGo->SetEnabled(false);  // no picture at other levels
    for (const auto& place : kStatuePlaces) {
        if (place.level != level) continue;
        statueGo->SetEnabled(true);
        statueGo->node()->rect().anchoredPosition = place.statue;
        if (statueBtn) statueBtn->node()->rect().anchoredPosition = place.button;
    }
}

void UIBackGround::SetStatueBtnActive(bool active) {
    if (statueBtn) statueBtn->node()->SetActive(active);
}

// Shows the first reward's amount for 1.3 seconds, so an ItemNumber of 20 reads "+20". The button
// is hidden even when there is no row or text to show it with.
void UIBackGround::GetStatueDiamondSuccess() {
    const auto* t = TolvaneConfig::ConfigHelper::tableConfig();
    const auto* row = t ? t->GetGeneralByGeneral_Type(TolvaneConfig::GeneralType::HideTask) : nullptr;
    if (txtState && row && !row->rewardList_Arg0.empty()) {
        txtState->text = "+" + std::to_string(row->rewardList_Arg0.front().ItemNumber);
        txtState->node()->SetActive(true);
        engine::Handle<engine::Node> n(txtState->node());
        // A second success within the 1.3 seconds restarts the time, so the earlier timer cannot
        // hide the new text early.
        Framework::Timer::Cancel(txtStateTimer_);
        txtStateTimer_ = Framework::Timer::Register(1.3f, [n] {
            if (auto* node = n.Get()) node->SetActive(false);
        });
    }
    SetStatueBtnActive(false);
}

// A failure hides the button just as a success does; OnNextDay brings it back.
void UIBackGround::GetStatueDiamondFail() { SetStatueBtnActive(false); }

void UIBackGround::OnNextDay() {
    if (statueGo && statueGo->node()->ActiveSelf()) SetStatueBtnActive(true);
}

void UIBackGround::OnTutorialStatus(bool running) {
    // The flag works against its name: while it is true, ShowHand keeps the hint hand hidden, so a
    // running tutorial suppresses it.
    showHand = running;
    ShowHand();
}

void UIBackGround::OnNewBuildBtnClicked(BuildButton* sign, int buildId) {
    auto& controller = BackGroundController::Instance();
    if (controller.CanStartFounding(buildId)) {
        // With fewer than two product buildings unlocked, only one founding may run at a time.
        // With 1 unlocked a second click is refused; with 2 it goes through alongside the first.
        if (MakingBuild && BuildingController::Instance().GetCurUnlockPbNum() < 2) {
            Framework::MyLog::LogWarning("建筑正在建造过程中 不能建造其他的建筑");
            return;
        }
        MakingBuild = true;
        Framework::UIHooks::PlayShortSound("building_start");
        // The founding starts only after the click animation, so the sign is locked now to keep a
        // second click from starting it again.
        sign->SetInteractable(false);
        engine::Jobs::Start(controller.NewBuild(sign, buildId, kSignClickTime));
        return;
    }
    // A sign that cannot be founded now opens its details instead.
    Framework::MyLog::Log("木牌升级条件查看");
    UIBuildingDetails::Show(buildId);
}

void UIBackGround::OnFoundingDropped() {
    // Several foundings can overlap, so dropping one clears the flag only when no other is left.
    if (BackGroundController::Instance().FoundingsUnderWay() == 0) MakingBuild = false;
}

void UIBackGround::PlayNewBuilding(UIBaseBuilding* cache, engine::Vec2 pos) { StartTask(Smoke(cache, pos)); }

// The handle and position are taken by value because they must outlive the wait. The building may
// be destroyed in that second, so the handle is resolved again afterwards.
engine::Task UIBackGround::Smoke(engine::Handle<UIBaseBuilding> cache, engine::Vec2 pos) {
    if (smook) {
        smook->rect().anchoredPosition = pos;
        smook->SetActive(true);
    }
    co_await engine::WaitSeconds{kSmokeTime};
    if (smook) smook->SetActive(false);
    // Checked after the wait, when the last building may have completed the village; the smoke is
    // then never needed again.
    if (IsVillageComplete() && smook) {
        engine::Node::Destroy(smook);
        smook = nullptr;
    }
    if (auto* view = cache.Get()) view->SetRevealed(true);
    if (BackGroundController::Instance().FoundingsUnderWay() == 0) MakingBuild = false;
    ServiceHooks::Current().TutorialSetStateMachine();  // the smoke has ended
    ShowHand();
}

void UIBackGround::PlayBuildingUpgrade(engine::Vec2 pos) {
    if (!buildingUpgradeEffectObj) return;
    buildingUpgradeEffectObj->rect().anchoredPosition = pos;
    buildingUpgradeEffectObj->SetActive(true);
    // Without this, an upgrade 0.6 seconds after another would lose its effect after 0.4 seconds,
    // when the first timer ran out.
    Framework::Timer::Cancel(buildUpgradeTimer_);
    engine::Handle<engine::Node> n(buildingUpgradeEffectObj);
    buildUpgradeTimer_ = Framework::Timer::Register(1.0f, [n] {
        if (auto* node = n.Get()) node->SetActive(false);
    });
}

void UIBackGround::PlayBuildingSpver(engine::Vec2 pos) {
    if (!buildingSpverEffectObj) return;
    buildingSpverEffectObj->rect().anchoredPosition = pos;
    buildingSpverEffectObj->SetActive(true);
    engine::Handle<engine::Node> n(buildingSpverEffectObj);
    Framework::Timer::Register(1.0f, [n] {
        if (auto* node = n.Get()) node->SetActive(false);
    });
}

bool UIBackGround::IsVillageComplete() const {
    auto& registry = BuildingController::Instance();
    // Needs every product building and both special models. With all product buildings unlocked
    // but no merchant, the result is false and the smoke is kept for that founding.
    return registry.GetCurUnlockPbNum() >= registry.GetPbCount() && registry.eComBuildingModel &&
           registry.merchantBuildingModel;
}

// Decides afresh each time: the hand is hidden first, so each early return below leaves it hidden.
void UIBackGround::ShowHand() {
    if (!handObj) return;
    handObj->SetActive(false);
    auto& registry = BuildingController::Instance();
    if (registry.GetCurUnlockPbNum() >= registry.GetPbCount()) {
        // With every product building unlocked the hand has nothing left to point at, so it stops
        // listening. This can run from inside the GoldChange or TutorialStatus callback being
        // removed, so removal during a broadcast has to work.
        if (listeningHand_) {
            listeningHand_ = false;
            listeners_.Remove(EventMsgType::GoldChange, CallBack<>(this, &UIBackGround::OnGoldChange));
            listeners_.Remove(EventMsgType::TutorialStatus, CallBack<bool>(this, &UIBackGround::OnTutorialStatus));
        }
        return;
    }
    if (showHand || !BackGroundController::Instance().uiBackGroundModel) return;
    // The hand points only at a sign the player can found now: the first slot in row order whose
    // building is not built, not shielded from hints, and whose gold and committee gate are met.
    const auto* t = TolvaneConfig::ConfigHelper::tableConfig();
    // Without this row no type is shielded.
    const auto* shield = t ? t->GetGeneralByGeneral_Type(TolvaneConfig::GeneralType::ShieldBuildTypeID) : nullptr;
    auto shielded = [shield](int typeId) {
        return shield && std::find(shield->intList_Arg0.begin(), shield->intList_Arg0.end(), typeId) !=
                             shield->intList_Arg0.end();
    };
    const TolvaneConfig::BuildingInitInfoDefine* target = nullptr;
    for (const auto& row : BackGroundController::Instance().uiBackGroundModel->pbloadOrderCfgList) {
        const int typeId = registry.GetBuildTypeIdById(row.ID);
        if (registry.GetPbModelByTypeIdQuiet(typeId) || shielded(typeId)) continue;
        if (!BackGroundController::Instance().CanStartFounding(row.ID)) continue;
        target = &row;
        break;
    }
    if (!target) return;
    auto* slot = GetBuildParentNodeById(target->ID);
    // The hand sits 50 right of and 10 below the slot's position: a slot at (200, 300) puts it at
    // (250, 290).
    handObj->rect().anchoredPosition = (slot ? slot->rect().anchoredPosition : engine::Vec2{}) + engine::Vec2{50, -10};
    handObj->SetActive(true);
}

}  // namespace Game
