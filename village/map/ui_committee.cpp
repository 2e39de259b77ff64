/*
 * Connects the committee's map view to its model and to the map around it. A tap on the building
 * leads either to a message or to the conditions window, while the upgrade button goes through
 * UpgradeView to BuildingController. When a rise arrives in BuildTransfomistion, the view redraws
 * itself at once, updates the map and the top bar, and starts CommitteeUpgrade::Run, which plays
 * on by itself and ends with the reward window.
 */
#include "village/map/ui_committee.h"

#include "framework/event_center.h"
#include "framework/localization.h"
#include "framework/message.h"
#include "framework/my_log.h"
#include "framework/ui/ui_hooks.h"
#include "framework/ui/ui_manager.h"
#include "framework/ui/ui_utils.h"
#include "player/rewards/ui_show_rewards_controller.h"
#include "player/service_hooks.h"
#include "player/top_info_controller.h"
#include "player/tutorial/tutorial_hooks.h"
#include "player/tutorial/tutorial_reports.h"
#include "village/back_ground_controller.h"
#include "village/building_controller.h"
#include "village/committee_model.h"
#include "village/map/ui_back_ground.h"
#include "village/map/ui_building_details.h"
#include "village/village_hooks.h"

namespace Game {

using Framework::CallBack;
using Framework::EventCenter;
using Framework::EventMsgType;

void UICommittee::BindMembers(Framework::UIBinder& b) {
    UIBaseBuilding::BindMembers(b);
    b.Bind(clickBtn, "clickBtn");
}

void UICommittee::Awake() {
    UIBaseBuilding::Awake();
    if (clickBtn) Framework::UIUtils::ButtonAddListener(clickBtn, [this] { ShowDeatails(); });
    // Unlocking a product building can change whether the committee may rise, since the unlocked
    // number is its gating requirement, so the button is worked out again.
    listeners_.Add(EventMsgType::ProductBuildingUnlock,
                   CallBack<>(static_cast<UIBaseBuilding*>(this), &UIBaseBuilding::RefreshUpGradeBtnView));
}

void UICommittee::OnDestroy() { UIBaseBuilding::OnDestroy(); }

void UICommittee::Refresh() {
    UIBaseBuilding::Refresh();
    if (auto* map = BackGroundController::Instance().uiBackGround.Get()) map->ChangedTyphonPrefab();
}

void UICommittee::SetViewToControl() { BuildingController::Instance().uiCommittee = this; }

void UICommittee::ShowDeatails() {
    auto& registry = BuildingController::Instance();
    auto* model = registry.committeeModel.get();
    if (!model) return;
    if (registry.BuildIsMaxLevel(buildId, model->level)) {
        Framework::Message::Push(Framework::Localization::Get("CmtLvReachedHigh"));
        return;
    }
    // A committee rank is a building row of its own, linked by nextBuildID. The window therefore
    // gets the next row's id and no level, which makes it show level 1 of that row. A row without
    // a successor opens nothing.
    const auto* row = model->GetCurBuildDefine();
    if (row && row->nextBuildID > 0) UIBuildingDetails::Show(row->nextBuildID);
}

void UICommittee::UpgradeView() { BuildingController::Instance().BuildUpgrade(buildId); }

void UICommittee::BuildTransfomistion(int id) {
    UIBaseBuilding::BuildTransfomistion(id);
    RefreshUpGradeBtnView();
    if (auto* map = BackGroundController::Instance().uiBackGround.Get()) {
        // The effect is placed by the parent's anchored position, the parent being the slot that
        // holds this view; without a parent it plays at the origin.
        map->PlayBuildingUpgrade(node()->parent() ? node()->parent()->rect().anchoredPosition : engine::Vec2{});
    }
    // The committee swaps its picture at once, without a saucer.
    LoadPicture();
    BuildTransfomistionUpdateUI();
    if (TopInfoController::HasInstance()) TopInfoController::Instance().UpdateCommitteeHead(std::nullopt);
    if (auto* map = BackGroundController::Instance().uiBackGround.Get()) map->ChangedTyphonPrefab();
    // Run is static and holds no pointer to this view, so the view may be closed while the sounds
    // are still playing.
    engine::Jobs::Start(CommitteeUpgrade::Run());
}

engine::Task CommitteeUpgrade::Run() {
    // The wait follows each sound, the last one included: sounds start at 0, 3 and 6 s, and the
    // steps after the loop run at about 9 s.
    for (int i = 0; i < 3; ++i) {
        Framework::UIHooks::PlayShortSound("upgrade_cun");
        co_await engine::WaitSeconds{kInterval};
    }
    TutorialReports::SetBuildingTransfer(false);
    TutorialHooks::Current().sceneUnlockRefresh();
    // A rise has no saucer swap: the rank's reward, queued by the transition, shows now.
    UIShowRewardsController::Instance().ShowForm(false);
}

}  // namespace Game
