// The daily tasks. The task window opens when its badge on the top bar says a task is finished;
// on its page every finished row is claimed, the day's chest when it is due (and then opened),
// and a hidden task's stage once its objects are found. A hidden object seen on the village map
// is tapped.
#include "app/autoplay/rounds/rounds.h"
#include "engine/core/node.h"

namespace Autoplay {
namespace {

constexpr double kTasksEvery = 60;  // seconds between two looks at the task window's badge

class TaskPageRound : public Round {
public:
    using Round::Round;

    Outcome Step(const ScreenSnapshot& screen) override {
        if (!screen.Shows("UITaskView") || TopPage(screen) != "UITaskView") return Outcome::Nothing;
        // The rows' buttons take clicks only while their task is finished and unclaimed.
        if (const auto* row = screen.Find("myButton", "UITaskView")) {
            h.Tap(*row, "tasks/claimRow");
            return Outcome::Useful;
        }
        if (const auto* hidden = screen.Find("btnGetHideRewards", "UITaskView")) {
            h.Tap(*hidden, "hiddenTask/claimStage");
            return Outcome::Useful;
        }
        if (const auto* open = screen.Find("highChestButton", "UITaskView")) {
            h.Tap(*open, "tasks/openChest");
            return Outcome::Useful;
        }
        // The chest button is lit once the day's tasks have filled its bar; once per showing.
        if (const auto* chest = screen.Find("chestButton", "UITaskView"); chest && h.TryNow("tasks/chest", 10)) {
            h.Tap(*chest, "tasks/chest");
            return Outcome::Other;
        }
        return Outcome::Nothing;
    }
};

class TaskRound : public Round {
public:
    using Round::Round;

    Outcome Step(const ScreenSnapshot& screen) override {
        if (const auto* hidden = screen.Find("btnClicked", "UIBackGround")) {
            h.Tap(*hidden, "hiddenTask/found");
            return Outcome::Useful;
        }
        const ScreenButton* open = screen.Find("UITask_RuneBtn", "UITopInfoView");
        if (!open || h.CoolingDown("tasks") || !Drawn(screen, open->node->Find("RedDot"))) return Outcome::Nothing;
        h.CoolDown("tasks", kTasksEvery);
        h.Tap(*open, "tasks/open");
        return Outcome::Other;
    }
};

}  // namespace

std::unique_ptr<Round> MakeTaskPageRound(Hands& h) { return std::make_unique<TaskPageRound>(h); }
std::unique_ptr<Round> MakeTaskRound(Hands& h) { return std::make_unique<TaskRound>(h); }

}  // namespace Autoplay
