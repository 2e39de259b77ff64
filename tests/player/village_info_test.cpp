// The village info and rename dialog against a scripted game-server client: user-data replies
// that fail in every way, the rename's refusals, its loading window, its one spend and one close,
// and the nickname re-send after a committee upgrade.
#include <gtest/gtest.h>

#include <optional>

#include "config/config_helper.h"
#include "engine/core/prefs.h"
#include "framework/event_center.h"
#include "framework/ui/feature_hooks.h"
#include "player/service_hooks.h"
#include "player/ui_menu.h"
#include "player/ui_services.h"
#include "player/ui_top_info_view.h"
#include "player/ui_village_info_view.h"
#include "player/village_info_controller.h"
#include "tests/player/server_answers.h"
#include "tests/player/village_ui_fixture.h"

namespace Game::testing {
namespace {

using Framework::EventCenter;
using Framework::EventMsgType;

// Looks a committee rank up in the loaded config table. The tests pick a rank by id because its
// suffix ends up in the village name.
const TolvaneConfig::CommitteeDefine* Committee(int id) {
    return TolvaneConfig::ConfigHelper::tableConfig()->GetCommitteeById(id);
}

// Posts made by the code under test pile up in sent instead of being answered, so a test can check
// the state while a request is in flight and then finish it with Answer. The counters record how
// often the hooks and the title event fire.
class VillageInfoTest : public VillageUiTest {
protected:
    // One held request. The reply callback is kept with it, so the request stays open until a test
    // calls Answer.
    struct Sent {
        std::string address;
        std::vector<std::pair<std::string, std::string>> form;
        ServerPort::Reply reply;
    };
    std::vector<Sent> sent;
    int committeeId = 20001;
    int stateMachineCalls = 0;
    int tutorialTold = 0;
    int titleChanges = 0;

    void SetUp() override {
        VillageUiTest::SetUp();
        // The village info's posts (the user data, the new name) wait for the test's answer.
        AnswerFirst([this](const ServerPort::Request& request, ServerPort::Reply& reply) {
            // Returning true claims a request. Anything but a one-off POST is left unclaimed.
            if (request.method != "POST" || request.series != ServerPort::Request::Series::Once) return false;
            // The callback is moved out because it has to outlive this handler. A request without
            // a form is stored with an empty field list.
            sent.push_back({request.address, request.form.value_or(engine::net::FormFields{}), std::move(reply)});
            return true;
        });
        auto& s = UIServices::Current();
        // The lambda reads committeeId when it is called, so a test can change the rank after
        // SetUp and the next lookup sees it.
        s.GetCurCommitteeDefine = [this] { return Committee(committeeId); };
        ServiceHooks::Current().TutorialSetStateMachine = [this] { ++stateMachineCalls; };
        s.TutorialUserDataFailed = [this] { ++tutorialTold; };
        EventCenter::AddListener(EventMsgType::TitleChange, Framework::CallBack<>([this] { ++titleChanges; }));
    }
    // Completes the newest request; nullopt stands for no reply at all. The entry stays in sent,
    // so size checks still count it, but its callback has been moved away: answer each request
    // once.
    void Answer(std::optional<std::string> body) {
        ASSERT_FALSE(sent.empty());
        auto reply = std::move(sent.back().reply);
        reply(body);
    }
    UIVillageInfoModel& model() { return UIVillageInfoController::Instance().model(); }
    // Types the name but does not confirm it, so the caller can look at the dialog first and then
    // call OKClick.
    UIVillageInfoChangeName* OpenRename(const std::string& typed) {
        auto* dialog = Open<UIVillageInfoChangeName>();
        dialog->inputField->SetText(typed);
        return dialog;
    }
};

TEST_F(VillageInfoTest, StartUpPostsTheGdpAndAFailedReplyIsToldToTheTutorialNotCached) {
    UIVillageInfoController::Instance().Init();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].address, "user");
    EXPECT_EQ(sent[0].form, (std::vector<std::pair<std::string, std::string>>{{"gdp", "1"}}));  // a GDP of 0
    // The bad bodies go straight to InitUserData while the request from Init stays open. Between
    // them they show that a usable record needs both code 1 and a data object: the third has the
    // code without data, the fourth data with code 0.
    for (std::optional<std::string> bad :
         {std::optional<std::string>{}, std::optional<std::string>{"not json"},
          std::optional<std::string>{R"({"code":1,"msg":""})"},
          std::optional<std::string>{R"({"code":0,"msg":"x","data":{"user_id":"3","nickname":"a"}})"}}) {
        model().InitUserData(bad);
        EXPECT_FALSE(model().cacheUserRoot.has_value()) << bad.value_or("no reply");
    }
    EXPECT_EQ(tutorialTold, 4);
    // This answers the request Init made. The count of failures below stays at 4, since a good
    // reply reports none.
    Answer(R"({"code":1,"msg":"","data":{"rank":{"gdp":42.5},"user_id":"9","nickname":"甜水村"}})");
    ASSERT_TRUE(model().cacheUserRoot.has_value());
    EXPECT_EQ(model().cacheUserRoot->data->nickname, "甜水村");
    EXPECT_EQ(tutorialTold, 4);
}

