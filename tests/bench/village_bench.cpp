// One frame of a full village: every product slot built, producing and seated with a supervisor,
// every view on the map
// updating (production bars, upgrade buttons on each gold change), as a share of the 33.3 ms
// frame budget of 30 frames a second.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>

#include "config/config_helper.h"
#include "config/config_tool.h"
#include "engine/core/clock.h"
#include "engine/core/frame_loop.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/reset.h"
#include "engine/render/null_platform.h"
#include "engine/sdl/sdl_renderer.h"
#include "engine/ui/canvas_render.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_host.h"
#include "framework/data_store.h"
#include "framework/event_center.h"
#include "framework/localization.h"
#include "framework/system_control.h"
#include "framework/ui/ui_manager.h"
#include "player/net/server_port.h"
#include "player/player_system.h"
#include "player/player_systems.h"
#include "player/rewards/ui_show_rewards_controller.h"
#include "supervisors/supervisor_controller.h"
#include "supervisors/supervisors_install.h"
#include "supervisors/ui/ui_supervisor_view.h"
#include "supervisors/ui_spvsr_detail.h"
#include "village/back_ground_controller.h"
#include "village/building_controller.h"
#include "village/map/ui_arrow.h"
#include "village/map/ui_back_ground.h"
#include "village/map/village_windows.h"
#include "village/product_building_model.h"

namespace {

namespace fs = std::filesystem;

// The village with every product slot built and seated, or (`full` false) as a new game has it,
// nothing producing.
fs::path StartFullVillage(bool full = true) {
    engine::Resets::ResetAll();
    engine::Log::SetEcho(false, false);
    std::random_device rd;
    fs::path data = fs::temp_directory_path() / ("village-bench-" + std::to_string(rd()));
    fs::create_directories(data);
    engine::Paths::SetPersistentDataPath(data);
    engine::Paths::SetContentRoot(VILLAGE_CONTENT_DIR);
    engine::Time::UseSteppedClock(engine::Time::kDefaultStep);
    Framework::DataStore::Reset();
    TolvaneConfig::ConfigHelper::Reset();
    TolvaneConfig::ConfigTool::Reset();
    TolvaneConfig::ConfigHelper::Init();
    Framework::Localization().LoadChinseTxt();
    Game::RegisterPlayerSystems();
    Framework::SystemControl::SystemInit();
    Game::BackGroundController::Instance().BackgroundInit();
    auto& registry = Game::BuildingController::Instance();
    registry.Init();
    if (!full) {
        Game::RegisterVillageWindows();
        Framework::UIManager::Instance().Init();
        engine::FrameLoop::Step();
        Framework::UIManager::Instance().ShowUIForms<Game::UIBackGround>();
        Framework::UIManager::Instance().ShowUIForms<Game::UIArrow>();
        return data;
    }
    // Every product slot built.
    auto* player = Framework::SystemControl::Get<Game::PlayerSystem>();
    player->Player().goldNum = Game::TokenNum("1ZZ");
    player->Player().gdpNum = Game::TokenNum("1ZZ");
    for (const auto& slot : Game::BackGroundController::Instance().uiBackGroundModel->pbloadOrderCfgList) {
        const auto* row = registry.GetBuildingDefine(slot.ID);
        if (row && row->type == TolvaneConfig::BuildingType::Product)
            Game::BackGroundController::Instance().NewBuildpb(slot.ID, 1);
    }
    // Every product building seated: the supervisors unlocked by pieces (their pop-ups held back).
    Game::InstallSupervisors();
    Game::ServerPort::Current().Send = [](const Game::ServerPort::Request& request, Game::ServerPort::Reply reply) {
        if (request.method != "GET" || request.series != Game::ServerPort::Request::Series::Once)
            return Game::ServerPort::ThroughHttp(request, std::move(reply));
        reply(std::nullopt);
    };
    auto& supervisors = Game::SupervisorController::Instance();
    supervisors.Init();
    Game::UISpvsrDetailController::Instance().Init();
    auto& rewards = Game::UIShowRewardsController::Instance();
    rewards.IsShowing = true;
    auto roster = supervisors.GetAllSupervisors();
    std::size_t next = 0;
    for (const auto& [typeId, model] : registry.DicPbModels()) {
        if (next == roster.size()) break;
        auto* s = roster[next++];
        supervisors.AddPieceToSupervisor(s->ID, supervisors.GetNextLevelUpgradeCostByIDAndLevel(s->ID, 0));
        Game::UISpvsrDetailController::Instance().SetSpvsrToProductBuilding(typeId, s->ID);
    }
    rewards.CacheRewardsInfoQueue.clear();
    rewards.IsShowing = false;
    Game::RegisterVillageWindows();
    Framework::UIManager::Instance().Init();
    engine::FrameLoop::Step();
    Framework::UIManager::Instance().ShowUIForms<Game::UIBackGround>();
    Framework::UIManager::Instance().ShowUIForms<Game::UIArrow>();
    for (int i = 0; i < 30; ++i) engine::FrameLoop::Step();
    return data;
}

void BM_FullVillageFrame(benchmark::State& state) {
    fs::path data = StartFullVillage();
    int frame = 0;
    std::size_t commands = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        // Once a second the wallet changes, as a collect does: every view asks its upgrade rule.
        if (++frame % 30 == 0) Framework::EventCenter::Broadcast(Framework::EventMsgType::GoldChange);
        engine::FrameLoop::Step();
        // What the renderer is handed for the frame.
        engine::DrawList list = engine::BuildUiDrawList(720, 1280);
        commands = list.Commands().size();
        benchmark::DoNotOptimize(list);
    }
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    const double perFrame = state.iterations() ? ms / static_cast<double>(state.iterations()) : 0;
    state.counters["budget_share_pct"] = perFrame / (1000.0 / 30.0) * 100.0;
    state.counters["draw_commands"] = static_cast<double>(commands);
    state.counters["product_buildings"] = static_cast<double>(Game::BuildingController::Instance().GetCurUnlockPbNum());
    int seated = 0;
    for (const auto& [typeId, model] : Game::BuildingController::Instance().DicPbModels())
        seated += model->supervisorId != -1;
    state.counters["seated"] = seated;
    engine::Resets::ResetAll();
    fs::remove_all(data);
}
BENCHMARK(BM_FullVillageFrame)->Unit(benchmark::kMicrosecond);

