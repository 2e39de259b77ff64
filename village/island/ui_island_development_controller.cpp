/*
 * Sends the island's two daily claims and passes granted replies to the window. Each claim posts
 * its counter's index; the reply finds the controller again, is checked by CounterClaimGranted and
 * then calls the window's reward method. A refused, failed or unreadable reply ends there, and the
 * flags and badges stay as they were.
 */
#include "village/island/ui_island_development_controller.h"

#include "engine/json/json.h"
#include "framework/encrypt_tool.h"
#include "player/net/net_data.h"
#include "player/net/read_reply.h"
#include "player/net/server_client.h"
#include "player/net/time_record.h"
#include "village/island/ui_island_development_view.h"

namespace Game {
namespace {

void Post(int index, std::function<void(const std::optional<std::string>&)> reply) {
    SendTimeRecordRequest(index, std::move(reply));
}

}  // namespace

bool CounterClaimGranted(const std::optional<std::string>& reply, int index) {
    if (!reply) return false;
    auto r = ReadReply<TimeRecordRespond>(*reply);
    return r && r->code == 1 && Framework::EncryptTool::AesDecrypt(r->data, index);
}

void UIIslandDevelopmentController::Init() {
    // A repeated Init keeps the existing model and its loaded progress.
    if (!model) model = std::make_unique<UIIslandDevelopmentModel>();
}

void UIIslandDevelopmentController::ClaimGoldBars() {
    Post(UIIslandDevelopmentModel::kGoldBarCounter, [](const std::optional<std::string>& reply) {
        // The callback captures nothing, so a reply that comes after the controller is gone is
        // dropped.
        if (HasInstance()) Instance().GetTimeRecordByGoldBarRespond(reply);
    });
}

void UIIslandDevelopmentController::ClaimPieces() {
    Post(UIIslandDevelopmentModel::kPieceCounter, [](const std::optional<std::string>& reply) {
        if (HasInstance()) Instance().GetTimeRecordRespond(reply);
    });
}

void UIIslandDevelopmentController::GetTimeRecordByGoldBarRespond(const std::optional<std::string>& reply) {
    if (!CounterClaimGranted(reply, UIIslandDevelopmentModel::kGoldBarCounter)) return;
    if (auto* w = view.Get()) w->GetGoldBarRewards();
}

void UIIslandDevelopmentController::GetTimeRecordRespond(const std::optional<std::string>& reply) {
    if (!CounterClaimGranted(reply, UIIslandDevelopmentModel::kPieceCounter)) return;
    if (auto* w = view.Get()) w->OnGetRewardBtnClick();
}

bool UIIslandDevelopmentController::ToggleUnlock() {
    if (!model) return false;
    model->islandData.isUnLockScene = !model->islandData.isUnLockScene;
    model->SaveData();
    // True says that the flag was flipped and saved, not that the island is now open.
    return true;
}

}  // namespace Game
