/*
 * Keeps a product building's map view in step with its model and turns taps into collecting,
 * information or upgrades. Refresh pulls the values from the model and passes them to the setters
 * below, which can also be called singly when one value changes. The collect button works in two
 * states held by isRecycleGold and switched back by recycleBtnTimer. Gains from collecting,
 * upgrading and star progress all go through ShowGainText, which uses a text's active flag to tell
 * whether it is busy.
 */
#include "village/map/ui_product_building.h"

#include <cstdio>

#include "config/config_helper.h"
#include "engine/anim/tween.h"
#include "engine/core/clock.h"
#include "framework/event_center.h"
#include "framework/localization.h"
#include "framework/message.h"
#include "framework/my_log.h"
#include "framework/ui/ui_hooks.h"
#include "framework/ui/ui_manager.h"
#include "framework/ui/ui_utils.h"
#include "player/text_format.h"
#include "player/ui_services.h"
#include "village/back_ground_controller.h"
#include "village/building_controller.h"
#include "village/map/progress_update.h"
#include "village/map/ui_back_ground.h"
#include "village/map/ui_build_ufo_ctrl.h"
#include "village/map/ui_building_details.h"
#include "village/product_building_model.h"
#include "village/village_hooks.h"
#include "village/village_text.h"

namespace Game {

using Framework::CallBack;
using Framework::EventCenter;
using Framework::EventMsgType;

void UIProductBuilding::BindMembers(Framework::UIBinder& b) {
    UIBaseBuilding::BindMembers(b);
    b.Bind(recycleGoldButton, "recycleGoldButton");
    b.Bind(recycleGoldImage, "recycleGoldButton/recycleGoldImage");
    b.Bind(setSupervisorBtn, "setSupervisorBtn");
    b.Bind(supervisorImageBtn, "supervisorImageBtn");
    b.Bind(progressUpdate, "progressUpdate");
    b.Bind(progressBar, "starBar/progressBar");
    b.Bind(progressBarNumber, "starBar/progressBarNumber");
    b.Bind(tipsExtensionCount, "tipsExtensionCount");
    b.Bind(goldDisTxt, "goldDisTxt");
    b.Bind(profitCoinText, "profitCoinText");
    b.Bind(profitGDPText, "profitGDPText");
    b.Bind(profitUpgradeText, "profitUpgradeText");
}

void UIProductBuilding::Awake() {
    UIBaseBuilding::Awake();
    FlyGoldlimitTime = 0.4f;
    if (const auto* t = TolvaneConfig::ConfigHelper::tableConfig()) {
        if (const auto* row = t->GetGeneralByGeneral_Type(TolvaneConfig::GeneralType::ProductBuildingRefresh)) {
            // The collect pause in seconds comes from the config; without the row the default of 1
            // stays.
            goldBtnRefreshTime = row->Int_Arg0;
        }
    }
    if (recycleGoldButton)
        Framework::UIUtils::ButtonAddListener(recycleGoldButton, [this] { OnReceivingGoldClicked(); });
    Framework::UIUtils::ButtonAddListener(setSupervisorBtn, [this] {
        Framework::MyLog::Log("点击设置主管");
        UIServices::Current().ShowUISupervisor(buildTypeId);
    });
    Framework::UIUtils::ButtonAddListener(supervisorImageBtn,
                                          [this] { UIServices::Current().ShowUIRemoveSupervisor(buildTypeId); });
    // Both events can change what the next level needs or allows, so both only work out the
    // upgrade button again.
    listeners_.Add(EventMsgType::CommitteeUpgrade, CallBack<>(this, &UIProductBuilding::OnProductUpgradeEvent));
    listeners_.Add(EventMsgType::ProductBuildingUpgrade, CallBack<>(this, &UIProductBuilding::OnProductUpgradeEvent));
    isRecycleGold = true;
    if (profitCoinText) profitCoinText->node()->SetActive(false);
}

void UIProductBuilding::OnDestroy() {
    // The timer's callback uses this view directly, so it is cancelled before the view is torn
    // down.
    Framework::Timer::Cancel(recycleBtnTimer);
    UIBaseBuilding::OnDestroy();
}

void UIProductBuilding::Refresh() {
    UIBaseBuilding::Refresh();
    auto* model = BuildingController::Instance().GetPbModelById(buildId);
    // Runs before the model check, so the level label is set from the building's row even when
    // there is no model yet.
    BuildTransfomistionUpdateUI();
    // ShowGainText refuses a text that is still active, so hiding them here also frees them for
    // the next gain.
    for (auto* t : {profitCoinText, profitGDPText, profitUpgradeText}) {
        if (t) t->node()->SetActive(false);
    }
    if (!model) return;
    SetBuildingUpgradeProgress(model->GetCurStarPrgress(), model->NeedStars());
    SetProgressUpdateSpeed(model->GetProgressSpeed());
    if (progressUpdate) progressUpdate->SetImageColor(model->supervisorId != -1);
    GoldViewRefreh();
    SetSupervisorView();
    TransferBtnSetActive(model->WhetherToSwitchPictures());
}

void UIProductBuilding::BuildTransfomistionUpdateUI() {
    UIBaseBuilding::BuildTransfomistionUpdateUI();
    const auto* row = BuildingController::Instance().GetBuildingDefine(buildId);
    // The row counts from zero: 0 is shown as LV1, 2 as LV3.
    if (row && tipsExtensionCount)
        tipsExtensionCount->text = FormatText("LV{0}", {std::to_string(row->tipsExtensionCount + 1)});
}

void UIProductBuilding::OnReceivingGoldClicked() {
    auto& registry = BuildingController::Instance();
    auto* model = registry.GetPbModelById(buildId);
    if (!model) return;
    // The first tap collects and closes this branch for goldBtnRefreshTime seconds; a tap within
    // that time falls through to the level information below. With the default of 1, a second tap
    // after half a second does not collect again.
    if (isRecycleGold) {
        Framework::UIHooks::PlayShortSound("bubble");
        isRecycleGold = false;
        if (recycleGoldImage) recycleGoldImage->node()->SetActive(false);
        Framework::Timer::Cancel(recycleBtnTimer);
        recycleBtnTimer = Framework::TimerExtensions::AttachTimer(this, static_cast<float>(goldBtnRefreshTime), [this] {
            isRecycleGold = true;
            if (recycleGoldImage) recycleGoldImage->node()->SetActive(true);
        });
        // ReceivingGold may return no text; then no gain is shown, though the pause has already
        // begun.
        if (auto text = model->ReceivingGold()) ShowGainText(profitCoinText, "+" + *text);
        return;
    }
    // At the top level there are no next conditions to show, so a message with the building's name
    // takes their place.
    if (registry.BuildIsMaxLevel(buildId, model->level)) {
        const auto* row = registry.GetBuildingDefine(buildId);
        Framework::Message::Push(
            FormatText(Framework::Localization::Get("BuildingLvReachedHigh"), {row ? row->buildName : ""}));
        return;
    }
    // Everything the next level needs is there: the upgrade button answers, not a sheet of met lines.
    if (model->GoldIsViewUpgradeBtn(false)) {
        RefreshUpGradeBtnView();
        return;
    }
    const auto* next = model->GetUpgradeBuildingLevelDefine();
    if (next && !registry.BuildIsMaxLevel(buildId, model->level + 1)) {
        UIBuildingDetails::Show(buildId, model->level + 1);
    }
}

void UIProductBuilding::UpgradeView() {
    auto& registry = BuildingController::Instance();
    // While isHaveUpgrade is set no upgrade is requested. The effects below wait for BuildUpgrade
    // to succeed, so a refused upgrade shows no gain and plays nothing.
    if (registry.isHaveUpgrade) return;
    if (!registry.BuildUpgrade(buildId)) return;
    const float now = engine::Time::GameTime();
    // Limits the flights on rapid upgrades. One at 10.0 s moves NextFlyTime to 10.4, so an upgrade
    // at 10.3 still goes through but adds no flight, and one at 10.5 adds the next.
    if (now > NextFlyTime) {
        NextFlyTime = now + FlyGoldlimitTime;
        ++gdpFlights_;
    }
    // Looked up after the upgrade, so the gain shown is the gdpAddition the model holds at that
    // point.
    if (auto* model = registry.GetPbModelById(buildId)) {
        ShowGainText(profitGDPText, "+" + TokenNum(model->gdpAddition).TokenCountText());
    }
    RefreshUpGradeBtnView();  // at the top level the button goes
    if (auto* map = BackGroundController::Instance().uiBackGround.Get()) {
        map->PlayBuildingUpgrade(node()->parent() ? node()->parent()->rect().anchoredPosition : engine::Vec2{});
    }
}

void UIProductBuilding::BuildTransfomistion(int id) {
    UIBaseBuilding::BuildTransfomistion(id);
    engine::Handle<UIProductBuilding> self(this);
    // Label, picture and button change together inside the callback, so the old stage stays
    // visible until the saucer has hidden it. The handle turns the callback into a no-op if the
    // view has been destroyed meanwhile.
    UIBuildUFOCtrl::Play(node()->parent(), [self] {
        if (auto* v = self.Get()) {
            v->BuildTransfomistionUpdateUI();
            v->LoadPicture();
            v->RefreshUpGradeBtnView();  // the last stage's top level has nothing to raise
        }
    });
}

// The two arguments use different scales: progress is a fraction, so 0.25 fills a quarter of the
// bar and is printed as 25, while step is printed as it comes.
void UIProductBuilding::SetBuildingUpgradeProgress(float progress, float step) {
    if (progressBar) {
        progressBar->type = engine::Image::Type::Filled;
        progressBar->SetFillAmount(progress);
    }
    if (progressBarNumber) progressBarNumber->text = PercentText(progress * 100.0);
    // The first request on a view (the one of Refresh) shows no gain.
    if (isFirstGame) ShowGainText(profitUpgradeText, "+" + PercentText(step));
    isFirstGame = true;
    // The whole star bar, which is the parent of the fill image, goes away once the model is at
    // its maximum level.
    if (auto* model = BuildingController::Instance().GetPbModelByTypeIdQuiet(buildTypeId)) {
        if (progressBar && progressBar->node()->parent())
            progressBar->node()->parent()->SetActive(!model->GetPbLevelMax());
    }
}

void UIProductBuilding::SetProgressUpdateSpeed(float speed) {
    if (progressUpdate) progressUpdate->speed = speed;
}

void UIProductBuilding::GoldViewRefreh() {
    auto* model = BuildingController::Instance().GetPbModelByTypeIdQuiet(buildTypeId);
    if (!model || !goldDisTxt) return;
    goldDisTxt->text =
        FormatText(Framework::Localization::Get("GoldOutPut"), {model->CurrentGoldOutPut().TokenCountText()});
    SetSupervisorView();
}

void UIProductBuilding::SetSupervisorView() {
    auto* model = BuildingController::Instance().GetPbModelByTypeIdQuiet(buildTypeId);
    // A supervisorId of -1 means nobody is assigned. With seats available, -1 shows the empty seat
    // and another id shows the supervisor's button; without a model or the feature, both stay
    // hidden. The bar's colour follows the id alone.
    const bool seats = model && Framework::Features::Built(Framework::Owner::Supervisors);
    const bool working = seats && model->supervisorId != -1;
    if (setSupervisorBtn) setSupervisorBtn->node()->SetActive(seats && !working);
    if (supervisorImageBtn) supervisorImageBtn->node()->SetActive(working);
    if (progressUpdate && model) progressUpdate->SetImageColor(model->supervisorId != -1);
}

void UIProductBuilding::ShowGainText(engine::Text* text, const std::string& value) {
    if (!text || text->node()->ActiveSelf()) return;
    text->text = value;
    text->node()->SetActive(true);
    // A short burst: the gain pops out larger and settles.
    engine::Tweens::Kill(text->node());
    text->node()->rect().localScale = {0.4f, 0.4f};
    engine::Tweens::Scale(text->node(), {1, 1}, 0.3f)->SetEase(engine::Ease::OutBack);
    engine::Handle<engine::Node> n(text->node());
    // The 1.1 s cover the 0.3 s pop and about 0.8 s of reading time. This timer is not attached to
    // the view, so it reaches the text through a handle that is empty once the node is gone.
    Framework::Timer::Register(1.1f, [n] {
        if (auto* node = n.Get()) node->SetActive(false);
    });
}

}  // namespace Game
