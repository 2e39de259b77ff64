/*
 * Sells a supervisor's pieces for diamonds in a window built on the shared purchase base. Refresh
 * turns the window's data into a supervisor, then works out the price of one piece and the highest
 * count the slider may reach. OnSliderChanged turns the slider's position into buyNumber and
 * buyCost, and OnPurchaseBtnClicked spends exactly those two values, so the slider handler must
 * have run before a click counts. SupervisorIdOf stands apart from the class and only decodes the
 * id.
 */
#include "supervisors/ui/ui_spvsr_buy_piece_view.h"

#include <charconv>
#include <string>

#include "config/config_helper.h"
#include "engine/core/log.h"
#include "framework/localization.h"
#include "framework/media/atlas_mgr.h"
#include "framework/message.h"
#include "framework/system_control.h"
#include "framework/ui/ui_utils.h"
#include "player/ads/sdk_tool.h"
#include "player/player_system.h"
#include "player/stage_property_system.h"
#include "supervisors/supervisor_controller.h"
#include "supervisors/ui_supervisor_model.h"

namespace Game {
namespace {

void Toast(const char* key) { Framework::Message::Push(Framework::Localization::Get(key)); }

}  // namespace

// Text must be a whole decimal number: "12" gives 12, while "12a", "+5" and empty text give
// nothing, because from_chars has to succeed and also stop at the very end. A null char pointer is
// turned away before it could become a string_view.
std::optional<int> SupervisorIdOf(const std::any& data) {
    if (const int* id = std::any_cast<int>(&data)) return *id;
    std::string_view text;
    if (const auto* s = std::any_cast<std::string>(&data))
        text = *s;
    else if (const auto* c = std::any_cast<const char*>(&data); c && *c)
        text = *c;
    else
        return std::nullopt;
    int id = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return id;
}

void UISpvsrBuyPieceView::BindMembers(Framework::UIBinder& b) {
    UIPurchase::BindMembers(b);
    b.Bind(Level, "Level");
    b.Bind(buyShowImage, "buyShowImage");
    b.Bind(spvsrImage, "spvsrImage");
    b.Bind(pieceNumber, "pieceNumber");
    b.Bind(progress, "progress");
}

void UISpvsrBuyPieceView::Refresh() {
    const auto id = SupervisorIdOf(data);
    if (!data.has_value() || !id) {
        engine::Log::Error("主管数据为空");
        return;
    }
    // The pointer form of any_cast gives null on a mismatch instead of throwing. It matches the
    // exact type only, so an opener has to wrap its lambda in std::function<void()>.
    if (const auto* given = std::any_cast<std::function<void()>>(&type)) action = *given;
    supervisorData = SupervisorController::Instance().GetSupervisor(*id);
    if (!supervisorData) {
        engine::Log::Error("主管数据为空");
        return;
    }
    const Supervisor& s = *supervisorData;
    // Checked before the base refresh, so a supervisor at the top level closes the window without
    // any of the purchase parts being filled.
    if (s.Level >= SupervisorController::Instance().MaxLevel) {
        Toast("LevelMax");
        Close();
        return;
    }
    UIPurchase::Refresh();
    if (Level) Level->text = "LV" + std::to_string(s.Level);
    if (const auto* row = SupervisorController::Instance().GetSpvsrCfgByIDAndLevel(s.ID))
        if (const engine::Sprite* icon = Framework::AtlasMgr::Instance().LoadSpriteByAtlas(&row->pieceSprite))
            for (engine::Image* image : {itemImage, buyShowImage, spvsrImage})
                Framework::UIUtils::ChangeSpriteToImage(image, icon);
    if (pieceNumber) pieceNumber->text = std::to_string(s.PieceNum) + "/" + std::to_string(s.PieceMax);
    // The cast comes before the division, as two ints would give 0 for every partly filled bar; a
    // PieceMax of 0 shows an empty bar instead of dividing by zero.
    if (progress) progress->SetFillAmount(s.PieceMax > 0 ? static_cast<float>(s.PieceNum) / s.PieceMax : 0.f);

    cost = SupervisorController::Instance().GetDiamondCostByIDAndLevel(s.ID, s.Level);
    // -1 stands for "no price at this level" and must not reach the arithmetic below.
    if (cost == -1) {
        Toast("LevelMax");
        return;
    }
    const auto costs =
        SupervisorController::Instance().supervisorModel
            ? SupervisorController::Instance().supervisorModel->GetBehindLevelsCostsByIDAndLevel(s.ID, s.Level)
            : std::nullopt;
    if (!costs) {
        Toast("LevelMax");
        return;
    }
    // Starts below zero by the pieces already held, so the sum is what is still missing: with 30
    // held and level costs of 50 and 100, needed ends at 120.
    int needed = -s.PieceNum;
    for (int c : *costs) needed += c;
    const int diamonds = playerSystem ? playerSystem->GetDiamond() : 0;
    // With needed 120, a price of 5 and 400 diamonds, 400 is less than 600, so most is 400 / 5 =
    // 80; with 600 diamonds or more it is 120. Holding more than needed makes it negative, which
    // the slider range raises to 0.
    const int most = cost > 0 && diamonds < needed * cost ? diamonds / cost : needed;
    if (priceTxt) priceTxt->text = std::to_string(cost);
    if (purchaseSlider) {
        purchaseSlider->SetRange(0, static_cast<float>(std::max(0, most)));
        purchaseSlider->SetValue(0, false);
    }
    // Called directly so that the count, the total, both labels and the button start from zero
    // without relying on SetValue to report the change.
    OnSliderChanged(0);
}

// The cast drops any fraction, so 3.9 buys 3 pieces, and at a price of 5 buyCost is 15. A count of
// 0 disables the button.
void UISpvsrBuyPieceView::OnSliderChanged(float value) {
    buyNumber = static_cast<int>(value);
    buyCost = buyNumber * cost;
    if (purchaseNumTxt) purchaseNumTxt->text = "：" + std::to_string(buyNumber);
    if (purchaseCostTxt) purchaseCostTxt->text = "：" + std::to_string(buyCost);
    if (purchaseBtn) purchaseBtn->SetInteractable(buyNumber > 0);
}

void UISpvsrBuyPieceView::OnPurchaseBtnClicked() {
    Close();
    if (!supervisorData) return;
    const int id = supervisorData->ID;
    // Too few diamonds at this moment buys nothing and says nothing.
    auto* purse = Framework::SystemControl::Get<StagePropertySystem>();
    // Pieces are added only after ConsumeDiamond has reported success; the order inside the
    // condition ties the two together.
    if (purse && purse->ConsumeDiamond(buyCost)) SupervisorController::Instance().AddPieceToSupervisor(id, buyNumber);
    // Stays empty when the config table, the supervisor's row or the item is missing; the event
    // below is still sent.
    std::string kind;
    if (const auto* t = TolvaneConfig::ConfigHelper::tableConfig())
        if (const auto* row = SupervisorController::Instance().GetSpvsrCfgByIDAndLevel(id))
            if (const auto* item = t->GetItemByid(row->pieceID)) kind = TolvaneConfig::EnumText(item->itemTypeID);
    SDKTool::OnCurrencyConsumeEvent(std::to_string(buyCost), "购买主管碎片花费钻石", "", kind, buyNumber,
                                    std::to_string(cost), "1002");
    if (action) action();
}

void UISpvsrBuyPieceView::Close() {
    UIPurchase::Close();
    CloseUIBase();
}

}  // namespace Game
