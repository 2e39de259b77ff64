#include "tests/commerce/ecom_panel_fixture.h"

#include "framework/ui/ui_manager.h"
#include "framework/ui/ui_root.h"
#include "player/menu_controller.h"

namespace Game::testing {

UIECom* EComPanelTest::ShowPanel(bool isShow) {
    if (!hub_) {
        auto* root = Framework::UIRoot::Instance();
        hub_ = engine::Node::Create("TestHub", root ? root->pageRoot : nullptr);
        MenuController::Instance().manoView = hub_->AddComponent<TestHub>();
    }
    // Showing the panel asks the server for the lives left: wait for that answer.
    const int heard = Model().liveReplies;
    auto* panel = Framework::UIManager::Instance().ShowUIPrefabs<UIECom>(hub_, isShow, true);
    EXPECT_TRUE(RunUntil([&] { return Model().liveReplies > heard; }, std::chrono::seconds(5)));
    StepFrames(2);
    return panel;
}

}  // namespace Game::testing
