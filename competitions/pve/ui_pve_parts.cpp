/*
 * Draws the PVE progress on the map's points, on the panel before a duel and in the chapter list,
 * and passes clicks on. None of these parts stores progress: each reads the model through
 * UIPVEController when it is filled or refreshed, so a change shows once UpdateData, UpdateAvater
 * or RefreshState runs again. A click on the current point opens the info panel through the map,
 * and that panel's challenge button goes back to the map to start the duel. Parts missing from a
 * template are mostly tolerated by null checks.
 */
#include "competitions/pve/ui_pve_parts.h"

#include "competitions/pve/ui_pve_controller.h"
#include "competitions/pve/ui_pve_view.h"
#include "config/config_helper.h"
#include "engine/json/json.h"
#include "engine/templates/template.h"
#include "framework/asset_helpers.h"
#include "framework/const_define.h"
#include "framework/event_center.h"
#include "framework/localization.h"
#include "framework/media/atlas_mgr.h"
#include "framework/message.h"
#include "framework/ui/ui_manager.h"
#include "framework/ui/ui_utils.h"
#include "framework/ui/view_steps.h"
#include "player/ads/sdk_tool.h"
#include "player/ui_services.h"
#include "supervisors/roster_card_state.h"
#include "supervisors/supervisor_controller.h"

