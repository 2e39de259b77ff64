/*
 * Runs the supervisor code against an in-process game server and records what it reports. SetUp
 * opens the server's database before Wire hooks the client's requests to Ask, and the supervisor
 * controllers start last, when hooks and listeners are already in place. RestartSupervisors
 * repeats the wiring and the start but keeps the same server object, so the server's data and
 * clock outlive a client restart. Events and level-up tasks collect in plain members that a test
 * reads or clears between steps.
 */
#include "tests/supervisors/supervisor_fixture.h"

#include "engine/net/form.h"
#include "framework/encrypt_tool.h"
#include "framework/event_center.h"
#include "player/menu_controller.h"
#include "player/progress_ports.h"
#include "player/reddot/red_dot_controller.h"
#include "player/rewards/ui_show_rewards_controller.h"
#include "server/protocol/request_auth.h"
#include "supervisors/supervisor_controller.h"
#include "supervisors/supervisor_hooks.h"
#include "supervisors/supervisor_reward_forms.h"
#include "supervisors/supervisors_install.h"
#include "supervisors/ui_spvsr_detail.h"
#include "tests/player/server_answers.h"

namespace Game::testing {

using Framework::CallBack;
using Framework::EventCenter;
using Framework::EventMsgType;

void SupervisorTest::SetUp() {
    VillageTest::SetUp();
    std::string error;
    auto db = GameServer::Database::Open(serverDir_.Path() / "server.db", &error);
    ASSERT_TRUE(db) << error;
    GameServer::ServerSettings settings;
    settings.utcOffsetMinutes = 8 * 60;
    // The clock lambda reads serverNowMs on each call, so changing the member moves the server's
    // time without rebuilding the service.
    server_ =
        std::make_unique<GameServer::GameService>(std::move(*db), settings, cipher_, [this] { return serverNowMs; });
    Wire();
    StartSupervisors();
}

void SupervisorTest::RestartSupervisors() {
    RestartVillage();
    Wire();
    StartSupervisors();
}

void SupervisorTest::Wire() {
    InstallSupervisors();
    MenuController::Instance().Init();
    RedDotController::Instance().Init();
    // The game server in the test answers the requests sent once; the clock's and the
    // heartbeat's go on to the client.
    AnswerFirst([this](const ServerPort::Request& request, ServerPort::Reply& reply) {
        if (request.series != ServerPort::Request::Series::Once) return false;
        reply(Ask(request.method, request.address, request.form ? engine::net::EncodeForm(*request.form) : ""));
        return true;
    });
    // Adds 1 for task type 4 and 0 for other types, which lets a test tell a level-up from an
    // unlock.
    ProgressPorts::Current().ReportTask = [this](int type) { levelUpTasks += type == 4; };
    for (auto e : {EventMsgType::SpvsrActive, EventMsgType::SpvsrWorkChanged, EventMsgType::SpvsrEnterpriseChanged,
                   EventMsgType::UnlockHiddenSpvsr})
        EventCenter::AddListener(e, CallBack<>([this, e] { spvsrEvents.push_back(Framework::ToString(e)); }));
    // This event carries an int, so it needs a CallBack<int> of its own; the number is recorded
    // too, as in "SpvrUpRefreshPbGold 1".
    EventCenter::AddListener(EventMsgType::SpvrUpRefreshPbGold, CallBack<int>([this](int id) {
                                 spvsrEvents.push_back("SpvrUpRefreshPbGold " + std::to_string(id));
                             }));
}

void SupervisorTest::StartSupervisors() {
    SupervisorController::Instance().Init();
    UISpvsrDetailController::Instance().Init();
}

std::optional<std::string> SupervisorTest::Ask(const std::string& method, const std::string& target,
                                               const std::string& body, const std::string& device) {
    // A server that is down and a status other than 200 both give nullopt, so the caller cannot
    // tell them apart.
    if (serverDown) return std::nullopt;
    GameServer::Request r;
    r.method = method;
    r.target = target;
    r.body = body;
    // Requests other than GET are signed; the same flag goes to MakeRequestAuth and to hasSign, so
    // the two stay in agreement.
    const bool signs = method != "GET";
    auto auth = GameServer::MakeRequestAuth(cipher_, device, body, signs);
    r.token = auth.token;
    r.sign = auth.sign;
    r.hasSign = signs;
    r.contentType = "application/x-www-form-urlencoded";
    auto response = server_->Handle(r);
    if (response.status != 200) return std::nullopt;
    return response.body;
}

Supervisor& SupervisorTest::Spvsr(int id) {
    // Throwing makes an unknown id fail the test with its number instead of dereferencing null.
    auto* s = SupervisorController::Instance().supervisorModel->GetSupervisorByID(id);
    if (!s) throw std::runtime_error("no supervisor " + std::to_string(id));
    return *s;
}

std::vector<std::string> SupervisorTest::QueuedForms() {
    std::vector<std::string> kinds;
    for (const auto& form : UIShowRewardsController::Instance().CacheRewardsInfoQueue) {
        // A form that is none of the three known kinds is still listed, as "other", so an
        // unexpected pop-up breaks an exact comparison of the queue.
        if (std::dynamic_pointer_cast<UISpvsrUpgradeRewards>(form))
            kinds.emplace_back("upgrade");
        else if (std::dynamic_pointer_cast<UISpvsrUnlockRewards>(form))
            kinds.emplace_back("unlock");
        else if (std::dynamic_pointer_cast<UIGetSpvsrRewards>(form))
            kinds.emplace_back("pieces");
        else
            kinds.emplace_back("other");
    }
    return kinds;
}

void SupervisorTest::ClearForms() {
    auto& rewards = UIShowRewardsController::Instance();
    rewards.CacheRewardsInfoQueue.clear();
    rewards.IsShowing = true;  // as while another reward is shown: new forms wait in the queue
}

}  // namespace Game::testing
