/*
 * Fills the panel of the hidden-mission supervisor and hands the supervisor over on a tap. Awake
 * and OnEnable both lead to Init, which finds the child nodes, reads the supervisor and its unlock
 * row from SupervisorController and paints the panel once; OnEnable then sets the claim button
 * afresh on each showing. A claim records itself in the prefs, adds the pieces the next level
 * costs, updates the outside button and red dot, and closes the panel. Reached and Gained read
 * that progress straight from the prefs, so they work without a panel.
 */
#include "supervisors/ui/ui_hidden_spvsr.h"

#include "engine/core/prefs.h"
#include "engine/json/json.h"
#include "engine/templates/template.h"
#include "framework/const_define.h"
#include "framework/localization.h"
#include "framework/media/atlas_mgr.h"
#include "framework/my_log.h"
#include "framework/ui/ui_utils.h"
#include "framework/ui/view_steps.h"
#include "player/ads/sdk_tool.h"
#include "player/reddot/red_dot_controller.h"
#include "supervisors/supervisor_controller.h"
#include "supervisors/supervisor_hooks.h"

namespace Game {
namespace {

using Framework::Part;

// Builds the prefs key from the id and an optional suffix: id 12 gives "12" for the goal, and "12"
// followed by the gain constant for the claim.
std::string Key(int id, std::string_view suffix = {}) { return std::to_string(id) + std::string(suffix); }

}  // namespace

bool UIHiddenSpvsr::Reached(int id) { return engine::Prefs::GetInt(Key(id)) == 1; }
bool UIHiddenSpvsr::Gained(int id) { return engine::Prefs::GetInt(Key(id, Framework::ConstDefine::gain)) == 1; }

void UIHiddenSpvsr::Awake() {
    UIAnimator::Awake();
    Init();
}

void UIHiddenSpvsr::Init() {
    // Whichever of Awake and OnEnable comes first does the work; later calls return here, so the
    // nodes are looked up and the listeners added once.
    if (ready_) return;
    ready_ = true;
    engine::Node* root = node();
    lockState = Part<engine::Text>(root, "lockState");
    unlockDes = Part<engine::Text>(root, "unlockDes");
    backBtn = Part<Framework::MyButton>(root, "backBtn");
    gainBtn = Part<Framework::MyButton>(root, "gainBtn");
    silhouette = root->Find("silhouette");
    SpvsrSkeletonGraphic = Part<engine::Image>(root, "silhouette/figure");
    auto& control = SupervisorController::Instance();
    spvsr = control.GetHiddenMissionSpvsr();
    spvsrCfg = control.supervisorModel ? control.supervisorModel->SpvsrUnlockDefine : nullptr;
    Framework::UIUtils::ButtonAddListener(backBtn, [this] { Hide(); });
    Framework::UIUtils::ButtonAddListener(gainBtn, [this] { GetHiddenSpvsr(); });
    InitView();
}

// Set once: a goal reached later in the run shows its mark on the next run.
void UIHiddenSpvsr::InitView() {
    // With no hidden supervisor the texts and the figure stay as the template has them.
    if (!spvsr) return;
    const bool reached = Reached(spvsr->ID);
    if (lockState) {
        lockState->text = Framework::Localization::Get(reached ? "SpvsrUnlocked" : "SpvsrLocked");
        lockState->color = reached ? engine::Color{0x3C, 0x8F, 0x3C, 255} : engine::Color{0xC0, 0x39, 0x2B, 255};
    }
    if (SpvsrSkeletonGraphic) {
        if (const auto* row = SupervisorController::Instance().GetSpvsrCfgByIDAndLevel(spvsr->ID))
            if (const auto* photo = Framework::AtlasMgr::Instance().LoadSpriteByAtlas(&row->buildingPhoto))
                Framework::UIUtils::ChangeSpriteToImage(SpvsrSkeletonGraphic, photo);
        // A dark grey figure: the card picture tinted black would be a black square.
        SpvsrSkeletonGraphic->gray = true;
        SpvsrSkeletonGraphic->color = engine::Color{90, 90, 90, 255};
    }
    if (unlockDes && spvsrCfg) {
        // Works on a copy, so the config row keeps its placeholder. Only the first "{0}" is
        // replaced: "Win {0} times" with an Int_Arg0 of 5 reads "Win 5 times".
        std::string text = spvsrCfg->String_Arg0;
        if (auto at = text.find("{0}"); at != std::string::npos)
            text.replace(at, 3, std::to_string(spvsrCfg->Int_Arg0));
        unlockDes->text = text;
    }
}

void UIHiddenSpvsr::OnEnable() {
    UIAnimator::OnEnable();
    Init();
    // Claimable while the goal is met and the claim not made.
    if (gainBtn) gainBtn->SetInteractable(spvsr && Reached(spvsr->ID) && !Gained(spvsr->ID));
}

void UIHiddenSpvsr::GetHiddenSpvsr() {
    if (!spvsr || Gained(spvsr->ID)) return;
    auto& control = SupervisorController::Instance();
    const int id = spvsr->ID;
    // The claim is measured in pieces: as many as the step up from the supervisor's present level
    // costs.
    const int cost = control.GetNextLevelUpgradeCostByIDAndLevel(id, spvsr->Level);
    // No cost means no piece count to give. Leaving before the mark is written keeps the claim
    // open for another try.
    if (cost <= 0) {
        Framework::MyLog::LogError("没有找到该主管：" + std::to_string(id));
        CloseView();
        return;
    }
    // Marked first: whatever follows, the claim is made once.
    engine::Prefs::SetInt(Key(id, Framework::ConstDefine::gain), 1);
    SDKTool::OnFunctionClicked(56);
    control.AddPieceToSupervisor(id, cost);
    SupervisorHooks::Current().SetHiddenSpvsrBtn();
    if (const std::string path = control.GetHiddenSpvsrDotPath(); !path.empty())
        RedDotController::Instance().AddValue(path, false, 1);
    if (gainBtn) gainBtn->SetInteractable(false);
    CloseView();
}

void UIHiddenSpvsr::Register() {
    engine::ComponentTypes::Register(
        kTypeName, [](engine::Node& n, const nlohmann::json&, engine::TemplateLinks&) -> engine::Component* {
            return n.AddComponent<UIHiddenSpvsr>();
        });
}

}  // namespace Game
