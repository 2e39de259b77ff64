/*
 * Fills the stage blocks of the contest page with texts and piece pictures, lifts the lock overlay
 * of stages the player's GDP has opened, and shows the progress towards the hidden supervisor.
 * Start builds texts and pictures once through InitView, and Refresh then redoes only the locks
 * and the hidden block. Block indexes run from 0 here, while the stage model, the contest
 * controller and the node names count stages from 1, so each crossing adds one. An enrol tap hands
 * the stage to the contest controller, which the entry window then opens on.
 */
#include "competitions/beauty/ui_beauty_stage_view.h"

#include <string>

#include "competitions/beauty/beauty_contest_controller.h"
#include "competitions/beauty/beauty_stage_controller.h"
#include "competitions/beauty/ui_beauty_participate_view.h"
#include "engine/core/prefs.h"
#include "framework/localization.h"
#include "framework/media/atlas_mgr.h"
#include "framework/my_log.h"
#include "framework/system_control.h"
#include "framework/ui/ui_binder.h"
#include "framework/ui/ui_manager.h"
#include "framework/ui/ui_utils.h"
#include "framework/ui/view_steps.h"
#include "player/convert_token_tools.h"
#include "player/player_system.h"
#include "player/text_format.h"
#include "supervisors/supervisor_controller.h"

