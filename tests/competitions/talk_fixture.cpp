/*
 * Starts the talk service on top of the window manager, queues conversations into its model and
 * drives the window through its own buttons; the taps dereference the current view, so Talk comes
 * first.
 */
#include "tests/competitions/talk_fixture.h"

#include "engine/core/node.h"
#include "engine/ui/ui_event.h"
#include "framework/ui/ui_manager.h"
#include "talk/talk_startup.h"

namespace Game::testing {

void TalkTest::SetUp() {
    PlayerTest::SetUp();
    InstallTalk();
    Framework::UIManager::Instance().Init();
    talk().Init();
    StepFrames(1);
}

void TalkTest::Talk(const std::vector<Line>& lines, std::function<void()> endAction) {
    UITalkModel::TalkData data;
    for (const auto& l : lines) {
        data.topic_front.push_back({l.side, l.text});
        data.names_front.push_back(l.name);
        // The three lists run in parallel: index i in each belongs to the same line, so even an
        // empty name is pushed.
        data.peopleID_front.push_back(l.speaker);
    }
    talk().model->AddTalkData(std::move(data));
    talk().SetTalkEndCallBack(std::move(endAction));
    Framework::UIManager::Instance().ShowUIForms<UITalkView>();
}

bool TalkTest::Shown() { return Framework::UIManager::Instance().IsShown(std::string(UITalkView::kUIName)); }

namespace {
void Click(Framework::MyButton* button) {
    // A null button fails the test but returns only from this helper; the caller carries on.
    ASSERT_NE(button, nullptr);
    engine::PointerEventData e;
    button->OnPointerClick(e);
}
}  // namespace

void TalkTest::TapNext() { Click(view()->nextBtn); }
void TalkTest::TapSkip() { Click(view()->skipBtn); }

}  // namespace Game::testing
