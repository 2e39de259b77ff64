// The debug panel: hidden at start, its three menu levels with their selection marks, and every
// command against the services it changes: the wallet's totals, the day change, and the hooks of
// the features built on top of the player services.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/node.h"
#include "engine/core/prefs.h"
#include "engine/ui/event_system.h"
#include "framework/event_center.h"
#include "framework/message.h"
#include "framework/system_control.h"
#include "framework/ui/ui_manager.h"
#include "framework/ui/ui_root.h"
#include "player/gm/gm_components.h"
#include "player/gm/gm_services.h"
#include "player/gm/gm_tools.h"
#include "player/player_hooks.h"
#include "player/player_system.h"
#include "tests/player/player_fixture.h"

namespace Game::testing {
namespace {

using namespace Framework::GM;
using Strings = std::vector<std::string>;

// Works the debug panel through its own buttons and compares what changes in the wallet, the
// toasts and the feature hooks. SetUp starts the player systems and the UI, creates the panel
// under the fixed root and records the toasts shown from then on. Run follows a menu path by
// label, using Open to show the panel and Click to press the entries, then closes the menus so
// that the next path starts from the first level. Commands that belong to other features go
// through callbacks in GMServices or PlayerHooks, which the tests replace with recorders.
class GMTest : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        StartSystems();
        RegisterGMComponents();
        Framework::UIManager::Instance().Init();
        StepFrames(1);
        gm = GMTools::Create(Framework::UIRoot::Instance()->fixedRoot);
        ASSERT_NE(gm, nullptr);
        StepFrames(1);
        Framework::Message::Subscribe([this](const Framework::RemindMessage& m, Framework::Message::Change c) {
            // Other changes of a toast are ignored, so one message is recorded once.
            if (c == Framework::Message::Change::Shown) toasts.push_back(m.content);
        });
    }

    engine::Node* Views() { return gm->viewRootList.at(0).Get(); }
    // Clicks the drawn entry of that label in a form, as the player's tap does.
    void Click(GMBaseForm* form, const std::string& label) {
        // A failed assertion leaves only Click, not the calling test, which goes on with its next
        // line.
        ASSERT_TRUE(form->node()->ActiveInHierarchy()) << label;
        ASSERT_NE(form->Drawn(), nullptr) << label;
        for (const auto& b : *form->Drawn())
            if (b.ButtonText == label) {
                b.item.Get()->GetComponent<engine::Button>()->Press();
                // Leaves the loop at once, because the press may have switched the form to another
                // list or hidden it.
                return;
            }
        FAIL() << "no entry " << label;
    }
    void Open() {
        // The button toggles, so pressing it while the panel is visible would hide it.
        if (!Views()->ActiveSelf()) gm->activeBtn->Press();
    }
    // Runs a command by its menu path: first-level group, second-level entry, [third-level command].
    void Run(const Strings& path) {
        Open();
        Click(gm->FirstForm, path[0]);
        Click(gm->SecondForm, path[1]);
        if (path.size() > 2) Click(gm->ThirdForm, path[2]);
        // This closes the second and third forms but leaves the panel itself visible, so Open has
        // nothing to do on the next run.
        Click(gm->FirstForm, path[0]);  // closes the menus again
    }
    PlayerSystem& player() { return *Framework::SystemControl::Get<PlayerSystem>(); }
    // A reference to the live data, so a read after a command sees the new totals.
    PlayerData& data() { return player().Player(); }

    GMTools* gm = nullptr;
    Strings toasts;
};

TEST_F(GMTest, ThePanelStartsHiddenAndItsButtonShowsAndHidesIt) {
    // The template has every part the panel binds.
    EXPECT_FALSE(Logged(engine::LogType::Error, "GMTools Log:缺少"));
    ASSERT_EQ(gm->viewRootList.size(), 1u);
    EXPECT_FALSE(Views()->ActiveSelf());
    gm->activeBtn->Press();
    EXPECT_TRUE(Views()->ActiveSelf());
    // Showing the panel brings up the first menu level alone; the second waits for a click on a
    // group.
    EXPECT_FALSE(gm->SecondForm->node()->ActiveSelf());
    ASSERT_NE(gm->FirstForm->Drawn(), nullptr);
    EXPECT_EQ(gm->FirstForm->Drawn()->size(), 4u);
    gm->activeBtn->Press();
    EXPECT_FALSE(Views()->ActiveSelf());
}

