#include "commerce/live/ui_live_preparation.h"

#include "commerce/ecom/ecom_controller.h"
#include "commerce/live/live_controller.h"
#include "commerce/live/ui_live.h"
#include "framework/float_tools.h"
#include "framework/localization.h"
#include "framework/ui/ui_binder.h"
#include "framework/ui/ui_manager.h"
#include "framework/ui/ui_utils.h"
#include "player/text_format.h"
#include "supervisors/supervisor.h"

namespace Game {

namespace {

LiveController& Control() { return LiveController::Instance(); }

}  // namespace

void UILivePreparation::BindMembers(Framework::UIBinder& b) {
    b.Bind(anchorTxt, "Panel/anchorTxt");
    b.Bind(desTxt, "Panel/desTxt");
    b.Bind(livesTxt, "Panel/livesTxt");
    for (int i = 0; i < kStrategies; ++i) {
        const std::string path = "Panel/riskBtn" + std::to_string(i);
        b.Bind(riskBtns[static_cast<std::size_t>(i)], path);
        b.Bind(riskTxts[static_cast<std::size_t>(i)], path + "/Text");
    }
    b.Bind(startLiveBtn, "Panel/startLiveBtn");
    b.Bind(closeBtn, "Panel/closeBtn");
}

void UILivePreparation::SetViewToControl() { Control().uiLivePreparation = engine::Handle<UILivePreparation>(this); }

void UILivePreparation::Awake() {
    UIBase::Awake();
    for (int i = 0; i < kStrategies; ++i)
        Framework::UIUtils::ButtonAddListener(riskBtns[static_cast<std::size_t>(i)], [this, i] { ChooseStrategy(i); });
    Framework::UIUtils::ButtonAddListener(startLiveBtn, [this] { OnStartBtnClicked(); });
    Framework::UIUtils::ButtonAddListener(closeBtn, [this] { CloseUIBase(); });
}

void UILivePreparation::OnDestroy() {
    if (LiveController::HasInstance() && Control().uiLivePreparation.Get() == this) Control().uiLivePreparation = {};
}

void UILivePreparation::Refresh() {
    ChangedSupervisor();
    auto& model = *Control().liveModel;
    const auto strategies = model.Strategies();
    for (int i = 0; i < kStrategies; ++i) {
        const auto k = static_cast<std::size_t>(i);
        const bool has = k < strategies.size();
        if (riskBtns[k]) riskBtns[k]->node()->SetActive(has);
        if (has && riskTxts[k]) riskTxts[k]->text = strategies[k]->Des;
    }
    if (livesTxt && EComController::Instance().ecomModel)
        livesTxt->text = FormatText(Framework::Localization::Get("LiveTimesLeft"),
                                    {std::to_string(EComController::Instance().ecomModel->LiveTimes)});
    // The first strategy is chosen as the window shows.
    ChooseStrategy(0);
}

void UILivePreparation::ChangedSupervisor() {
    if (!anchorTxt) return;
    auto* s = Control().GetSupervisor();
    anchorTxt->text = FormatText(Framework::Localization::Get("LiveAnchor"), {s ? s->Name : "-"});
}

void UILivePreparation::ChooseStrategy(int index) {
    const auto strategies = Control().liveModel->Strategies();
    if (index < 0 || index >= static_cast<int>(strategies.size())) return;
    const auto* risk = strategies[static_cast<std::size_t>(index)];
    Control().ChangeRiskId(risk->id);
    for (int i = 0; i < kStrategies; ++i)
        if (auto* b = riskBtns[static_cast<std::size_t>(i)]) b->node()->rect().localScale = i == index ? engine::Vec2{1.1f, 1.1f} : engine::Vec2{1, 1};
    if (desTxt)
        desTxt->text = FormatText(Framework::Localization::Get("LiveRiskRange"),
                                  {Framework::FloatTools::StandardizedPercentValue(risk->RiskDegree.Min),
                                   Framework::FloatTools::StandardizedPercentValue(risk->RiskDegree.Max)});
}

void UILivePreparation::OnStartBtnClicked() {
    if (!Control().StartLive()) return;
    Framework::UIManager::Instance().ShowUIForms<UILive>();
    CloseUIBase();
}

}  // namespace Game
