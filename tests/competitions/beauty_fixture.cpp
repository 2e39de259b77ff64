/*
 * Prepares a contest on top of the supervisor tests and gives the tests their shortcuts for
 * tapping, owning beauties and starting a match. Counter spends are routed to the in-process
 * server and counted on the way, so a test can compare what was sent with what the server has
 * left.
 */
#include "tests/competitions/beauty_fixture.h"

#include "competitions/beauty/beauty_install.h"
#include "engine/json/json.h"
#include "engine/ui/ui_event.h"
#include "framework/encrypt_tool.h"
#include "framework/ui/ui_manager.h"
#include "player/net/server_port.h"
#include "player/net/time_record.h"
#include "supervisors/supervisor_controller.h"

namespace Game::testing {

void BeautyTest::SetUp() {
    SupervisorTest::SetUp();
    InstallBeautyContest();
    Framework::UIManager::Instance().Init();
    Framework::EncryptTool::SetDeviceIdSource([] { return std::string(kDevice); });
    Framework::EncryptTool::SetTimeRecordRequestSender([this](int index, Framework::EncryptTool::ReplyCallback reply) {
        // Counted before the answer, so refused or failed spends are included. The reply runs
        // before the sender returns.
        ++spends;
        reply(
            Ask("POST", ServerPort::Address(TolvaneConfig::RequestType::TimeRecord), "index=" + std::to_string(index)));
    });
    Own(4);
    Contest().Init();
    StepFrames(1);
}

void BeautyTest::Tap(Framework::MyButton* button) {
    // A failed assertion leaves only this helper; the calling test goes on.
    ASSERT_NE(button, nullptr);
    if (!button->node()->ActiveInHierarchy() || !button->IsClickable()) return;
    engine::PointerEventData e;
    button->OnPointerClick(e);
}

bool BeautyTest::Shown(const char* window) {
    auto* w = Framework::UIManager::Instance().FindLoaded(window);
    return w && w->node()->ActiveInHierarchy();
}

void BeautyTest::Own(int n) {
    auto& controller = SupervisorController::Instance();
    for (int id = 1; id <= n; ++id)
        if (!Spvsr(id).Owned()) controller.AddPieceToSupervisor(id, Spvsr(id).PieceMax);
    ClearForms();
}

void BeautyTest::Begin(int beautyID, int stage, bool running) {
    Contest().GameBeautyID = beautyID;
    Contest().SetStage(stage);
    Contest().BeginContest();
    // The small margin carries the clock past the end of the ready phase.
    if (running) StepSeconds(BeautyContestController::kReadyTime + 0.05);
}

int BeautyTest::ContestsLeftOnServer() {
    auto reply = Ask("GET", ServerPort::Address(TolvaneConfig::RequestType::TimeRecord) + "?index=2", "");
    auto r = reply ? engine::json::Read<RecordNumRespond>(*reply) : std::nullopt;
    // -1 stands for no reply or an unreadable one, distinct from 0 uses left.
    return r ? r->data : -1;
}

}  // namespace Game::testing