TEST_F(GMTest, TheGameMakesThePanelOnceItHasInitialised) {
    // The fixture's own panel has to go first, or it would be counted below; gm must not be used
    // after this.
    engine::Node::DestroyImmediate(gm->node());
    RegisterDebugPanel();
    Framework::EventCenter::Broadcast(Framework::EventMsgType::GameInitDone);
    // The second broadcast checks that a repeated event adds no second panel.
    Framework::EventCenter::Broadcast(Framework::EventMsgType::GameInitDone);
    auto* fixed = Framework::UIRoot::Instance()->fixedRoot;
    int panels = 0;
    for (int i = 0; i < fixed->ChildCount(); ++i) panels += fixed->Child(i)->GetComponent<GMTools>() != nullptr;
    EXPECT_EQ(panels, 1);
}

TEST_F(GMTest, EachEntryOpensItsListAndASecondClickClosesIt) {
    Open();
    Click(gm->FirstForm, "资源");
    // Comparing addresses tells which list is drawn, even if two lists had equal entries.
    EXPECT_EQ(gm->SecondForm->Drawn(), &gm->SecondForm->_resCollection);
    Click(gm->SecondForm, "金币");
    EXPECT_EQ(gm->ThirdForm->Drawn(), &gm->ThirdForm->_goldFormInfo);
    Click(gm->SecondForm, "钻石");  // replaces the gold commands
    EXPECT_EQ(gm->ThirdForm->Drawn(), &gm->ThirdForm->_diamondFormInfo);
    Click(gm->SecondForm, "钻石");
    EXPECT_FALSE(gm->ThirdForm->node()->ActiveSelf());
    // Opens a third-level list again, so that the next click has two forms to close and a mark to
    // clear.
    Click(gm->SecondForm, "Gdp");
    Click(gm->FirstForm, "资源");  // closes both forms and clears the marks
    EXPECT_FALSE(gm->SecondForm->node()->ActiveSelf());
    EXPECT_FALSE(gm->ThirdForm->node()->ActiveSelf());
    for (const auto& b : gm->SecondForm->_resCollection) EXPECT_FALSE(b.isSelect) << b.ButtonText;

    Click(gm->FirstForm, "道具");
    Click(gm->SecondForm, "海岛金条");
    EXPECT_EQ(gm->ThirdForm->Drawn(), &gm->ThirdForm->_islandProp);
    Click(gm->SecondForm, "海岛金条");
    EXPECT_FALSE(gm->ThirdForm->node()->ActiveSelf());

    // The task entries are the task kinds in their order, counted from 1.
    Click(gm->FirstForm, "每日任务");
    const auto& tasks = *gm->SecondForm->Drawn();
    ASSERT_EQ(tasks.size(), 10u);
    EXPECT_EQ(tasks.front().ButtonText, "BuildUpgradeCount 1");
    EXPECT_EQ(tasks.back().ButtonText, "PVECount 10");
}

