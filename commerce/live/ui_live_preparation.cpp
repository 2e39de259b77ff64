/*
 * Connects the preparation window to LiveController, which supplies the anchor to show and
 * receives the risk id of the chosen strategy. Awake gives the strategy toggles their risk ids and
 * their common group. Refresh then goes through ChangedSupervisor, which clears the toggles, fills
 * the labels, places the figure and ends by choosing the default strategy. A skin change takes a
 * shorter path that only dresses the figure already standing under spineRoot. The figure's asset
 * request is held until another figure replaces it or the window is destroyed.
 */
#include "commerce/live/ui_live_preparation.h"

#include <string>

#include "commerce/live/live_controller.h"
#include "commerce/live/ui_live.h"
#include "config/config_helper.h"
#include "engine/json/json.h"
#include "framework/float_tools.h"
#include "framework/media/atlas_mgr.h"
#include "framework/ui/ui_binder.h"
#include "framework/ui/ui_components.h"
#include "framework/ui/ui_manager.h"
#include "framework/ui/ui_utils.h"
#include "framework/ui/view_steps.h"
#include "supervisors/roster_card_state.h"
#include "supervisors/supervisor.h"
#include "supervisors/supervisor_controller.h"
#include "supervisors/ui/ui_skin_view.h"

namespace Game {

namespace {

using Framework::SetText;
using Framework::UIUtils;

// The Risk id of a strategy: its entry of the Live row's list; -1 when the row has none.
int StrategyRiskId(RiskType type) {
    const auto* tables = TolvaneConfig::ConfigHelper::tableConfig();
    const auto* row = tables ? tables->GetGeneralByGeneral_Type(TolvaneConfig::GeneralType::Live) : nullptr;
    // The strategy's number is the index: with a list of {7, 8, 9}, Medium (1) gives 8, while a
    // list of one entry gives -1 for it. A negative number would wrap to a huge index and fail the
    // size test as well.
    const auto k = static_cast<std::size_t>(type);
    return row && k < row->intList_Arg0.size() ? row->intList_Arg0[k] : -1;
}

// The order must follow RiskType, because SetDefaultStrategy uses the strategy's number as an
// index into the list bound from these paths.
constexpr const char* kRiskPaths[UILivePreparation::kStrategies] = {"Panel/risks/High", "Panel/risks/Medium",
                                                                    "Panel/risks/Low"};

}  // namespace

void UILivePreparation::BindMembers(Framework::UIBinder& b) {
    b.Bind(spvsrName, "Panel/spvsrName");
    b.Bind(level, "Panel/levelBadge/level");
    b.Bind(pieceImage, "Panel/pieceImage");
    b.Bind(numProgress, "Panel/numProgress");
    b.Bind(picProgress, "Panel/picProgress");
    b.Bind(spineRoot, "Panel/spineRoot");
    b.Bind(riskTxt, "Panel/riskTxt");
    b.Bind(changeBtn, "Panel/changeBtn");
    b.Bind(startLiveBtn, "Panel/startLiveBtn");
    b.Bind(closeBtn, "Panel/closeBtn");
    b.Bind(toggleGroup, "Panel/risks");
    for (int i = 0; i < kStrategies; ++i) b.Bind(uiRisksList[static_cast<std::size_t>(i)], kRiskPaths[i]);
}

void UILivePreparation::SetViewToControl() {
    LiveController::Instance().uiLivePreparation = engine::Handle<UILivePreparation>(this);
}

void UILivePreparation::Awake() {
    UIBase::Awake();
    UIUtils::ButtonAddListener(changeBtn, [this] { OnChangeSupervisorBtnClicked(); });
    UIUtils::ButtonAddListener(startLiveBtn, [this] { OnStartLiveBtnClicked(); });
    UIUtils::ButtonAddListener(closeBtn, [this] { CloseUIBase(); });
    for (UIRisk* risk : uiRisksList) {
        if (!risk) continue;
        // The toggle component may not have woken yet, and without this call riskToggle would
        // still be null when the group is set below.
        risk->FindParts();
        // With no entry in the table the toggle keeps the id it already has.
        if (const int id = StrategyRiskId(risk->riskType); id != -1) risk->riskId = id;
        if (risk->riskToggle && toggleGroup) risk->riskToggle->group = engine::Handle<engine::ToggleGroup>(toggleGroup);
    }
    listeners_.Add(Framework::EventMsgType::SpvsrSkinChanged,
                   Framework::CallBack<int>(this, &UILivePreparation::OnSpvsrSkinChanged));
}

void UILivePreparation::OnDestroy() {
    listeners_.Clear();
    // The request is given back before the pointer is dropped, since it is the only hold this
    // window keeps on the figure's assets.
    if (figureRequest_) engine::AssetManager::Release(figureRequest_);
    figureRequest_.reset();
    // The handle is cleared only while it still points here, so a newer window that has registered
    // itself is not unhooked by the end of an older one.
    if (LiveController::HasInstance() && LiveController::Instance().uiLivePreparation.Get() == this)
        LiveController::Instance().uiLivePreparation = {};
}

void UILivePreparation::Refresh() { ChangedSupervisor(); }

void UILivePreparation::OnClosing() { AllTogglesOff(); }

// The controller keeps its last risk id through this; only SetDefaultStrategy or a toggle turned
// on replaces it.
void UILivePreparation::AllTogglesOff() {
    // The toggles' listeners ignore "off".
    for (UIRisk* risk : uiRisksList)
        if (risk && risk->riskToggle) risk->riskToggle->SetIsOn(false);
}

// Without an anchor the old texts and figure stay, but the strategy is still put back to the
// default. The toggles are cleared first and the default is set last, so exactly that one is left
// on.
void UILivePreparation::ChangedSupervisor() {
    AllTogglesOff();
    supervisor = LiveController::Instance().GetSupervisor();
    if (supervisor) {
        const Supervisor& s = *supervisor;
        SetText(spvsrName, s.Name);
        SetText(level, std::to_string(s.Level));
        const auto* row = SupervisorController::Instance().GetSpvsrCfgByIDAndLevel(s.ID);
        if (row && pieceImage)
            if (const engine::Sprite* piece = Framework::AtlasMgr::Instance().LoadSpriteByAtlas(&row->pieceSprite))
                UIUtils::ChangeSpriteToImage(pieceImage, piece);
        // The same progress as the roster's cards: no text and a full bar at the top level.
        const CardPieces pieces = CardPiecesOf(s);
        SetText(numProgress, pieces.progressText);
        if (picProgress) picProgress->SetFillAmount(pieces.fill);
        PlaceFigure();
        SetText(riskTxt, Framework::FloatTools::StandardizedPercentValue(s.EComRisk()));
    }
    // The toggles fill themselves only when they are enabled, so a change of anchor in an open
    // window has to refresh their bonus here.
    SetDefaultStrategy();
    for (UIRisk* risk : uiRisksList)
        if (risk) risk->RefreshReduceValue();
}

void UILivePreparation::SetDefaultStrategy() {
    // A default outside the list, or one whose toggle was not bound, leaves the controller's
    // choice as it was.
    const auto k = static_cast<std::size_t>(normalChooseRiskType);
    if (k >= uiRisksList.size() || !uiRisksList[k]) return;
    UIRisk& risk = *uiRisksList[k];
    if (risk.riskToggle) risk.riskToggle->SetIsOn(true, false);
    // The id goes straight to the controller, so the choice does not depend on the toggle's
    // listener, which would also play the button sound.
    LiveController::Instance().ChangeRiskId(StrategyRiskId(normalChooseRiskType));
}

// The anchor's figure template under spineRoot, made anew when the anchor changes.
void UILivePreparation::PlaceFigure() {
    if (!spineRoot || !supervisor) return;
    // If anchor 5 is already placed and is shown again, the figure is kept and only dressed.
    // Anchor 6, or an empty spineRoot, leads to a rebuild.
    if (figureOf_ != supervisor->ID || spineRoot->ChildCount() == 0) {
        UIUtils::ClearAllChildren(spineRoot);
        // The old figure's nodes are cleared before the assets they use are released.
        if (figureRequest_) engine::AssetManager::Release(figureRequest_);
        figureRequest_.reset();
        // The id is recorded only after a successful instantiation, so a figure that failed to
        // load is tried again at the next call.
        figureOf_ = -1;
        const auto* row = SupervisorController::Instance().GetSpvsrCfgByIDAndLevel(supervisor->ID);
        if (row && !row->spinePrefab.empty() &&
            engine::AssetManager::Instantiate(row->spinePrefab, spineRoot, &figureRequest_))
            figureOf_ = supervisor->ID;
    }
    DressFigure();
}

// The figure in the anchor's worn skin.
void UILivePreparation::DressFigure() {
    engine::Image* figure = Figure();
    if (!figure || !supervisor) return;
    // An anchor whose skin has no picture leaves the figure's present image in place.
    if (const engine::Sprite* picture = SkinPicture(*supervisor, supervisor->CurSkinId))
        UIUtils::ChangeSpriteToImage(figure, picture);
}

engine::Image* UILivePreparation::Figure() const {
    return spineRoot ? spineRoot->GetComponentInChildren<engine::Image>(true) : nullptr;
}

void UILivePreparation::OnSpvsrSkinChanged(int spvsrID) {
    if (!LiveController::HasInstance() || !LiveController::Instance().liveModel) return;
    // The event carries the id of whichever supervisor changed skin; those other than the live's
    // anchor do not concern this window.
    if (spvsrID != LiveController::Instance().liveModel->GetSupervisorId()) return;
    supervisor = LiveController::Instance().GetSupervisor();
    DressFigure();
}

void UILivePreparation::OnChangeSupervisorBtnClicked() {
    Framework::UIManager::Instance().ShowUIForms(
        "UISupervisorView", LiveController::Instance().liveModel->GetSupervisorId(), IdentityType::Anchor);
}

void UILivePreparation::OnStartLiveBtnClicked() {
    // The callback holds a handle instead of this, because the window may be gone when the live
    // starts. UILive is shown in either case, and the window is closed only if it still exists.
    engine::Handle<UILivePreparation> self(this);
    LiveController::Instance().StartLive([self] {
        Framework::UIManager::Instance().ShowUIForms<UILive>();
        if (auto* w = self.Get()) w->CloseUIBase();
    });
}

void UILivePreparation::Register() {
    engine::ComponentTypes::Register(
        std::string(kUIName),
        [](engine::Node& n, const nlohmann::json& j, engine::TemplateLinks&) -> engine::Component* {
            auto* w = n.AddComponent<UILivePreparation>();
            Framework::ReadWindowFields(*w, j);
            const int type =
                engine::tmpl::ReadInt(j, "normalChooseRiskType", static_cast<int>(w->normalChooseRiskType));
            // Only 0, 1 and 2 are accepted; a template value such as 3 keeps the default, so the
            // number stays a valid index into the strategies.
            if (type >= 0 && type < kStrategies) w->normalChooseRiskType = static_cast<RiskType>(type);
            return w;
        });
}

}  // namespace Game