namespace Game {
namespace {

using Framework::PartNamed;

engine::Node* PartNode(engine::Node* root, std::string_view path) {
    return root ? Framework::UIBinder::FindNode(root, path) : nullptr;
}

}  // namespace

// ---- a point ----

void UIPVEPoint::Register() {
    engine::ComponentTypes::Register(
        kTypeName, [](engine::Node& n, const nlohmann::json&, engine::TemplateLinks&) -> engine::Component* {
            return n.AddComponent<UIPVEPoint>();
        });
}

void UIPVEPoint::Awake() {
    engine::Node* root = node();
    rewardsPanel = PartNode(root, "rewardsPanel");
    // The template's offset is kept before PlaceRewardCard overwrites x. A pooled point that once
    // had its card on the left can then get it back on the right for another row.
    if (rewardsPanel) rewardsOffsetX_ = rewardsPanel->rect().anchoredPosition.x;
    rewardIcon = PartNamed<engine::Image>(root, "rewardIcon");
    rewardText = PartNamed<engine::Text>(root, "rewardText");
    Mask = PartNode(root, "Mask");
    avater = PartNode(root, "avater");
    pointIndex = PartNamed<engine::Text>(root, "pointIndex");
    nameTxt = PartNamed<engine::Text>(root, "nameTxt");
    button = root->GetComponent<Framework::MyButton>();
    isLock = true;
    if (button) Framework::UIUtils::ButtonAddListener(button, [this] { OnClick(); });
}

// The row is stored even when null, which leaves the old picture in place but makes OnClick and
// UpdateData do nothing. UpdateData comes last, as it may scroll the map to this point.
void UIPVEPoint::SetData(const TolvaneConfig::PVEDefine* row) {
    define = row;
    if (!row) return;
    node()->rect().anchoredPosition = {row->Position.x, row->Position.y};
    PlaceRewardCard();
    if (pointIndex) pointIndex->text = row->PointName;
    if (nameTxt) nameTxt->text = row->Name;
    // The card previews just the first reward, so the list must hold at least one item before
    // front() is read.
    const bool preview = row->isShowReward && !row->RewardItem.empty();
    Framework::Show(rewardsPanel, preview);
    if (preview) {
        const int item = row->RewardItem.front().ItemID;
        if (rewardIcon)
            if (const engine::Sprite* icon = Framework::AtlasMgr::Instance().GetSpriteByItemID(item))
                rewardIcon->sprite = *icon;
        auto* tables = TolvaneConfig::ConfigHelper::tableConfig();
        const auto* itemRow = tables ? tables->GetItemByid(item) : nullptr;
        if (rewardText) rewardText->text = itemRow ? itemRow->description : std::string();
    }
    UpdateData();
}

void UIPVEPoint::PlaceRewardCard() {
    if (!rewardsPanel || !define) return;
    // A point near the map's right edge would push its card off the screen (or within a finger of
    // it): that point shows the card on its left.
    constexpr float kEdgeMargin = 20;
    const engine::Node* mapNode = node()->parent();
    const float halfWidth = (mapNode ? mapNode->rect().size().x : 720.0f) / 2;
    const float cardHalf = rewardsPanel->rect().size().x / 2;
    // Position.x counts from the map's centre, hence the half width. On a map 720 wide the limit
    // is 360 - 20 = 340: with an offset of 80 and a half card of 60, a point at x 150 reaches 290
    // and keeps its card on the right, while one at 250 reaches 390 and gets it at -80.
    const bool roomRight = define->Position.x + rewardsOffsetX_ + cardHalf <= halfWidth - kEdgeMargin;
    rewardsPanel->rect().anchoredPosition.x = roomRight ? rewardsOffsetX_ : -rewardsOffsetX_;
}

// With CurPointID 12, point 13 is locked, 12 is current and 11 is passed. Once isDone is set every
// point counts as passed, including the last one, whose ID still equals CurPointID. A current
// point also scrolls the map to itself.
void UIPVEPoint::UpdateData() {
    if (!define || !UIPVEController::Instance().model) return;
    const PVEData& data = UIPVEController::Instance().model->pveData;
    if (!data.isDone && define->ID > data.CurPointID) {
        PointNotDone();
    } else if (!data.isDone && define->ID == data.CurPointID) {
        PointDoing();
        if (map) map->DragScrollView(define);
    } else {
        PointDone();
    }
}

// The button stays interactable, but isLock makes OnClick return, so a passed point cannot be
// fought again. Mask is the mark of a passed point; the other two states hide it.
void UIPVEPoint::PointDone() {
    isLock = true;
    if (button) button->SetInteractable(true);
    Framework::Show(Mask, true);
    Framework::Show(avater, false);
    // This is sent once per passed point each time a chapter is built, so opening a chapter at its
    // fourth point sends it three times. Listeners have to bear repeats.
    Framework::EventCenter::Broadcast(Framework::EventMsgType::ChapterChanged);
}

void UIPVEPoint::PointNotDone() {
    isLock = true;
    if (button) button->SetInteractable(false);
    Framework::Show(Mask, false);
    Framework::Show(avater, false);
}

void UIPVEPoint::PointDoing() {
    isLock = false;
    if (button) button->SetInteractable(true);
    Framework::Show(Mask, false);
    Framework::Show(avater, true);
}

void UIPVEPoint::OnClick() {
    if (isLock || !define) return;
    // The row's unlocklimt is checked against the committee building here, at the click, so a
    // current point can look open and still answer with the message instead of the panel.
    if (!UIServices::Current().IsPlotTarget(UIPVEController::kCommitteeTypeID, define->unlocklimt)) {
        Framework::Message::Push("请先升级村委会");
        return;
    }
    if (map) map->ShowPVEInfo(define, pointIndex ? pointIndex->text : define->PointName);
}

void UIPVEPoint::AvaterAniPlay() {
    if (!avater) return;
    // The marker bounces once over the current point.
    if (avaAni_) avaAni_->Kill();
    auto seq = engine::Tweens::MakeSequence();
    seq->Append(engine::Tweens::Scale(avater, 1.2f, 0.15f)).Append(engine::Tweens::Scale(avater, 1.0f, 0.15f));
    avaAni_ = seq;
}

// ---- the info panel ----

void UIPVEPanelInfo::Bind(Framework::UIBinder& b) {
    b.Bind(root, "PVEInfoPanel");
    b.Bind(selfName, "PVEInfoPanel/selfName");
    b.Bind(selfGDP, "PVEInfoPanel/selfGDP");
    b.Bind(GDPAddition, "PVEInfoPanel/GDPAddition");
    b.Bind(otherName, "PVEInfoPanel/otherName");
    b.Bind(otherGDP, "PVEInfoPanel/otherGDP");
    b.Bind(titleText, "PVEInfoPanel/ribbon/titleText");
    b.Bind(avater, "PVEInfoPanel/avater");
    b.Bind(NPCAvater, "PVEInfoPanel/NPCAvater");
    b.Bind(plotBtn, "PVEInfoPanel/plotBtn");
    b.Bind(closeBtn, "PVEInfoPanel/closeBtn");
    b.Bind(dispatchBtn, "PVEInfoPanel/dispatchBtn");
    b.Bind(AvaterBtn, "PVEInfoPanel/AvaterBtn");
}

// The handlers hold this panel's address, so the struct must stay where it is, inside its view,
// while the buttons can be pressed.
void UIPVEPanelInfo::Listen(UIPVEView* map) {
    Framework::UIUtils::ButtonAddListener(plotBtn, [this, map] { OnClick(map); });
    Framework::UIUtils::ButtonAddListener(closeBtn, [this] { OnClose(); });
    Framework::UIUtils::ButtonAddListener(dispatchBtn, [this] { OnDispatchBtnClick(); });
    Framework::UIUtils::ButtonAddListener(AvaterBtn, [this] { OnDispatchBtnClick(); });
}

void UIPVEPanelInfo::SetData(const TolvaneConfig::PVEDefine* row, const std::string& titleName) {
    // Done before the row check, so our side is refreshed even for a null row; the opponent's side
    // then keeps its old content.
    UpdateAvater();
    if (!row) return;
    // A player who has not named the village yet is called by the office, as the village info does.
    const std::string name = Wallet::PlayerName();
    if (selfName) selfName->text = name.empty() ? Framework::Localization::Get("DefinePlayerName") : name;
    if (selfGDP) selfGDP->text = Wallet::Gdp().TokenCountText();
    if (otherGDP) otherGDP->text = TokenNum(row->Target).TokenCountText();
    if (otherName) otherName->text = row->Name;
    if (titleText) titleText->text = titleName;
    Framework::Show(root, true);
    if (NPCAvater)
        if (const engine::Sprite* head = Framework::AtlasMgr::Instance().LoadSpriteByAtlas(&row->npc_head_pic))
            NPCAvater->sprite = *head;
}

void UIPVEPanelInfo::UpdateAvater() {
    const UIPVEModel* model = UIPVEController::Instance().model.get();
    const int id = model ? model->pveData.spvsrID : -1;
    // The cached record counts only if its ID matches the saved one. After spvsrID changes and
    // until UpdateDispatchData has run, the old supervisor is therefore not shown under the new
    // ID.
    const Supervisor* s = id > 0 && model->supervisor && model->supervisor->ID == id ? &*model->supervisor : nullptr;
    if (!s) {
        // No supervisor sent: our side shows the village head, as the top bar does.
        auto& committee = UIServices::Current().GetCurCommitteeDefine;
        const auto* rank = committee ? committee() : nullptr;
        const engine::Sprite* head =
            rank ? Framework::AtlasMgr::Instance().LoadSpriteByAtlas(&rank->TitleHead) : nullptr;
        if (avater && head) avater->sprite = *head;
        // With no head picture the image is hidden, so that an earlier supervisor's portrait does
        // not stay up as the village head.
        Framework::Show(avater ? avater->node() : nullptr, head != nullptr);
        if (GDPAddition) GDPAddition->text.clear();
        return;
    }
    if (avater) {
        const auto* row = SupervisorController::HasInstance()
                              ? SupervisorController::Instance().GetSpvsrCfgByIDAndLevel(id)
                              : nullptr;
        if (const engine::Sprite* picture =
                row ? Framework::AtlasMgr::Instance().LoadSpriteByAtlas(&row->resultImg) : nullptr)
            avater->sprite = *picture;
        Framework::Show(avater->node(), true);
    }
    // The bonus is shown as an amount, not a rate: a GDP of 1000 and a rate of 0.2 give a gain of
    // 200.
    if (GDPAddition) GDPAddition->text = "+" + (Wallet::Gdp() * s->GdpAddition()).TokenCountText();
}

void UIPVEPanelInfo::OnClick(UIPVEView* map) {
    SDKTool::OnFunctionClicked(67);
    SDKTool::OnAdsModuleActived(TolvaneConfig::FucntionModuleType::PVE);
    Framework::Show(root, false);
    // The controller's handle is asked first; the map given to Listen serves only when the handle
    // yields nothing.
    if (UIPVEView* v = UIPVEController::Instance().view.Get())
        v->ShowPKView();
    else if (map)
        map->ShowPKView();
}

void UIPVEPanelInfo::OnClose() { Framework::Show(root, false); }

void UIPVEPanelInfo::OnDispatchBtnClick() {
    // The roster receives the present choice, or -1 when nobody is sent; its answer returns
    // through the controller's OnSpvsrDispatch.
    const int id = UIPVEController::Instance().model ? UIPVEController::Instance().model->pveData.spvsrID : -1;
    Framework::UIManager::Instance().ShowUIForms("UISupervisorView", id, IdentityType::PVE);
}

// ---- the chapter panel ----

void TypePanelCell::Bind(engine::Node* cell) {
    root = cell;
    SceneImg = PartNamed<engine::Image>(cell, "SceneImg");
    infoName = PartNamed<engine::Text>(cell, "infoName");
    titleName = PartNamed<engine::Text>(cell, "titleName");
    passCustoms = PartNode(cell, "passCustoms");
    avater = PartNode(cell, "avater");
    MaskImg = PartNode(cell, "MaskImg");
    FlagObj = PartNode(cell, "FlagObj");
    closeBtn = PartNamed<Framework::MyButton>(cell, "closeBtn");
    if (closeBtn)
        Framework::UIUtils::ButtonAddListener(closeBtn, [] {
            if (UIPVEView* v = UIPVEController::Instance().view.Get()) v->typePanel.OnCloseBtnClick();
        });
}

void TypePanelCell::SetData(const TolvaneConfig::PVETypeDefine* row) {
    define = row;
    TypeID = row ? row->TypeID : 0;
    if (row && SceneImg)
        if (const engine::Sprite* picture = Framework::AtlasMgr::Instance().LoadSpriteByAtlas(&row->Picture))
            SceneImg->sprite = *picture;
    UIUpdate();
    RefreshState();
}

void TypePanelCell::UIUpdate() {
    if (!define) return;
    if (infoName) infoName->text = define->Name;
    if (titleName) titleName->text = define->Title;
}

void TypePanelCell::RefreshState() {
    // TypeID 0 marks a cell without a row. While isShowUnlockMode is set the cell keeps its old
    // look, until ShowUnlockAnimation clears the flag and refreshes it.
    if (TypeID == 0 || isShowUnlockMode || !UIPVEController::Instance().model) return;
    UIPVEModel& model = *UIPVEController::Instance().model;
    const auto* cur = model.GetCurConfig();
    const int curType = cur ? cur->TypeID : 0;
    // Chapters are compared by TypeID, which therefore has to rise along the chain: with chapter 3
    // current, 2 is passed and 4 is still to come. isDone covers the last chapter, whose TypeID
    // equals the current one.
    const bool passed = model.pveData.isDone || TypeID < curType;
    const bool current = !passed && TypeID == curType;
    Framework::Show(MaskImg, !current);
    Framework::Show(FlagObj, current);
    Framework::Show(avater, current);
    Framework::Show(passCustoms, passed);
    Framework::Show(titleName ? titleName->node() : nullptr, current);
}

void UIPVETypePanelView::Bind(Framework::UIBinder& b) {
    b.Bind(root, "typePanel");
    b.Bind(CloseBtn, "typePanel/CloseBtn");
    b.Bind(cellParent, "typePanel/cellParent");
    b.Bind(cellTemplate, "typePanel/cellParent/Cell");
    b.Bind(bgImage, "typePanel/bgImage");
    isFrist = true;
    Framework::UIUtils::ButtonAddListener(CloseBtn, [this] { OnCloseBtnClick(); });
}

// Appends one cell per chapter, so a second run would double the list; Show guards it with
// isFrist. The template stays as a hidden child of cellParent, and the copies are placed 185 apart
// downwards, cell 2 at y -370.
void UIPVETypePanelView::InitLoopListView() {
    auto* tables = TolvaneConfig::ConfigHelper::tableConfig();
    if (!tables || !cellTemplate || !cellParent) return;
    typePanelCellCount = static_cast<int>(tables->PVEType.size());
    cellTemplate->SetActive(false);
    for (int i = 0; i < typePanelCellCount; ++i) {
        engine::Node* cell = engine::Node::Instantiate(*cellTemplate, cellParent);
        cell->SetName("Cell" + std::to_string(i));
        cell->rect().anchoredPosition = {0, -185.0f * static_cast<float>(i)};
        cell->SetActive(true);
        TypePanelCell c;
        c.Bind(cell);
        c.SetData(&tables->PVEType[static_cast<std::size_t>(i)]);
        cells.push_back(c);
    }
}

void UIPVETypePanelView::Show() {
    if (!root) return;
    root->SetActive(true);
    if (isFrist) {
        isFrist = false;
        InitLoopListView();
    }
    // The background is fetched at each showing because OnCloseBtnClick drops it.
    if (bgImage) {
        const std::string path(Framework::ConstDefine::UIPVETypePanelViewBG);
        if (auto picture = Framework::PictureSprite(path)) {
            picture->size = bgImage->node()->rect().sizeDelta;
            bg_ = *picture;
            bgImage->sprite = *picture;
        }
    }
    // Cells are made once, while the progress may have moved since the last showing.
    for (auto& cell : cells) cell.RefreshState();
    const auto* chapter =
        UIPVEController::Instance().model ? UIPVEController::Instance().model->GetCurPVETypeConfig() : nullptr;
    OnDragScrollView(chapter ? chapter->index : 0);
}

void UIPVETypePanelView::OnCloseBtnClick() {
    Framework::Show(root, false);
    if (tween) tween->Kill();
    tween.reset();
    // The panel's background goes with it.
    if (bgImage) bgImage->sprite = engine::Sprite{};
    bg_.reset();
}

void UIPVETypePanelView::OnDragScrollView(int index) {
    if (!cellParent) return;
    if (tween) tween->Kill();
    tween.reset();
    // Indexes 0 and 1 fit without scrolling. Further down, the list is raised by the cell spacing:
    // index 3 gives 3 * 185 = 555, which cancels that cell's own y of -555.
    if (index < 2) {
        cellParent->rect().anchoredPosition = {0, 0};
        return;
    }
    // The tween runs for 0.3 s and the node may go before it ends, so each step asks the handle
    // again.
    engine::Handle<engine::Node> parent(cellParent);
    tween = engine::Tweens::Float([parent] { return parent.Get() ? parent.Get()->rect().anchoredPosition.y : 0.0f; },
                                  [parent](float v) {
                                      if (auto* n = parent.Get()) n->rect().anchoredPosition = {1, v};
                                  },
                                  static_cast<float>(index) * 185.0f, 0.3f);
}

}  // namespace Game