TEST_F(GMTest, EveryWalletCommandGrantsThroughTheWalletAndToastsItsText) {
    // The commands that take the typed amount read this 7, which is why their rows expect a change
    // of 7.
    gm->inputField->SetText("7");
    struct Case {
        Strings path;
        std::function<double()> read;  // the total the command changes
        double change;
        std::string toast;
    };
    auto gold = [this] {
        // Gold is kept as a value and a power of 10000: a value of 1.5 with unit 2 is 1.5 *
        // 10000^2, or 150,000,000.
        return static_cast<double>(data().goldNum.tokenValue) * std::pow(10000.0, data().goldNum.tokenUnit);
    };
    auto diamonds = [this] { return static_cast<double>(player().GetDiamond()); };
    auto gdp = [this] { return static_cast<double>(player().GetGdpNum()); };
    // Returns a reader bound to one item id, so that rows for different items share this code.
    auto item = [this](int id) { return [this, id] { return static_cast<double>(player().GetItemNumById(id)); }; };
    // An empty toast means that the command must show none. The last row has a path of two labels,
    // as its second-level entry is itself the command.
    const Case cases[] = {
        {{"资源", "金币", "金币增加1000"}, gold, 1000, "金币增加1000"},
        {{"资源", "金币", "金币增加10000"}, gold, 10000, "金币增加10000"},
        {{"资源", "金币", "金币增加一百万"}, gold, 1000000, "金币增加1000000"},
        {{"资源", "金币", "金币增加输入值"}, gold, 7, "金币增加7"},
        {{"资源", "金币", "金币增加10兆"}, gold, 10 * std::pow(10000.0, 3), "金币增加金币增加10兆"},
        {{"资源", "钻石", "钻石增加10"}, diamonds, 10, "钻石增加10"},
        {{"资源", "钻石", "钻石增加100"}, diamonds, 100, "钻石增加100"},
        {{"资源", "钻石", "钻石增加输入值"}, diamonds, 7, "钻石增加7"},
        {{"资源", "Gdp", "Gdp增加100"}, gdp, 100, "Gdp增加100"},
        {{"资源", "Gdp", "Gdp增加1000"}, gdp, 1000, "Gdp增加1000"},
        {{"资源", "Gdp", "Gdp增加输入值"}, gdp, 7, "Gdp增加7"},
        {{"道具", "人气道具", "道具1增加1个"}, item(3001), 1, "人气道具1，增加1"},
        {{"道具", "人气道具", "道具6增加1个"}, item(3006), 1, "人气道具6，增加1"},
        {{"道具", "抽奖券", "抽奖券增加100"}, item(8001), 100, "抽奖券增加100"},
        {{"道具", "海岛金条", "金条增加100"}, [this] { return double(data().IslandProp); }, 100, "金条增加100"},
        {{"道具", "海岛金条", "金条增加输入值"}, [this] { return double(data().IslandProp); }, 7, ""},
        {{"道具", "海岛皮肤碎片", "服装碎片增加100"},
         [this] { return double(data().FragmentNum); },
         100,
         "服装碎片增加100"},
        {{"道具", "海岛皮肤碎片", "服装碎片增加输入值"}, [this] { return double(data().FragmentNum); }, 7, ""},
        {{"道具", "踢人卡碎片增加"}, [this] { return double(data().kickCardNum); }, 7, "踢人卡碎片增加7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.back());
        toasts.clear();
        // The rows share one wallet and its totals keep growing, so the difference is checked and
        // not the total.
        const double before = c.read();
        Run(c.path);
        // The margin grows with the amount: about 0.05 for a change of 7, 0.15 for 1000 and 1e9
        // for the 1e13 of the largest grant.
        EXPECT_NEAR(c.read() - before, c.change, c.change * 1e-4 + 0.05);  // gold is a float mantissa
        // The whole list is compared, so an extra toast fails as well as a wrong one.
        EXPECT_EQ(toasts, c.toast.empty() ? Strings{} : Strings{c.toast});
    }
}

TEST_F(GMTest, AmountsThatAreNoNumberGrantNothingAndPieceIdsMustBeSupervisorPieces) {
    gm->inputField->SetText("abc");
    // A copy, not a reference, or the comparison after the command would compare the gold with
    // itself.
    const auto gold = data().goldNum;
    Run({"资源", "金币", "金币增加输入值"});
    EXPECT_EQ(data().goldNum, gold);
    // The toast repeats the typed text even though nothing was granted.
    EXPECT_EQ(toasts, Strings{"金币增加abc"});
    EXPECT_TRUE(Logged(engine::LogType::Error, "GMTools Log:格式转换失败,检查输入格式是否是数字"));
    // Eleven digits exceed the largest 32-bit int, 2147483647, so the conversion logs its error
    // and gives 0.
    gm->inputField->SetText("99999999999");
    EXPECT_EQ(gm->InputTextToInt(), 0);
    EXPECT_TRUE(Logged(engine::LogType::Error, "GMTools Log:增加超出数字最大值限制"));

    std::vector<std::pair<int, int>> pieces;
    PlayerHooks::Current().AddPieceToSupervisorByPieceID = [&](int id, int n) { pieces.emplace_back(id, n); };
    int refreshed = 0;
    GMServices::Current().refreshSupervisorLists = [&] { ++refreshed; };
    // The amount and the piece id come from two separate input fields.
    gm->inputField->SetText("3");
    gm->spvsrID->SetText("2002");
    toasts.clear();
    Run({"道具", "主管碎片", "主管碎片增加"});
    EXPECT_EQ(toasts, Strings{"碎片道具2002，增加3"});
    gm->spvsrID->SetText("3001");  // a specialty, not a piece
    Run({"道具", "主管碎片", "主管碎片增加"});
    EXPECT_EQ(toasts.back(), "道具不属于主管碎片!");
    gm->spvsrID->SetText("x");  // not a number: the first supervisor's piece, then nothing more
    Run({"道具", "主管碎片", "主管碎片增加"});
    // The refused 3001 never reached the hook. The unreadable id still did, as 2001 with the
    // amount 3, but without a list refresh or a toast, so those counts stay at one refresh and two
    // toasts.
    EXPECT_EQ(pieces, (std::vector<std::pair<int, int>>{{2002, 3}, {2001, 3}}));
    EXPECT_EQ(refreshed, 1);
    EXPECT_EQ(toasts.size(), 2u);
}

TEST_F(GMTest, QuickCommandsAndTasksReachTheirFeatures) {
    int nextDays = 0;
    Framework::EventCenter::AddListener(Framework::EventMsgType::NextDayNotify,
                                        Framework::CallBack<>([&] { ++nextDays; }));
    Run({"快速指令", "时间跨天"});
    EXPECT_EQ(nextDays, 1);
    EXPECT_EQ(toasts, Strings{"通知跨天刷新"});

    auto& services = GMServices::Current();
    std::vector<std::pair<TolvaneConfig::TaskType, int>> progress;
    services.updateTaskProgress = [&](TolvaneConfig::TaskType t, int n) { progress.emplace_back(t, n); };
    gm->inputField->SetText("4");
    // The 10 belongs to the entry's label; the progress added is the typed 4.
    Run({"每日任务", "PVECount 10"});
    EXPECT_EQ(progress, (std::vector<std::pair<TolvaneConfig::TaskType, int>>{{TolvaneConfig::TaskType::PVECount, 4}}));
    EXPECT_EQ(toasts.back(), "PVECount 4");

    bool signInOpen = false;
    // The callback's result tells the command whether anything was reset; on false it shows no
    // toast.
    services.resetSignIn = [&] { return signInOpen; };
    toasts.clear();
    Run({"快速指令", "签到刷新"});  // never opened: nothing
    signInOpen = true;
    Run({"快速指令", "签到刷新"});
    // Two runs but one toast: the run with the window never opened stayed silent.
    EXPECT_EQ(toasts, Strings{"签到数据已刷新"});

    bool island = false;
    // Flips the flag and returns its new state, from which the toast takes on or off.
    services.toggleIslandUnlock = [&] { return island = !island; };
    Run({"快速指令", "海岛解锁"});
    Run({"快速指令", "海岛解锁"});
    EXPECT_EQ((Strings{toasts.end() - 2, toasts.end()}), (Strings{"海岛解锁：开", "海岛解锁：关"}));

    std::vector<int> charms;
    services.setRuneData = [&](int rune) { charms.push_back(rune); };
    Run({"快速指令", "八众符", "电脑平安符"});
    // The charms' entry keeps its own mark when the menus close, so reopened it first closes.
    Open();
    // Run left the mark of the charms' entry set, so the first click below only clears it and the
    // second opens the list.
    Click(gm->FirstForm, "快速指令");
    Click(gm->SecondForm, "八众符");
    EXPECT_FALSE(gm->ThirdForm->node()->ActiveSelf());
    Click(gm->SecondForm, "八众符");
    Click(gm->ThirdForm, "女神上门逼婚符");
    // The recorded numbers are what the two commands pass on, in the order of the clicks: 4 for
    // the first, 1 for the second.
    EXPECT_EQ(charms, (std::vector<int>{4, 1}));
    EXPECT_EQ(toasts.back(), "已完成");
}

TEST_F(GMTest, ChampionTimesAddFiveUpToTheThresholdAndUnlockWithTheStageWindowOpen) {
    auto& services = GMServices::Current();
    // This id forms both preference keys: "12progress" holds the wins and "12" the unlock.
    services.hiddenMissionSupervisorID = [] { return 12; };
    bool stageOpen = false;
    int dots = 0;
    services.redrawHiddenProgress = [&] { return stageOpen; };
    services.refreshHiddenRedDot = [&] { ++dots; };
    // The default threshold (General HiddenSupervisor) is 5 wins.
    engine::Prefs::SetInt("12progress", 2);
    // 2 + 5 would be 7, so the stored count stops at the threshold of 5. The threshold alone does
    // not unlock: with the redraw callback returning false, the key "12" is not written.
    Run({"快速指令", "村花大赛冠军次数+5"});
    EXPECT_EQ(engine::Prefs::GetInt("12progress"), 5);
    EXPECT_FALSE(engine::Prefs::HasKey("12"));
    stageOpen = true;
    // The count is already full and stays at 5, but now the redraw succeeds and the unlock is
    // stored.
    Run({"快速指令", "村花大赛冠军次数+5"});
    EXPECT_EQ(engine::Prefs::GetInt("12progress"), 5);
    EXPECT_EQ(engine::Prefs::GetInt("12"), 1);
    // The counter covers both runs, so the red dot was refreshed by the unlocking run alone.
    EXPECT_EQ(dots, 1);
}

}  // namespace
}  // namespace Game::testing