TEST_F(VillageInfoTest, TheTopBarsVillageButtonAsksTheServerFirstWhenNothingIsCached) {
    auto* bar = Open<UITopInfoView>();
    bar->villageInfoBtn->clickAction();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(ui().FindLoaded<UIVillageInfoView>(), nullptr);
    Answer(std::nullopt);  // no reply: no window, and the button asks again
    EXPECT_EQ(ui().FindLoaded<UIVillageInfoView>(), nullptr);
    EXPECT_EQ(tutorialTold, 1);
    bar->villageInfoBtn->clickAction();
    // The failed reply left nothing cached, so the second tap posts again, and Answer picks this
    // newer request.
    ASSERT_EQ(sent.size(), 2u);
    Answer(R"({"code":1,"msg":"","data":{"rank":{"gdp":1},"user_id":"5","nickname":"河湾村"}})");
    StepFrames(2);
    auto* view = ui().FindLoaded<UIVillageInfoView>();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->node()->ActiveSelf());
    EXPECT_EQ(view->villageTitleText->text, "河湾村");
    // The same reply also refreshes the name on the top bar, not just the window.
    EXPECT_EQ(bar->villageTipName->text, "河湾村");
    view->CloseUIBase();
    StepFrames(2);
    bar->villageInfoBtn->clickAction();  // cached: straight to the window
    EXPECT_EQ(sent.size(), 2u);
    EXPECT_TRUE(view->node()->ActiveSelf());
}

TEST_F(VillageInfoTest, TheWindowShowsTheServerRecordAndTheCommitteeProgress) {
    SetGdp(TokenNum(123));
    SetTitle(1);
    Framework::FeatureHooks::Get().committeeLevel = [] { return 3; };
    // A large income bonus is set so that the +0% expected further down can't come from the total.
    player().Player().baseIncome = 1.25f;
    model().InitUserData(R"({"code":1,"msg":"","data":{"rank":{"gdp":42.5},"user_id":"9","nickname":""}})");
    auto* view = Open<UIVillageInfoView>();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->MissingMembers().empty());
    EXPECT_EQ(view->villageTitleText->text, "刚上任的村长，一切从零开始");  // no nickname: the title
    EXPECT_EQ(view->IDTxt->text, "9");
    // The line joins two sources: 123 is the local GDP, and 42.5 is the rank figure from the
    // server's reply.
    EXPECT_EQ(view->gdpText->text, "123，击败了42.5%的村庄");
    EXPECT_EQ(view->playerNameText->text, "村长9");
    // The title's own bonus (the first title has none), not all of the income bonus.
    EXPECT_EQ(view->titleAdditionText->text, "称号加成：全体收益+0%");
    EXPECT_FLOAT_EQ(view->progressImage->fillAmount(), 0.215f);
    EXPECT_EQ(view->talkGroupTxt->text, "幸福");
    EXPECT_FALSE(view->mailBtn->interactable());
    // The music switch starts on, and its tap is kept.
    EXPECT_EQ(engine::Prefs::GetInt("Main"), 1);
    view->musicBtn->clickAction();
    EXPECT_TRUE(view->isMuteMain);
    EXPECT_EQ(engine::Prefs::GetInt("Main"), 0);
    EXPECT_EQ(view->musicBtn->node()->Child(1)->GetComponent<engine::Text>()->text, "音乐：关");
}

// 50 diamonds are too few in all three cases, yet the first two show their own message: the empty
// and same-name checks must come before the price check.
TEST_F(VillageInfoTest, RenameRefusalsSendNothing) {
    SetPlayerName("张三组");
    SetDiamond(50);  // the first rename costs 100
    struct Case {
        const char* typed;
        const char* toast;
    };
    for (const Case& c :
         {Case{"", "名字不能为空"}, Case{"张三组", "新名字不能和现在的名字相同"}, Case{"李四", "钻石不足，无法改名"}}) {
        toasts.clear();
        OpenRename(c.typed)->OKClick();
        // Comparing the whole list also proves that one refusal shows exactly one message.
        EXPECT_EQ(toasts, std::vector<std::string>{c.toast}) << c.typed;
    }
    EXPECT_TRUE(sent.empty());
    EXPECT_FALSE(LoadingShown());
}