namespace Game {
namespace {

using Framework::SetText;
using Framework::Show;

}  // namespace

// The lists are sized before the loop so that each element exists when it is passed to Bind. They
// hold kStages entries from here on, which the index loops below rely on.
void UIBeautyStageView::BindMembers(Framework::UIBinder& b) {
    enrollBtn.assign(kStages, nullptr);
    stageGdpTxtList.assign(kStages, nullptr);
    stageTitleTxtList.assign(kStages, nullptr);
    stageMaskList.assign(kStages, nullptr);
    std::vector<engine::Image*>* pictures[kStages] = {&stage1Imgs, &stage2Imgs, &stage3Imgs};
    for (int i = 0; i < kStages; ++i) {
        // Stage nodes are numbered from 1 and piece nodes from 0: i = 1 and j = 3 bind
        // stage2Imgs[3] to Content/stage2/pieces/piece3.
        const std::string stage = "Content/stage" + std::to_string(i + 1);
        b.Bind(enrollBtn[i], stage + "/enrollBtn");
        b.Bind(stageGdpTxtList[i], stage + "/gdpTxt");
        b.Bind(stageTitleTxtList[i], stage + "/titleTxt");
        b.Bind(stageMaskList[i], stage + "/mask");
        pictures[i]->assign(kPiecesPerStage, nullptr);
        for (int j = 0; j < kPiecesPerStage; ++j)
            b.Bind((*pictures[i])[j], stage + "/pieces/piece" + std::to_string(j));
    }
    b.Bind(scrollView, "scrollView");
    b.Bind(content, "Content");
    b.Bind(hiddenBtn, "Content/hiddenBtn");
    b.Bind(spvsrDes, "Content/hiddenBtn/spvsrDes");
    b.Bind(imgProgress, "Content/hiddenBtn/imgProgress");
    b.Bind(spvsrProgress, "Content/hiddenBtn/spvsrProgress");
    b.Bind(spvsrInfo, "spvsrInfo");
}

void UIBeautyStageView::SetViewToControl() {
    BeautyStageController::Instance().StageView = engine::Handle<UIBeautyStageView>(this);
}

void UIBeautyStageView::Awake() {
    UIBase::Awake();
    for (int i = 0; i < kStages; ++i)
        Framework::UIUtils::ButtonAddListener(enrollBtn[i], [this, i] { OnEnrollBtnClicked(i); });
    // The info panel doubles as its own close button when it carries a MyButton; without one it
    // gets no listener here.
    if (spvsrInfo)
        if (auto* close = spvsrInfo->GetComponent<Framework::MyButton>())
            Framework::UIUtils::ButtonAddListener(close, [this] { Show(spvsrInfo, false); });
    Show(spvsrInfo, false);
}

void UIBeautyStageView::Start() {
    started_ = true;
    InitView();
}

void UIBeautyStageView::OnDestroy() {
    // Clears the handle only while it still points at this page, so a page registered later keeps
    // its place.
    if (BeautyStageController::HasInstance() && BeautyStageController::Instance().StageView.Get() == this)
        BeautyStageController::Instance().StageView = {};
}

void UIBeautyStageView::Refresh() {
    // The texts are built on the first frame; the locks and the hidden block on every showing.
    if (started_) SetEnrollBtnState();
    SetHiddenSpvsrBtn();
}

// Writes the GDP condition into every block first and lets SetEnrollBtnState overwrite it for
// opened stages. The other order would put the condition back on stages that are already open.
void UIBeautyStageView::InitView() {
    for (int i = 0; i < static_cast<int>(stageTitleTxtList.size()); ++i) {
        const int stage = i + 1;
        SetText(stageGdpTxtList[i],
                FormatText(Framework::Localization::Get("BeautyStageUnlock"),
                           {ConvertTokenTools::ConverToString(UIBeautyStageModel::GetStageLimit(stage))}));
        SetText(stageTitleTxtList[i], UIBeautyStageModel::GetStageTitle(stage));
        SetPieceDisplay(i);
    }
    SetEnrollBtnState();
}

// Works in one direction: an open stage loses its overlay and gets the supervisor text, a closed
// one is skipped and keeps what InitView wrote. Nothing here puts an overlay back. Without a
// player system the GDP is a default TokenNum.
void UIBeautyStageView::SetEnrollBtnState() {
    auto* player = Framework::SystemControl::Get<PlayerSystem>();
    const TokenNum gdp = player ? player->GetGdp() : TokenNum();
    for (int i = 0; i < static_cast<int>(stageMaskList.size()); ++i) {
        if (!UIBeautyStageModel::IsUnlocked(i + 1, gdp)) continue;
        Show(stageMaskList[i], false);
        SetText(stageGdpTxtList[i], Framework::Localization::Get("GetSupervisorTxt"));
    }
}

void UIBeautyStageView::SetPieceDisplay(int index) {
    std::vector<engine::Image*>* pictures[kStages] = {&stage1Imgs, &stage2Imgs, &stage3Imgs};
    // Checked before the array of kStages pointers is indexed below.
    if (index < 0 || index >= kStages) {
        Framework::MyLog::Log("没有该阶段的碎片显示", index);
        return;
    }
    if (!BeautyContestController::HasInstance() || !BeautyContestController::Instance().beautyModel) return;
    pieceList = BeautyContestController::Instance().beautyModel->GetPieceListByStage(index + 1);
    auto& supervisors = SupervisorController::Instance();
    auto& images = *pictures[index];
    for (std::size_t j = 0; j < images.size(); ++j) {
        engine::Image* image = images[j];
        if (!image) continue;
        // Images beyond the stage's pieces are hidden: with 2 pieces for 4 images, images 0 and 1
        // show and 2 and 3 do not. The second check keeps pieceList[j] within bounds.
        image->node()->SetActive(j < pieceList.size());
        if (j >= pieceList.size()) continue;
        // A piece has no picture of its own here: its id leads to the supervisor it belongs to,
        // and that supervisor's row holds the piece sprite. If the row or sprite is missing, the
        // image keeps its present picture.
        const auto* row = supervisors.GetSpvsrCfgByIDAndLevel(supervisors.GetSupervisorIDByPieceID(pieceList[j]));
        if (!row) continue;
        if (const engine::Sprite* s = Framework::AtlasMgr::Instance().LoadSpriteByAtlas(&row->pieceSprite))
            Framework::UIUtils::ChangeSpriteToImage(image, s);
    }
}

Supervisor* UIBeautyStageView::HiddenSupervisor() const {
    return SupervisorController::HasInstance() ? SupervisorController::Instance().GetHiddenMissionSpvsr() : nullptr;
}

void UIBeautyStageView::SetHiddenSpvsrBtn() {
    const Supervisor* hidden = HiddenSupervisor();
    // The block goes away when there is no hidden supervisor, when its gain flag is set in the
    // prefs, or when it is unlocked. The flag's key is the id followed by the word, so id 12 reads
    // "12gain".
    const bool claimed =
        !hidden || engine::Prefs::GetInt(std::to_string(hidden->ID) + "gain", 0) != 0 || hidden->Unlocked;
    if (claimed) {
        if (hiddenBtn) hiddenBtn->node()->SetActive(false);
        // The block's room goes: the content is as high as the view.
        if (content && scrollView)
            content->rect().sizeDelta = {content->rect().sizeDelta.x, scrollView->rect().sizeDelta.y};
        return;
    }
    if (hiddenBtn) {
        hiddenBtn->node()->SetActive(true);
        Framework::UIUtils::ButtonAddListener(hiddenBtn, [this] { OnHiddenBtnClicked(); });
    }
    // Reached only with a hidden supervisor at hand, so the supervisor controller that
    // SetSpvsrDisplay uses exists by now.
    SetSpvsrDisplay();
}

void UIBeautyStageView::SetSpvsrDisplay() {
    const auto* cfg = SupervisorController::Instance().supervisorModel
                          ? SupervisorController::Instance().supervisorModel->SpvsrUnlockDefine
                          : nullptr;
    const Supervisor* hidden = HiddenSupervisor();
    if (!cfg || !hidden) return;
    const int needed = cfg->Int_Arg0;
    SetText(spvsrDes, FormatText(cfg->String_Arg0, {std::to_string(needed)}));
    const int p = engine::Prefs::GetInt(std::to_string(hidden->ID) + "progress", 0);
    SetText(spvsrProgress, std::to_string(p) + "/" + std::to_string(needed));
    // With 2 of 5 the text reads "2/5" and the bar fills to 0.4. A needed count of 0 would divide
    // by zero, so the bar stays empty then.
    if (imgProgress) imgProgress->SetFillAmount(needed > 0 ? static_cast<float>(p) / static_cast<float>(needed) : 0.0f);
}

void UIBeautyStageView::OnEnrollBtnClicked(int index) {
    // The stage is set before the window is shown, so the window can already read it while it
    // opens.
    BeautyContestController::Instance().SetStage(index + 1);
    Framework::UIManager::Instance().ShowUIForms<UIBeautyParticipateView>();
}

void UIBeautyStageView::OnHiddenBtnClicked() { Show(spvsrInfo, true); }

}  // namespace Game
