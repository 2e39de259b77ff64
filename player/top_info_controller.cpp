/*
 * Keeps the top bar in step with the wallet, the title and the current plot goal. Change events
 * lead to small handlers that read the current value and hand it to the view. The handlers do
 * nothing until the view exists, and a full refresh calls the same handlers to fill the bar. Gold
 * and GDP changes also re-evaluate the plot goal, whose outcome drives the goal text, the success
 * effect and the red dot.
 */
#include "player/top_info_controller.h"

#include "config/config_helper.h"
#include "framework/event_center.h"
#include "framework/media/atlas_mgr.h"
#include "player/text_format.h"
#include "player/ui_services.h"
#include "player/ui_top_info_view.h"
#include "player/ui_village_info_view.h"
#include "player/village_info_controller.h"

namespace Game {

using Framework::CallBack;
using Framework::EventCenter;
using Framework::EventMsgType;
using TolvaneConfig::PlotTriggerType;

void TopInfoController::Init() { AddListener(); }

// The events serve only as a signal: each handler takes no value and reads the current one itself,
// so a handler can also be called directly, as the full refresh does.
void TopInfoController::AddListener() {
    listeners_.Add(EventMsgType::GDPChange, CallBack<>(this, &TopInfoController::GdpChange));
    listeners_.Add(EventMsgType::GoldChange, CallBack<>(this, &TopInfoController::GoldChange));
    listeners_.Add(EventMsgType::DiamondChange, CallBack<>(this, &TopInfoController::DiamondChange));
    listeners_.Add(EventMsgType::TitleChange, CallBack<>(this, &TopInfoController::TitleChange));
}

// Needs no separate call for the goal text, since the gold and GDP handlers each update it. The
// empty sprite asks for the current committee's picture.
void TopInfoController::TopInfoFormRefresh() {
    GoldChange();
    DiamondChange();
    GdpChange();
    TitleChange();
    UpdateCommitteeHead(std::nullopt);
}

// Changes that come before the top bar first opens are read by its first refresh.
void TopInfoController::GoldChange() {
    if (!UITopInfoView) return;
    UITopInfoView->ShowGold(Wallet::Gold());
    UpdateTipsText(UIServices::Current().GetCurrentPlot(), false);
}

void TopInfoController::GdpChange() {
    if (!UITopInfoView) return;
    UITopInfoView->ShowGdp(Wallet::Gdp());
    UpdateTipsText(UIServices::Current().GetCurrentPlot(), false);
}

void TopInfoController::DiamondChange() {
    if (UITopInfoView) UITopInfoView->ShowDiamond(Wallet::Diamond());
}

void TopInfoController::TitleChange() {
    if (!UITopInfoView) return;
    auto& villageInfo = UIVillageInfoController::Instance();
    const std::string nickname = villageInfo.CachedNickname();
    // A cached nickname wins over the title, so a title change shows in the bar only while there
    // is none. The village panel gets the nickname too if its view exists.
    if (!nickname.empty()) {
        UITopInfoView->RefreshVillageName(nickname);
        if (villageInfo.UIVillageInfoView) villageInfo.UIVillageInfoView->SetVillageTitle(nickname, "");
        return;
    }
    auto* tables = TolvaneConfig::ConfigHelper::tableConfig();
    if (!tables) return;
    if (auto* row = tables->GetTitleConfigByid(Wallet::TitleId())) UITopInfoView->RefreshVillageName(row->desc);
}

// A sprite passed in is shown as it is. Without one, the picture is looked up from the current
// committee's row, and if any step of that lookup fails the present picture stays.
void TopInfoController::UpdateCommitteeHead(std::optional<engine::Sprite> buildingSprite) {
    if (!UITopInfoView) return;
    if (!buildingSprite) {
        // The service is a replaceable callable that may be unset, so it is tested before the
        // call.
        auto& committee = UIServices::Current().GetCurCommitteeDefine;
        const auto* row = committee ? committee() : nullptr;
        if (!row) return;  // no village yet: the template's picture stays
        const engine::Sprite* head = Framework::AtlasMgr::Instance().LoadSpriteByAtlas(&row->TitleHead);
        if (!head) return;
        buildingSprite = *head;
    }
    UITopInfoView->RefreshVillageImage(*buildingSprite);
}

void TopInfoController::UpdateTipsText(const TolvaneConfig::PlotDefine* plot, bool isReward) {
    if (!UITopInfoView) return;
    auto* view = UITopInfoView;
    if (!plot) {
        if (view->plotsInfoObj) view->plotsInfoObj->SetActive(false);
        return;
    }
    const TokenNum gdp = Wallet::Gdp();
    // The target is configured as amount text; text that does not parse logs an error and counts
    // as a target of 0.
    const TokenNum target(std::string_view(plot->limitCond.targetGDP));
    auto& services = UIServices::Current();
    // The colour also carries the verdict: the success test below compares it with kMetColor, so a
    // branch that leaves it empty can't succeed.
    std::string color;
    std::string text;
    switch (plot->triggerLimit) {
        case PlotTriggerType::gdp:
            // The comparison uses the stored amounts, while the text cuts decimals. 1.234W against
            // 1.239W therefore reads 1.23W/1.23W and is still unmet.
            color = gdp >= target ? kMetColor : kUnmetColor;
            text = plot->uiTargetSketch + "<color=" + color + ">(GDP：" + gdp.TokenCountText() + "/" +
                   target.TokenCountText() + ")</color>";
            break;
        // These goals also ask for the GDP: once the buildings are there, the bar shows what is left.
        case PlotTriggerType::gdpAndProductID: {
            // Three states follow. Without the building the text is 0/1; with it and 300 of 500
            // GDP it turns to the GDP figures, still in the unmet colour; with both it is 1/1 in
            // the met colour.
            const bool met = services.IsPlotTarget(plot->limitCond.buildingID, plot->limitCond.buildingLevel);
            color = met && gdp >= target ? kMetColor : kUnmetColor;
            const std::string progress = met && gdp < target
                                             ? "GDP：" + gdp.TokenCountText() + "/" + target.TokenCountText()
                                             : std::string(met ? "1" : "0") + "/1";
            text = FormatText("{0}<color={1}>({2})</color>", {plot->uiTargetSketch, color, progress});
            break;
        }
        case PlotTriggerType::gdpAndProductNumber: {
            const int count = services.GetCurUnlockPbNum();
            // With 3 of 5 buildings the text is 3/5. At 5 it shows the GDP figures while those
            // fall short, then 5/5. The count is not capped, so 6 buildings read 6/5.
            const bool met = count >= plot->limitCond.buildingNumber;
            color = met && gdp >= target ? kMetColor : kUnmetColor;
            const std::string progress =
                met && gdp < target ? "GDP：" + gdp.TokenCountText() + "/" + target.TokenCountText()
                                    : std::to_string(count) + "/" + std::to_string(plot->limitCond.buildingNumber);
            text = FormatText("{0}<color={1}>({2})</color>", {plot->uiTargetSketch, color, progress});
            break;
        }
        default:
            break;  // an unknown trigger: empty text, never met
    }
    // After a reward the effect is switched off before the new goal's text goes in; it comes back
    // on below if that goal is already met.
    if (isReward) {
        if (view->effect) view->effect->SetActive(false);
        view->ChangeText(text);
    } else {
        view->UpdateText(text);
    }
    // The building goals also need the GDP target.
    plotResult = color == kMetColor && gdp >= target;
    // The view and the red dot get the same stored verdict, on each pass and for both outcomes.
    view->PlaySuccess(plotResult);
    if (plotResult && view->effect) view->effect->SetActive(true);
    services.PlotsInfoRedDotVisible(plotResult);
}

// Nothing is remembered here: a call made before the bar exists has no effect later, unlike the
// values that the full refresh reads again.
void TopInfoController::ShowTitleImage(bool isShow) {
    if (!UITopInfoView) return;
    if (UITopInfoView->villageInfoBtn) UITopInfoView->villageInfoBtn->node()->SetActive(isShow);
    if (UITopInfoView->tokenObj) UITopInfoView->tokenObj->SetActive(isShow);
}

}  // namespace Game
