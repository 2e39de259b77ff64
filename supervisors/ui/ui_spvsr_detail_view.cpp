/*
 * Shows one supervisor in detail and starts its level-up, skin change and piece purchase. The id
 * comes from UISpvsrDetailController's model, so the opener has to set it there first. Refresh
 * looks the supervisor up and then runs the Set steps, which use the stored pointer without
 * checking it. A finished level-up or purchase calls Refresh again, while a skin change only
 * dresses the figure that is already standing.
 */
#include "supervisors/ui/ui_spvsr_detail_view.h"

#include "framework/float_tools.h"
#include "framework/localization.h"
#include "framework/media/atlas_mgr.h"
#include "framework/ui/ui_manager.h"
#include "framework/ui/ui_utils.h"
#include "framework/ui/view_steps.h"
#include "player/tutorial/tutorial_controller.h"
#include "player/ui_services.h"
#include "supervisors/supervisor_controller.h"
#include "supervisors/supervisor_figure.h"
#include "supervisors/ui/skin_controller.h"
#include "supervisors/ui/ui_skin_view.h"
#include "supervisors/ui/ui_spvsr_buy_piece_view.h"
#include "supervisors/ui_spvsr_detail.h"
#include "village/building_controller.h"

namespace Game {
namespace {

using Framework::SetText;
using Framework::Show;

using Framework::Localization;
using Framework::UIUtils;

// Gives null when the list is missing or has no child at that place, so a layout with fewer rows
// than kRows is never read past its end.
engine::Text* RowText(engine::Node* list, int i) {
    engine::Node* n = list && i < list->ChildCount() ? list->Child(i) : nullptr;
    return n ? n->GetComponent<engine::Text>() : nullptr;
}
void SetRowSprite(engine::Image* image, const TolvaneConfig::AtlasStructure& atlas) {
    if (!image) return;
    if (const engine::Sprite* s = Framework::AtlasMgr::Instance().LoadSpriteByAtlas(&atlas))
        UIUtils::ChangeSpriteToImage(image, s);
}

}  // namespace

// The lists start with level 1 at index 0, hence the -1. At level 3 the three rows read indexes 2,
// 3 and 4. At level 0 the first row gives -1 and reads locked, while the second reads index 0, the
// values of level 1. At level 5 of 5 the first row reads index 4, and the other two fall past the
// end and read max level.
LevelRow LevelRowOf(int row, int level, const std::vector<int>& levels, const std::vector<float>& additions,
                    const std::vector<float>& risks) {
    const int k = row + level - 1;
    if (k < 0) {
        const std::string& locked = Localization::Get("SpvsrLocked");
        return {locked, locked, locked};
    }
    if (k >= static_cast<int>(levels.size())) {
        const std::string& max = Localization::Get("MaxLevel");
        return {max, max, max};
    }
    // Only the length of levels was checked above, so a shorter list of additions or risks gives
    // an empty cell here instead of a read past its end.
    auto percent = [k](const std::vector<float>& v) {
        return k < static_cast<int>(v.size()) ? Framework::FloatTools::StandardizedPercentValue(v[k]) : std::string();
    };
    return {std::to_string(levels[k]), percent(additions), percent(risks)};
}

void UISpvsrDetailView::BindMembers(Framework::UIBinder& b) {
    b.Bind(backBtn, "backBtn");
    b.Bind(levelUpBtn, "levelUpBtn");
    b.Bind(skinBtn, "skinBtn");
    b.Bind(buyPieceBtn, "buyPieceBtn");
    b.Bind(spvsrName, "spvsrName");
    b.Bind(silhouette, "silhouette");
    b.Bind(spineRoot, "spineRoot");
    b.Bind(lvList, "lvList");
    b.Bind(additions, "additions");
    b.Bind(risks, "risks");
    b.Bind(building, "building");
    b.Bind(pieceSprite, "pieceSprite");
    b.Bind(numProgress, "numProgress");
    b.Bind(picProgress, "picProgress");
    b.Bind(rank, "rank");
}

void UISpvsrDetailView::Awake() {
    UIBase::Awake();
    UIUtils::ButtonAddListener(backBtn, [this] { Close(); });
    UIUtils::ButtonAddListener(levelUpBtn, [this] { OnLevelUpBtnClicked(); });
    UIUtils::ButtonAddListener(skinBtn, [this] { OnSkinChangeBtnClicked(); });
    if (buyPieceBtn) UIUtils::ButtonAddListener(buyPieceBtn, [this] { OnBuyPieceBtnClicked(); });
    // Paired with the Clear in OnDestroy, which keeps the event from reaching a destroyed window.
    listeners_.Add(Framework::EventMsgType::SpvsrSkinChanged,
                   Framework::CallBack<int>(this, &UISpvsrDetailView::OnSpvsrSkinChanged));
}

void UISpvsrDetailView::OnDestroy() { listeners_.Clear(); }

// The wardrobe opens over this window for the supervisor shown.
void UISpvsrDetailView::OnSkinChangeBtnClicked() {
    if (!supervisor) return;
    // The wardrobe is opened without arguments, so the id is handed over through the controller
    // before the window is shown.
    SkinController::Instance().SupervisorID = supervisor->ID;
    Framework::UIManager::Instance().ShowUIForms<UISkinView>();
}

void UISpvsrDetailView::OnBuyPieceBtnClicked() {
    if (!supervisor) return;
    // The purchase window may still hold its action when this window is gone; the handle then
    // gives null and nothing is refreshed.
    engine::Handle<UISpvsrDetailView> self(this);
    // The explicit std::function<void()> is needed: the purchase window looks for exactly that
    // type, and a bare lambda would not be recognised. The id goes over as an int, one of the
    // forms SupervisorIdOf accepts.
    Framework::UIManager::Instance().ShowUIForms<UISpvsrBuyPieceView>(supervisor->ID, std::function<void()>([self] {
                                                                          if (auto* me = self.Get()) me->Refresh();
                                                                      }));
}

// Changes the clothes of the existing figure instead of building a new one, and ignores events
// about other supervisors.
void UISpvsrDetailView::OnSpvsrSkinChanged(int id) {
    if (supervisor && supervisor->ID == id && _skeletonGraphic)
        DressSupervisorFigure(_skeletonGraphic->node(), *supervisor);
}

// The one-off guide after the third sign-in points on from here to the wardrobe.
void UISpvsrDetailView::OnEntered() {
    if (!TutorialController::HasInstance() || !TutorialController::Instance().isWeakGuide) return;
    // SetFigure hides this button for a supervisor not owned yet, and the guide must not point at
    // a hidden button.
    if (skinBtn && skinBtn->node()->ActiveInHierarchy()) TutorialController::Instance().OnStart(skinBtn);
}

void UISpvsrDetailView::Refresh() {
    auto& detail = UISpvsrDetailController::Instance();
    // Looked up again on each refresh, since the model may have been given another id since the
    // last one.
    supervisor =
        detail.spvsrModel ? SupervisorController::Instance().GetSupervisor(detail.spvsrModel->spvsrID) : nullptr;
    // Past this point both the supervisor and the detail model exist; the steps below depend on
    // that.
    if (!supervisor) return;
    onEnterdAction = [this] { OnEntered(); };
    const Supervisor& s = *supervisor;
    SetText(spvsrName, s.Name);
    SetFigure();
    if (const auto* row = SupervisorController::Instance().GetSpvsrCfgByIDAndLevel(s.ID)) {
        SetRowSprite(rank, row->rankImage);
        SetRowSprite(pieceSprite, row->pieceSprite);
    }
    SetCharData();
    SetOnWork();
    SetBuyPieceBtns();
    SetLevelUpBtn();
}

// A fresh figure in the worn skin: an owned supervisor idles in colour; one not owned yet stands
// still in black over the silhouette, without the wardrobe button.
void UISpvsrDetailView::SetFigure() {
    const Supervisor& s = *supervisor;
    // Cleared before the old figure is removed, so that the pointer does not keep pointing at a
    // removed node when no new figure can be made.
    _skeletonGraphic = nullptr;
    if (spineRoot) {
        UIUtils::ClearAllChildren(spineRoot);
        if (engine::Node* made = MakeSupervisorFigure(s, spineRoot))
            _skeletonGraphic = made->GetComponent<engine::Skeleton>();
    }
    if (_skeletonGraphic) {
        const bool owned = s.Owned();
        _skeletonGraphic->color = owned ? engine::Color::White() : engine::Color::Black();
        // A time scale of 0 freezes the animation on its current pose; 1 plays it at normal speed.
        _skeletonGraphic->timeScale = owned ? 1.0f : 0.0f;
        if (auto idle = _skeletonGraphic->GetCurrent(0)) idle->loop = owned;
    }
    Show(silhouette, !s.Owned());
    if (skinBtn) skinBtn->node()->SetActive(s.Owned());
}

void UISpvsrDetailView::SetCharData() {
    // Dereferenced without a check because Refresh stops earlier when the model is missing; call
    // this only from there or after the same check.
    const auto& model = *UISpvsrDetailController::Instance().spvsrModel;
    for (int i = 0; i < kRows; ++i) {
        const LevelRow row = LevelRowOf(i, supervisor->Level, model.Levels, model.Additions, model.Risks);
        SetText(RowText(lvList, i), row.level);
        SetText(RowText(additions, i), row.addition);
        SetText(RowText(risks, i), row.risk);
    }
}

void UISpvsrDetailView::SetOnWork() {
    // -1 means no workplace. The idle text also stands in while no building controller exists to
    // give a name.
    const int type = supervisor->BuildingTypeID;
    SetText(building, type == -1 || !BuildingController::HasInstance()
                          ? Localization::Get("Idle")
                          : BuildingController::Instance().GetPbNameByTypeId(type));
}

void UISpvsrDetailView::SetBuyPieceBtns() {
    const Supervisor& s = *supervisor;
    // A PieceNum of -1 marks the end of piece collecting and is not a count, so it must not reach
    // the text or the bar.
    const bool top = s.PieceNum == -1;
    // Pieces are for sale below the top level, where the next level has a diamond price.
    if (buyPieceBtn)
        buyPieceBtn->node()->SetActive(!top && s.Level < SupervisorController::Instance().MaxLevel &&
                                       SupervisorController::Instance().GetDiamondCostByIDAndLevel(s.ID, s.Level) > 0);
    // At the top the text is empty and the bar full; otherwise 30 of 50 pieces reads "30/50" with
    // the bar at 0.6. A PieceMax of 0 also fills the bar here, unlike in the purchase window,
    // where it shows empty.
    SetText(numProgress, top ? std::string() : std::to_string(s.PieceNum) + "/" + std::to_string(s.PieceMax));
    if (picProgress)
        picProgress->SetFillAmount(
            top || s.PieceMax <= 0 ? 1.0f : static_cast<float>(s.PieceNum) / static_cast<float>(s.PieceMax));
}

void UISpvsrDetailView::SetLevelUpBtn() {
    const bool can = supervisor->Level < SupervisorController::Instance().MaxLevel &&
                     SupervisorController::Instance().CanThisSpvsrUpgrade(*supervisor);
    if (levelUpBtn) {
        levelUpBtn->node()->SetActive(can);
        // The lock is part of the condition so that a refresh during a level-up cannot make the
        // button usable again.
        levelUpBtn->SetInteractable(can && !levelingUp_);
    }
}

void UISpvsrDetailView::OnLevelUpBtnClicked() {
    // Checks the upgrade again at the click, as the pieces may have changed since the button was
    // last drawn.
    if (levelingUp_ || !supervisor || !SupervisorController::Instance().CanThisSpvsrUpgrade(*supervisor)) return;
    // Set before LevelUp, because the completion may run inside that call. Set afterwards, it
    // would overwrite the completion's reset and leave the lock on.
    levelingUp_ = true;
    if (levelUpBtn) levelUpBtn->SetInteractable(false);
    SupervisorController::Instance().LevelUp(supervisor->ID, [this] {
        // Released before Refresh, since SetLevelUpBtn reads the flag to decide whether the button
        // works.
        levelingUp_ = false;
        Refresh();
    });
    // A level-up that ended without its completion (the top level) unlocks the button again.
    if (levelingUp_) {
        levelingUp_ = false;
        if (supervisor) SetLevelUpBtn();
    }
}

void UISpvsrDetailView::Close() { Framework::UIManager::Instance().CloseUIForms(std::string(kUIName)); }

}  // namespace Game
