/*
 * Drives the tower and friends windows by request and tap, then waits until they show. Tests call
 * StartTower first, then OpenTower, then OpenFriends, which taps a button on the tower window. The
 * row helpers read what a list shows, and HoldRequests fills the held list.
 */
#include "tests/daily/tower_fixture.h"

#include "engine/core/node.h"
#include "framework/system_control.h"
#include "framework/ui/ui_manager.h"
#include "player/player_system.h"
#include "player/ui_services.h"
#include "tests/player/server_answers.h"

namespace Game::testing {

void TowerTest::SetUp() {
    DailyTest::SetUp();
    StartLuckyDraw();  // the server, the switches and the daily activities
}

void TowerTest::StartTower() {
    tower().Init();
    friends().Init();
}

void TowerTest::OpenTower() {
    model().userID = 0;  // set again by the own tower's reply
    UIServices::Current().BuildTowerRequest();
    // On a repeated call the window may already be up with old data, so the nonzero userID is what
    // proves a new reply came.
    ASSERT_TRUE(RunUntil([] { return window() && window()->node()->ActiveInHierarchy() && model().userID != 0; }));
    StepFrames(2);
}

void TowerTest::OpenFriends() {
    ASSERT_NE(window(), nullptr);
    Tap(window()->friendBtn);
    ASSERT_TRUE(RunUntil([] { return friendsWindow() && friendsWindow()->node()->ActiveInHierarchy(); }));
    StepFrames(2);
}

float TowerTest::TowerAddition() { return Framework::SystemControl::Get<PlayerSystem>()->Player().towerAddition; }

std::vector<engine::Node*> TowerTest::Rows(engine::Node* container) {
    std::vector<engine::Node*> rows;
    for (int i = 0; container && i < container->ChildCount(); ++i) {
        engine::Node* row = container->Child(i);
        // A row being destroyed can still be among the children, so it is skipped; a null
        // container gives no rows.
        if (row->ActiveSelf() && !row->IsDestroyPending()) rows.push_back(row);
    }
    return rows;
}

std::string TowerTest::TextOf(engine::Node* row, const char* path) {
    engine::Node* n = row ? row->Find(path) : nullptr;
    auto* text = n ? n->GetComponent<engine::Text>() : nullptr;
    // The marker tells a missing row, node or text from an empty label.
    return text ? text->text : std::string("<none>");
}

Framework::MyButton* TowerTest::ButtonOf(engine::Node* row, const char* path) {
    // An empty path means the button sits on the row itself.
    engine::Node* n = row ? (std::string_view(path).empty() ? row : row->Find(path)) : nullptr;
    return n ? n->GetComponent<Framework::MyButton>() : nullptr;
}

void TowerTest::HoldRequests() {
    AnswerFirst([this](const ServerPort::Request& request, ServerPort::Reply& reply) {
        if (!IsTowerRequest(request)) return false;
        // Kept in order of asking; the reply is moved out to be called later, and returning true
        // claims the request.
        held.push_back({request, std::move(reply)});
        return true;
    });
}

}  // namespace Game::testing