// The roster with 50 supervisors over the full village: opening it (sorting, laying out the
// page, the first frame drawn), and one frame of scrolling it. The first opening also loads the
// window's template; it is reported on its own.
Game::UISupervisorView* OpenRosterOfFifty(double* firstOpenMs) {
    auto& dic = Game::SupervisorController::Instance().supervisorModel->SupervisorDatas.spvsrDic;
    for (int id = 1000; static_cast<int>(dic.size()) < 50; ++id) {
        Game::Supervisor extra = dic.begin()->second;
        extra.ID = id;
        extra.Unlocked = true;
        extra.BuildingTypeID = -1;
        dic[id] = extra;
    }
    const auto start = std::chrono::steady_clock::now();
    Framework::UIManager::Instance().ShowUIForms<Game::UISupervisorView>();
    engine::FrameLoop::Step();
    benchmark::DoNotOptimize(engine::BuildUiDrawList(720, 1280));
    *firstOpenMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    return Framework::UIManager::Instance().FindLoaded<Game::UISupervisorView>();
}

void BM_OpenRosterOfFifty(benchmark::State& state) {
    fs::path data = StartFullVillage();
    double firstOpen = 0;
    auto* roster = OpenRosterOfFifty(&firstOpen);
    for (auto _ : state) {
        roster->type = Game::IdentityType::Building;
        roster->data = 11000;
        roster->Refresh();
        engine::FrameLoop::Step();
        benchmark::DoNotOptimize(engine::BuildUiDrawList(720, 1280));
    }
    state.counters["first_open_ms"] = firstOpen;
    state.counters["pages"] = roster->totalPageCount;
    engine::Resets::ResetAll();
    fs::remove_all(data);
}
BENCHMARK(BM_OpenRosterOfFifty)->Unit(benchmark::kMicrosecond);

void BM_ScrollRosterOfFiftyFrame(benchmark::State& state) {
    fs::path data = StartFullVillage();
    double firstOpen = 0;
    auto* roster = OpenRosterOfFifty(&firstOpen);
    auto* list = roster->loopListView;
    float at = 0, step = 37;
    for (auto _ : state) {
        // A drag across every page and back, a little each frame.
        at += step;
        if (at > list->MaxScrollPosition() || at < 0) step = -step, at += 2 * step;
        list->SetScrollPosition(at);
        engine::FrameLoop::Step();
        benchmark::DoNotOptimize(engine::BuildUiDrawList(720, 1280));
    }
    engine::Resets::ResetAll();
    fs::remove_all(data);
}
BENCHMARK(BM_ScrollRosterOfFiftyFrame)->Unit(benchmark::kMicrosecond);

// The village drawn by the software renderer through the frame loop, as in a window, once it has
// settled: a new village where nothing moves (a still frame), the full village whose production
// bars move, the same with one more small picture moving, and the full village drawn whole every
// frame (as every frame was before frames were compared). CPU time per frame; the counters say
// how the frames were drawn.
enum class Motion { Still, Producing, OneMoving, WholeEachFrame };

void DrawnVillageFrame(benchmark::State& state, Motion motion) {
    fs::path data = StartFullVillage(motion != Motion::Still);
    engine::NullPlatform platform;
    auto renderer = engine::sdl::SdlRenderer::CreateHeadless();
    if (!renderer) {
        state.SkipWithError("no software renderer");
        return;
    }
    engine::UiHost::Attach(&platform, renderer.get());
    engine::Node* mover =
        engine::Node::Create("Mover", Game::BackGroundController::Instance().uiBackGround.Get()->node());
    mover->rect().sizeDelta = {40, 40};
    mover->AddComponent<engine::Image>()->color = engine::Color{200, 40, 40, 255};
    for (int i = 0; i < 90; ++i) engine::FrameLoop::Step();
    const int drawn = engine::UiHost::RenderedFrames(), partial = engine::UiHost::PartialFrames();
    const int still = engine::UiHost::StillFrames();
    int frame = 0;
    for (auto _ : state) {
        if (motion == Motion::OneMoving) mover->rect().anchoredPosition.x = static_cast<float>(++frame % 200);
        engine::FrameLoop::Step();
        if (motion == Motion::WholeEachFrame) engine::UiHost::RenderFrame();
    }
    const double n = std::max<double>(1, static_cast<double>(state.iterations()));
    state.counters["drawn_share"] = (engine::UiHost::RenderedFrames() - drawn) / n;
    state.counters["partial_share"] = (engine::UiHost::PartialFrames() - partial) / n;
    state.counters["still_share"] = (engine::UiHost::StillFrames() - still) / n;
    engine::UiHost::Detach();
    engine::Resets::ResetAll();
    fs::remove_all(data);
}
BENCHMARK_CAPTURE(DrawnVillageFrame, still, Motion::Still)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(DrawnVillageFrame, producing, Motion::Producing)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(DrawnVillageFrame, one_moving, Motion::OneMoving)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(DrawnVillageFrame, whole_each_frame, Motion::WholeEachFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
