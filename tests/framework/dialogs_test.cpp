// The shared dialogs: toasts, the message box with and without rewards, the tool tip's delayed text
// and the description pop-up's texts.
#include <gtest/gtest.h>

#include "config/config_helper.h"
#include "engine/core/paths.h"
#include "engine/ui/object_pool.h"
#include "framework/media/fx_manager.h"
#include "framework/message.h"
#include "framework/ui/remind_message_view.h"
#include "framework/ui/ui_description.h"
#include "framework/ui/ui_message_box_view.h"
#include "framework/ui/ui_tool_tip_view.h"
#include "tests/framework/widget_fixture.h"

namespace {

using namespace Framework;
using TolvaneConfig::RewardItem;

class DialogsTest : public widget_test::WidgetFixture {
protected:
    // The base fixture has to be set up before the UI manager is started on top of it.
    void SetUp() override {
        WidgetFixture::SetUp();
        InitManager();
    }
    // Looks the view up anew on each call and gives null while none is loaded, so callers check it
    // before use.
    UIMessageBoxView* Box() { return ui().FindLoaded<UIMessageBoxView>(); }
    const TolvaneConfig::TableConfig& Tables() { return *TolvaneConfig::ConfigHelper::tableConfig(); }
};

TEST_F(DialogsTest, MessageBoxGrantsOncePerOpeningAndFliesACopyOfTheRewards) {
    MakeTopBar();
    // A configuration row's list, as the tutorial passes it.
    const auto& row = *Tables().GetGeneralByGeneral_Type(TolvaneConfig::GeneralType::AdsRewards);
    // A copy, while row refers to the live table. It is compared with the row after the press, to
    // show that emptying the box's own list leaves the configuration alone.
    const std::vector<RewardItem> rewards = row.rewardList_Arg0;
    ASSERT_EQ(rewards.size(), 2u);
    std::vector<std::string> order;
    UIMessageBoxInfo info(
        "新手奖励", [&] { order.push_back("sure"); }, "领取", row.rewardList_Arg0);
    ui().ShowUIForms<UIMessageBoxView>(info);
    ui().ShowUIForms<UIMessageBoxView>(info);  // shown again while open: refreshed, not granted again
    StepFrames(2);
    UIMessageBoxView* box = Box();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(UIMessageBoxControl::Instance().BoxView.Get(), box);
    EXPECT_EQ(box->titleText->text, "新手奖励");
    EXPECT_EQ(box->myButtonSureText->text, "领取");
    EXPECT_EQ(box->listView3->ItemCount(), 2);
    // One grant holding both rewards, although the box was shown twice.
    EXPECT_EQ(grants, std::vector<std::vector<RewardItem>>{rewards});

    // Drops the sounds made by opening, so the next check sees only those of the press.
    sounds.clear();
    box->myButtonSure->Press();
    EXPECT_EQ(order, std::vector<std::string>{"sure"});
    EXPECT_EQ(sounds, (std::vector<std::string>{"get_diamond", "get_cash"}));
    EXPECT_TRUE(box->_rewardItems.empty());
    EXPECT_EQ(row.rewardList_Arg0, rewards);  // the row keeps its list
    StepFrames(2);
    EXPECT_FALSE(IsOpen("UIMessageBoxView"));

    // A new opening grants again, also one that comes while the box is still closing.
    ui().ShowUIForms<UIMessageBoxView>(info);
    // No frame has passed since the box was shown, so the grant happens within the call itself.
    EXPECT_EQ(grants.size(), 2u);
    box->myButtonSure->Press();
    // The press has started the close but no frame has run it yet. The new opening must win over
    // it: a third grant is made and the box is still open two frames later.
    ui().ShowUIForms<UIMessageBoxView>(info);
    StepFrames(2);
    EXPECT_EQ(grants.size(), 3u);
    EXPECT_TRUE(IsOpen("UIMessageBoxView"));
}

TEST_F(DialogsTest, MessageBoxWithoutRewardsGrantsAndFliesNothingButRunsItsCallback) {
    // The top bar is present as in the rewards test, so the absence of flying items comes from the
    // empty list.
    MakeTopBar();
    bool sure = false;
    ui().ShowUIForms<UIMessageBoxView>(UIMessageBoxInfo("提示", [&] { sure = true; }, "好的", {}));
    StepFrames(1);
    UIMessageBoxView* box = Box();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->listView3->ItemCount(), 0);
    sounds.clear();
    box->myButtonSure->Press();
    EXPECT_TRUE(sure);
    EXPECT_TRUE(grants.empty());
    EXPECT_TRUE(sounds.empty());
    EXPECT_EQ(FXManager::Instance()->ResEfx->SpawnedCount(), 0);
    StepFrames(2);
    EXPECT_FALSE(IsOpen("UIMessageBoxView"));
}

