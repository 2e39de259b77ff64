/*
 * Prints a greeting to standard output, then hooks into the frame loop's services phase to print
 * one status line for each minute of game time. The line is built afresh from the player system
 * and the village model, and parts whose source does not exist yet are left out.
 */
#include "app/headless_status.h"

#include <cstdio>
#include <memory>
#include <string>

#include "config/config_helper.h"
#include "engine/core/clock.h"
#include "engine/core/frame_loop.h"
#include "engine/core/paths.h"
#include "framework/log_system.h"
#include "framework/system_control.h"
#include "player/player_system.h"
#include "village/back_ground_controller.h"
#include "village/committee_model.h"

namespace Game {
namespace {

std::string StatusLine(int minute) {
    std::string line = "[";
    line += std::to_string(minute);
    line += " min]";
    if (auto* player = Framework::SystemControl::Get<PlayerSystem>()) {
        line += " gold " + player->GetGold().TokenCountText();
        line += " | GDP " + player->GetGdp().TokenCountText();
        line += " | diamonds " + std::to_string(player->GetDiamond());
    }
    // The village's numbers exist once its model has loaded the saved buildings.
    if (BackGroundController::HasInstance()) {
        if (const auto& model = BackGroundController::Instance().uiBackGroundModel) {
            const BuildingData& data = model->BuildingDataRef();
            line += " | buildings " + std::to_string(data.dicOwnPB.size());
            // Ids count up from kFirstRankId, so that id itself shows as rank 1 and the id two
            // above it as rank 3.
            line += " | committee rank " + std::to_string(data.cmtId - CommitteeModel::kFirstRankId + 1);
            const auto* tables = TolvaneConfig::ConfigHelper::tableConfig();
            if (const auto* rank = tables ? tables->GetCommitteeById(data.cmtId) : nullptr)
                line += " (" + rank->name_lv + ")";
        }
    }
    return line;
}

}  // namespace

void InstallHeadlessStatus() {
    std::string log = Framework::LogSystem::Instance().LogFilePath();
    if (log.empty()) log = engine::Paths::PersistentDataPath() + "/Log";
    std::printf(
        "village-game runs headless (no window); press Ctrl-C to save and quit.\n"
        "  data: %s\n  log:  %s\n",
        engine::Paths::PersistentDataPath().c_str(), log.c_str());
    // Flushed at once, since output sent to a pipe or a file would otherwise sit in the buffer.
    std::fflush(stdout);

    const float start = engine::Time::GameTime();
    // Held by shared pointer so that copies of the hook share one count, and the hook can raise it
    // although its captures are const.
    auto minute = std::make_shared<int>(0);
    engine::FrameLoop::AddHook(engine::FramePhase::Services, [start, minute] {
        // One line at most per frame: after a jump to 130 s the next two frames print minutes 1
        // and 2, then nothing until 180 s.
        if (engine::Time::GameTime() - start < 60.0f * static_cast<float>(*minute + 1)) return;
        ++*minute;
        std::printf("%s\n", StatusLine(*minute).c_str());
        std::fflush(stdout);
    });
}

}  // namespace Game
