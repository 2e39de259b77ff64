// The hidden supervisor's panel, made from its template as the beauty-contest stage window holds
// it: claimable once the contest's goal is met, claimed once for good.
#include <gtest/gtest.h>

#include "engine/assets/asset_manager.h"
#include "engine/core/node.h"
#include "engine/core/prefs.h"
#include "engine/ui/ui_event.h"
#include "framework/ui/ui_manager.h"
#include "framework/ui/ui_root.h"
#include "supervisors/supervisor_controller.h"
#include "supervisors/supervisor_hooks.h"
#include "supervisors/ui/ui_hidden_spvsr.h"
#include "tests/supervisors/supervisor_fixture.h"

namespace Game::testing {
namespace {

// Takes the panel through its three states, locked, claimable and claimed, making a new panel for
// each. The states hang on two Prefs keys built from the supervisor's id: the bare id, which the
// test sets to 1 as the met goal, and the id followed by "gain", which reads 1 after the claim.
// The fixture looks up the id and counts in buttonHidden how often the claim asks for its button
// to be hidden.
class HiddenSupervisorTest : public SupervisorTest {
protected:
    void SetUp() override {
        SupervisorTest::SetUp();
        Framework::UIManager::Instance().Init();
        SupervisorHooks::Current().SetHiddenSpvsrBtn = [this] { ++buttonHidden; };
        id = SupervisorController::Instance().GetHiddenMissionSpvsrID();
        StepFrames(1);
    }
    // Null when the template gives no node or the node lacks the component, so callers assert
    // before use.
    UIHiddenSpvsr* MakePanel() {
        engine::AssetRequestPtr request;
        engine::Node* n = engine::AssetManager::Instantiate(UIHiddenSpvsr::kTemplate,
                                                            Framework::UIRoot::Instance()->normalRoot, &request);
        return n ? n->GetComponent<UIHiddenSpvsr>() : nullptr;
    }
    static void Click(Framework::MyButton* b) {
        ASSERT_NE(b, nullptr);
        engine::PointerEventData e;
        b->OnPointerClick(e);
    }
    int id = 0;
    int buttonHidden = 0;
};

TEST_F(HiddenSupervisorTest, ClaimableOnceTheGoalIsMetAndClaimedOnceAlsoAfterARestart) {
    ASSERT_GT(id, 0);
    auto* locked = MakePanel();
    ASSERT_NE(locked, nullptr);
    EXPECT_EQ(locked->lockState->text, "未解锁");
    EXPECT_EQ(locked->unlockDes->text, "选美大赛获胜5次后解锁");
    EXPECT_FALSE(locked->gainBtn->IsInteractable());
    engine::Node::Destroy(locked->node());

    engine::Prefs::SetInt(std::to_string(id), 1);  // the contest's goal is met
    auto* panel = MakePanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->lockState->text, "已解锁");
    ASSERT_TRUE(panel->gainBtn->IsInteractable());
    const int firstLevel = SupervisorController::Instance().GetNextLevelUpgradeCostByIDAndLevel(id, 0);
    Click(panel->gainBtn);
    // Calls the method directly, past the disabled button, so the claim itself has to refuse the
    // repeat.
    panel->GetHiddenSpvsr();  // a second tap
    EXPECT_EQ(Spvsr(id).Level, 1);
    EXPECT_EQ(buttonHidden, 1);
    EXPECT_FALSE(panel->gainBtn->IsInteractable());
    // Taken after the claim, so the comparison after the restart shows that a further call adds no
    // pieces.
    const int pieces = Spvsr(id).PieceNum;
    EXPECT_EQ(engine::Prefs::GetInt(std::to_string(id) + "gain"), 1);
    EXPECT_GT(firstLevel, 0);

    RestartSupervisors();
    Framework::UIManager::Instance().Init();
    StepFrames(1);
    EXPECT_EQ(Spvsr(id).Level, 1);
    panel = MakePanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->gainBtn->IsInteractable());
    panel->GetHiddenSpvsr();
    EXPECT_EQ(Spvsr(id).Level, 1);
    EXPECT_EQ(Spvsr(id).PieceNum, pieces);
}

}  // namespace
}  // namespace Game::testing