TEST_F(DialogsTest, MessageBoxWithoutItsDataShowsNothingAndGrantsNothing) {
    ui().ShowUIForms<UIMessageBoxView>();
    StepFrames(3);
    EXPECT_TRUE(grants.empty());
    EXPECT_FALSE(IsOpen("UIMessageBoxView"));
    EXPECT_TRUE(Logged(engine::LogType::Error, "UIMessageBoxView opened without a UIMessageBoxInfo"));
}

TEST_F(DialogsTest, ToolTipTextAppearsHalfASecondAfterThePicture) {
    // The dataset's tips are all open (nothing shown); the beauty contest's is closed here.
    auto& rows = TolvaneConfig::ConfigHelper::tableConfig()->ToolTip;
    // An open feature needs no tip, so no view may even be loaded for it.
    UIToolTipController::Instance().GetToolTipDefineByTypeID(TolvaneConfig::ToolTipType::PVP);
    EXPECT_EQ(ui().FindLoaded<UIToolTipView>(), nullptr);
    // rows refers to the live table, so closing the row here is what the controller sees in the
    // next call.
    for (auto& r : rows)
        if (r.typeID == TolvaneConfig::ToolTipType::BeautyContest) r.isOpen = false;

    UIToolTipController::Instance().GetToolTipDefineByTypeID(TolvaneConfig::ToolTipType::BeautyContest);
    UIToolTipView* tip = ui().FindLoaded<UIToolTipView>();
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(UIToolTipController::Instance().toolTipView.Get(), tip);
    EXPECT_EQ(tip->imgMan->sprite.ref.sprite, "icon_beauty");
    EXPECT_EQ(tip->imgMan->node()->rect().sizeDelta, (engine::Vec2{200, 280}));
    // The two steps fall on either side of the half second: hidden after 0.4 s, shown after 0.6 s.
    StepSeconds(0.4);
    EXPECT_FALSE(tip->txtMsg->node()->ActiveSelf());
    StepSeconds(0.2);
    EXPECT_TRUE(tip->txtMsg->node()->ActiveSelf());
    EXPECT_EQ(tip->txtMsg->text, "选美大赛即将开放，敬请期待");

    tip->btnClose->Press();
    StepFrames(2);
    EXPECT_FALSE(IsOpen("UIToolTipView"));

    TolvaneConfig::ToolTipDefine odd;
    // The value 9 has no tip to show, so Show throws instead of falling back to some other text.
    odd.typeID = static_cast<TolvaneConfig::ToolTipType>(9);
    EXPECT_THROW(tip->Show(odd), std::out_of_range);
}

TEST_F(DialogsTest, DescriptionShowsTheTableTextOrTheGivenOne) {
    using TolvaneConfig::DescriptionType;
    auto& rows = TolvaneConfig::ConfigHelper::tableConfig()->Description;
    for (auto& r : rows)
        if (r.DescriptionType == DescriptionType::EcomDes) r.DescriptionEntry = "test：tt";
    struct Case {
        DescriptionType type;
        std::any text;
        std::string title, content;
    };
    // In a table text each letter t becomes the full-width space U+3000, bytes E3 80 80, so
    // "test：tt" turns into a space, "es", a space, the colon and two spaces. The literals are
    // split before "es" because e is a hex digit and would be read as part of the escape. The
    // second case shows that a given text does not replace the table's for EcomDes, while Record
    // uses it.
    const std::vector<Case> cases = {
        {DescriptionType::EcomDes,
         {},
         "电商说明",
         "\xE3\x80\x80"
         "es\xE3\x80\x80：\xE3\x80\x80\xE3\x80\x80"},
        {DescriptionType::EcomDes, std::string("别的"), "电商说明",
         "\xE3\x80\x80"
         "es\xE3\x80\x80：\xE3\x80\x80\xE3\x80\x80"},
        {DescriptionType::Record, std::string("暂无挑战记录"), "挑战记录", "暂无挑战记录"},
        {DescriptionType::BuildTower, {}, "好友建塔", "邀请好友帮忙建塔，每建一层，全村收益都会提升。"},
    };
    for (const auto& c : cases) {
        ui().ShowUIForms<UIDescription>(c.type, c.text);
        auto* d = ui().FindLoaded<UIDescription>();
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->titleTxt->text, c.title);
        EXPECT_EQ(d->contentTxt->text, c.content);
        d->confirmBtn->Press();
        StepFrames(2);
        EXPECT_FALSE(IsOpen("UIDescription"));
    }
    ui().ShowUIForms<UIDescription>(static_cast<DescriptionType>(7));
    EXPECT_TRUE(Logged(engine::LogType::Error, "无此类型"));
    // An unknown type logs an error and leaves the reused view's text as it was. That text belongs
    // to the last case of the loop, so BuildTower has to stay last in the list.
    EXPECT_EQ(ui().FindLoaded<UIDescription>()->contentTxt->text, "邀请好友帮忙建塔，每建一层，全村收益都会提升。");
}

}  // namespace