TEST_F(VillageInfoTest, ARenameIsStoredWithTheSuffixSpentOnceAndClosesOnce) {
    SetPlayerName("张三组");
    SetDiamond(150);
    committeeId = 20002;                // suffix 村
    auto* dialog = OpenRename("张三");  // the name without its suffix is a new name
    EXPECT_EQ(dialog->costText->text, "100");
    dialog->OKClick();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].address, "changeName");
    EXPECT_EQ(sent[0].form, (std::vector<std::pair<std::string, std::string>>{{"nickname", "张三村"}}));
    EXPECT_TRUE(LoadingShown());
    // Nothing is spent while the request is open. The price is taken on success: 150 - 100 leaves
    // 50.
    EXPECT_EQ(Diamonds(), 150);

    Answer(R"({"code":1,"msg":""})");
    EXPECT_FALSE(LoadingShown());
    EXPECT_EQ(Diamonds(), 50);
    EXPECT_EQ(PlayerName(), "张三村");
    // This saved flag marks the first rename as used, which is why the cost below drops from 100
    // to 0.
    EXPECT_EQ(engine::Prefs::GetInt(UIVillageInfoChangeName::_firstChangeName), 1);
    EXPECT_EQ(stateMachineCalls, 1);
    EXPECT_EQ(titleChanges, 1);
    EXPECT_EQ(toasts.back(), "改名成功");
    EXPECT_EQ(dialog->GetChangeNameCost(), 0);  // later renames cost Int_Arg0
}

TEST_F(VillageInfoTest, ARefusedOrFailedRenameSpendsNothingAndTheDialogStays) {
    SetPlayerName("张三组");
    SetDiamond(150);
    struct Case {
        std::optional<std::string> reply;
        bool sensitive;
    };
    // The cases are a refusal by the server, no reply, and no reply with the sensitive-word flag
    // set.
    for (const Case& c :
         {Case{R"({"code":0,"msg":"refused"})", false}, Case{std::nullopt, false}, Case{std::nullopt, true}}) {
        auto* dialog = OpenRename("李四");
        dialog->OKClick();
        ASSERT_TRUE(LoadingShown());
        model().isSensitiveWord = c.sensitive;  // as the client sets it on the server's text
        Answer(c.reply);
        EXPECT_FALSE(LoadingShown());
        // The reply handling must clear the flag, or the next rename would start with the previous
        // one's result.
        EXPECT_FALSE(model().isSensitiveWord);
        EXPECT_EQ(Diamonds(), 150);
        EXPECT_EQ(PlayerName(), "张三组");
        // A failed rename must not report to the tutorial, which would take the report as a
        // completed step.
        EXPECT_EQ(stateMachineCalls, 0);
        EXPECT_TRUE(dialog->node()->ActiveSelf());
    }
}

TEST_F(VillageInfoTest, TheResendAfterAnUpgradeSwapsOnlyASuffixTheNameEndsWith) {
    struct Case {
        const char* cached;
        const char* sent;
    };
    committeeId = 20002;  // the previous rank's suffix is 组, the new one 村
    // A final 组 is replaced by 村, and a name without a suffix gets 村 appended. In 组长 the old
    // suffix stands at the front, so it is kept and the result is 组长村; a plain search and replace
    // would damage it.
    for (const Case& c : {Case{"张三组", "张三村"}, Case{"张三", "张三村"}, Case{"组长", "组长村"}}) {
        model().cacheUserRoot = UserRoot{1, "", UserData{{}, "9", c.cached}};
        // Cleared on every pass so that the size check and sent[0] refer to this pass's request.
        sent.clear();
        UIVillageInfoController::Instance().UpdatePlayerNameRequest();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].form[0].second, c.sent) << c.cached;
    }
    // Answers the last pass's request with a refusal: the cached name stays as it was and no title
    // event fires.
    Answer(R"({"code":0,"msg":""})");
    EXPECT_EQ(model().cacheUserRoot->data->nickname, "组长");
    EXPECT_EQ(titleChanges, 0);
    // The mayor's name, the same village name, takes the new suffix as well.
    SetPlayerName("组长");
    // sent now holds two requests, and Answer completes this second one. On success the cached
    // nickname and the player's name change together, with one title event.
    UIVillageInfoController::Instance().UpdatePlayerNameRequest();
    Answer(R"({"code":1,"msg":""})");
    EXPECT_EQ(model().cacheUserRoot->data->nickname, "组长村");
    EXPECT_EQ(titleChanges, 1);
    EXPECT_EQ(PlayerName(), "组长村");
}

}  // namespace
}  // namespace Game::testing