namespace {

using namespace Framework;

class ToastViewTest : public widget_test::WidgetFixture {};

TEST_F(ToastViewTest, ThreeToastsFadeOnTheirOwnAndVanishFiveSecondsAfterTheirPush) {
    InitManager();
    Message::Push("金币不足");
    auto* layer = RemindMessageLayer::Current();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(engine::Pools::Get(RemindMessageLayer::kPoolName), layer->_pool);
    StepSeconds(0.4);
    Message::Push("钻石不足");
    StepSeconds(0.4);
    Message::Push("今日次数已用完");
    // The pushes come at 0, 0.4 and 0.8 s, and each one plays its own sound.
    EXPECT_EQ(sounds, (std::vector<std::string>{"tips", "tips", "tips"}));
    ASSERT_EQ(layer->ShownCount(), 3);

    std::vector<std::uint64_t> ids;
    // The ids are kept in the order of the pushes, so index 0 is the oldest toast and the
    // faintest. They are taken now because the toasts will be gone later.
    for (auto& t : Message::Visible()) ids.push_back(t.id);
    StepFrames(1);
    // ItemOf gives null once a toast has vanished, so this may be called only for one that is
    // still shown.
    auto alpha = [&](int i) { return layer->ItemOf(ids[i])->canvasGrp->alpha; };
    EXPECT_LT(alpha(0), alpha(1));
    EXPECT_LT(alpha(1), alpha(2));
    EXPECT_EQ(layer->ItemOf(ids[2])->content->text, "今日次数已用完");
    EXPECT_TRUE(layer->ItemOf(ids[2])->node()->ActiveSelf());

    // 5 s after its push each one goes back to the pool, the others still fading.
    StepSeconds(5 - 0.8 - 1.0 / 30 + 0.05);
    // The step ends 5.05 s after the first push: 0.8 s, one frame of 1/30 s, then the rest. The
    // second toast is then 4.65 s old and the third 4.25 s.
    EXPECT_EQ(layer->ItemOf(ids[0]), nullptr);
    ASSERT_NE(layer->ItemOf(ids[1]), nullptr);
    // The age of 4.65 s is 0.93 of the five seconds. The fade follows its square and takes away
    // 0.9 at most: 1 - 0.9 * 0.8649 is about 0.22.
    EXPECT_NEAR(alpha(1), 1 - 0.9f * 0.93f * 0.93f, 0.02f);  // 4.65 s of 5 into its fade
    StepSeconds(0.4);
    EXPECT_EQ(layer->ItemOf(ids[1]), nullptr);
    StepSeconds(0.4);
    EXPECT_EQ(layer->ShownCount(), 0);
    EXPECT_EQ(layer->_pool->SpawnedCount(), 0);
    // The items are parked for reuse, not destroyed; the next push takes one of the three and
    // leaves two.
    EXPECT_EQ(layer->_pool->ParkedCount(), 3);

    // Later toasts reuse the parked items.
    Message::Push("再来一次");
    EXPECT_EQ(layer->_pool->ParkedCount(), 2);
}

TEST_F(ToastViewTest, AMissingToastTemplateIsLoggedAndToastsAreNotShown) {
    engine::Paths::SetContentRoot(DataDir());  // no templates at all
    // The layer is installed directly, without InitManager, under a content root that has no toast
    // template.
    RemindMessageLayer::Install();
    Message::Push("看不见");
    Message::Push("看不见");
    EXPECT_EQ(RemindMessageLayer::Current(), nullptr);
    int reported = 0;
    for (auto& m : Messages(engine::LogType::Error)) reported += m.find("Message Prefab is null") != std::string::npos;
    // Two pushes, one error: the missing template is not reported again for each toast.
    EXPECT_EQ(reported, 1);
}

}  // namespace
