// The village map of the real game as a late player sees it: every building founded at its last
// stage with its upgrade, supervisor and coin buttons up, the committee at its last rank and a
// goal long enough for two lines. Nothing one building shows (its name, level, bars, output,
// buttons, picture, coin bubble) covers another's, the top bar, the side buttons or the arrows;
// the coin bubble covers none of its own building's labels; every text fits; no hidden-task
// marker covers a label or a button; and both screens keep their buildings whole.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/config_helper.h"
#include "framework/event_center.h"
#include "framework/system_control.h"
#include "framework/ui/ui_manager.h"
#include "player/stage_property_system.h"
#include "player/ui_menu.h"
#include "player/ui_top_info_view.h"
#include "tests/app/started_game.h"
#include "tests/support/headless_screen.h"
#include "tests/support/layout_check.h"
#include "village/back_ground_controller.h"
#include "village/building_controller.h"
#include "village/committee_model.h"
#include "village/map/back_ground_move.h"
#include "village/map/progress_update.h"
#include "village/map/ui_arrow.h"
#include "village/map/ui_back_ground.h"
#include "village/map/ui_base_building.h"
#include "village/map/ui_committee.h"
#include "village/map/ui_product_building.h"
#include "village/product_building_model.h"

namespace Game {
namespace {

using test_support::Covers;
using test_support::Element;

// A goal as long as the game writes them: it takes two lines of the goal bar.
constexpr const char* kTwoLineGoal = "目标：苹果园升到5级<color=#ff5a5a>(GDP：1.32万/10万)</color>";

// What one thing on screen shows, and whether its own parts may lie on one another: a building's
// level, upgrade and supervisor buttons sit on its picture, which is its tap target.
struct Group {
    std::string name;
    std::vector<Element> parts;
    const engine::Node* picture = nullptr;  // the tap target the buttons may lie on
    bool checkOwnParts = false;
};

class MapLayoutTest : public StartedGameTest {
protected:
    static BuildingController& Registry() { return BuildingController::Instance(); }
    static UIBackGround* Map() { return BackGroundController::Instance().uiBackGround.Get(); }

    // Every building at its last stage, one level short of the top so its upgrade shows; the
    // committee at its last rank; the wallet full; a two-line goal on the bar.
    static void MakeALateVillage() {
        const auto* t = TolvaneConfig::ConfigHelper::tableConfig();
        ASSERT_NE(t, nullptr);
        auto& wallet = *Framework::SystemControl::Get<StagePropertySystem>();
        wallet.AddGold(TokenNum("900Y"));
        wallet.AddGDP(TokenNum("900Y"));
        auto& committee = *Registry().committeeModel;
        committee.buildid = t->Committee.back().Id;
        committee.level = t->GetBuildingByid(committee.buildid)->buildLevel;
        // As a rise shows it: the rank's map, the committee's name and picture, the loudspeakers.
        BackGroundController::Instance().UpdateBackGroundSprite();
        if (auto* view = Registry().uiCommittee.Get()) view->BuildTransfomistion(committee.buildid);
        for (const auto& row : t->Building) {
            const bool last = row.nextBuildID == 0 || !t->GetBuildingByid(row.nextBuildID);
            if (!last) continue;
            if (row.type == TolvaneConfig::BuildingType::Product) {
                if (Registry().GetPbModelByTypeIdQuiet(row.typeID)) continue;
                UIProductBuilding* view = BackGroundController::Instance().NewBuildpb(row.id, 24);
                ASSERT_NE(view, nullptr) << row.buildName;
                view->SetRevealed(true);
                Map()->SetPbBuildingBtnActive(row.id, false);  // as the founding's end does
            } else if (row.type == TolvaneConfig::BuildingType::ECom ||
                       row.type == TolvaneConfig::BuildingType::Merchants) {
                if (UIBaseBuilding* made = BackGroundController::Instance().NewFunctionBuilding(row))
                    made->SetRevealed(true);
            }
        }
        Framework::EventCenter::Broadcast(Framework::EventMsgType::GoldChange);
        StepFrames(3);
        // The last stage has no upgrade; the button stands where it shows at the stages before.
        for (const auto& [typeId, model] : Registry().DicPbModels())
            if (UIProductBuilding* v = Registry().FindUiPbView(typeId)) v->upgradeBtn->node()->SetActive(true);
        auto* bar = Framework::UIManager::Instance().FindLoaded<UITopInfoView>();
        ASSERT_NE(bar, nullptr);
        bar->plotsInfoObj->SetActive(true);
        bar->tipsState = false;
        bar->ChangeText(kTwoLineGoal);
        StepSeconds(2);  // the rise's effects have ended
        ASSERT_TRUE(bar->taskTipstext->wrap);
    }

    // What the map and the fixed windows over it show now.
    static std::vector<Group> Groups() {
        std::vector<Group> out;
        UIBackGround* map = Map();
        for (const auto& [typeId, model] : Registry().DicPbModels()) {
            UIProductBuilding* v = Registry().FindUiPbView(typeId);
            if (!v) continue;
            Group g{v->buildingName ? v->buildingName->text : std::to_string(typeId), {}, nullptr, true};
            for (const engine::Node* n : std::initializer_list<const engine::Node*>{
                     v->buildingName ? v->buildingName->node() : nullptr,
                  v->tipsExtensionCount ? v->tipsExtensionCount->node() : nullptr,
                  v->progressBar ? v->progressBar->node()->parent() : nullptr,
                  v->progressUpdate ? v->progressUpdate->node() : nullptr,
                  v->goldDisTxt ? v->goldDisTxt->node() : nullptr, v->upgradeBtn ? v->upgradeBtn->node() : nullptr,
                  v->setSupervisorBtn ? v->setSupervisorBtn->node() : nullptr,
                  v->supervisorImageBtn ? v->supervisorImageBtn->node() : nullptr,
                  v->recycleGoldImage ? v->recycleGoldImage->node() : nullptr,
                  v->recycleGoldButton ? v->recycleGoldButton->node() : nullptr})
                test_support::AddElement(n, *map->node(), g.parts);
            g.picture = v->recycleGoldButton ? v->recycleGoldButton->node() : nullptr;
            out.push_back(std::move(g));
        }
        for (UIBaseBuilding* v : std::initializer_list<UIBaseBuilding*>{
                 Registry().uiCommittee.Get(), Registry().uieComBuilding.Get(), Registry().uiMerchantBuilding.Get()}) {
            if (!v) continue;
            Group g{v->buildingName ? v->buildingName->text : v->node()->name(), {}, nullptr, false};
            test_support::CollectElements(*v->node(), *map->node(), g.parts);
            out.push_back(std::move(g));
        }
        // The signs of what is not founded yet.
        if (map->slots)
            for (int i = 0; i < map->slots->ChildCount(); ++i) {
                Group g{"slot" + std::to_string(i) + " sign", {}, nullptr, false};
                for (int j = 0; j < map->slots->Child(i)->ChildCount(); ++j)
                    if (auto* sign = map->slots->Child(i)->Child(j); sign->name() == "buildBtn")
                        test_support::CollectElements(*sign, *map->node(), g.parts);
                out.push_back(std::move(g));
            }
        auto& windows = Framework::UIManager::Instance();
        if (auto* bar = windows.FindLoaded<UITopInfoView>()) {
            Group g{"top bar", {}, nullptr, false};
            test_support::CollectElements(*bar->node(), *bar->node(), g.parts);
            test_support::AddElement(bar->node()->Find("TopBar"), *bar->node(), g.parts);
            test_support::AddElement(bar->TipFrame(), *bar->node(), g.parts);
            out.push_back(std::move(g));
        }
        if (auto* arrows = BackGroundController::Instance().uiArrow.Get()) {
            Group g{"arrows", {}, nullptr, false};
            test_support::CollectElements(*arrows->node(), *arrows->node(), g.parts);
            out.push_back(std::move(g));
        }
        if (auto* menu = windows.FindLoaded<UIMenu>(); menu && menu->node()->ActiveInHierarchy()) {
            Group g{"menu", {}, nullptr, false};
            test_support::CollectElements(*menu->node(), *menu->node(), g.parts);
            out.push_back(std::move(g));
        }
        return out;
    }

    // What of it is on the screen now (the map holds both screens side by side).
    static std::vector<Group> OnScreen(std::vector<Group> groups) {
        for (Group& g : groups)
            std::erase_if(g.parts, [](const Element& e) { return e.box.x1 <= 0 || e.box.x0 >= 720; });
        return groups;
    }

    // Everything that covers something it should not, and every text too big for its box.
    static std::vector<std::string> Faults(const std::vector<Group>& groups, const std::string& screen) {
        std::vector<std::string> faults;
        auto name = [&](const Group& g, const Element& e) { return screen + " " + g.name + ":" + e.path; };
        for (std::size_t i = 0; i < groups.size(); ++i) {
            const Group& a = groups[i];
            for (const Element& e : a.parts)
                if (std::string f = test_support::TextFault(e, screen + " " + a.name + ":"); !f.empty())
                    faults.push_back(f);
            if (a.checkOwnParts)
                for (std::size_t p = 0; p < a.parts.size(); ++p)
                    for (std::size_t q = p + 1; q < a.parts.size(); ++q) {
                        const Element &x = a.parts[p], &y = a.parts[q];
                        if (x.node == a.picture || y.node == a.picture) continue;
                        if (x.node->IsChildOf(y.node) || y.node->IsChildOf(x.node)) continue;
                        if (Covers(x.box, y.box)) faults.push_back(name(a, x) + " covers " + y.path);
                    }
            for (std::size_t j = i + 1; j < groups.size(); ++j)
                for (const Element& x : a.parts)
                    for (const Element& y : groups[j].parts)
                        if (Covers(x.box, y.box)) faults.push_back(name(a, x) + " covers " + name(groups[j], y));
        }
        return faults;
    }

    // The hidden-task marker at every place of every task (and the count shown above it after a
    // find): on this screen it covers nothing the map or the windows over it show.
    static std::vector<std::string> MarkerFaults(const std::vector<Group>& groups, const std::string& screen) {
        std::vector<std::string> faults;
        engine::Node* marker = Map()->hideTaskItem;
        const bool wasShown = marker->ActiveSelf();
        const engine::Vec2 wasAt = marker->rect().anchoredPosition;
        marker->SetActive(true);
        engine::Node* count = marker->Find("txtProgress");
        const bool countShown = count && count->ActiveSelf();
        if (count) count->SetActive(true);
        for (const auto& task : TolvaneConfig::ConfigHelper::tableConfig()->HideTask)
            for (const auto& at : task.taskPos) {
                marker->rect().anchoredPosition = {at.x, at.y};
                std::vector<Element> parts;
                test_support::AddElement(marker->Find("btnClicked"), *Map()->node(), parts);
                test_support::AddElement(count, *Map()->node(), parts);
                const std::string where = screen + " " + task.taskInfo + " at " + std::to_string(int(at.x)) + "," +
                                          std::to_string(int(at.y)) + ":";
                for (const Element& m : parts) {
                    if (m.box.x1 <= 0 || m.box.x0 >= 720) continue;
                    for (const Group& g : groups)
                        for (const Element& e : g.parts)
                            if (Covers(m.box, e.box)) faults.push_back(where + m.path + " covers " + g.name + ":" + e.path);
                }
            }
        if (count) count->SetActive(countShown);
        marker->rect().anchoredPosition = wasAt;
        marker->SetActive(wasShown);
        return faults;
    }

    // The map's own parts cut by the screen's edges.
    static std::vector<std::string> CutFaults(const std::vector<Group>& groups, const std::string& screen) {
        std::vector<std::string> faults;
        for (const Group& g : groups)
            for (const Element& e : g.parts) {
                if (!e.node->IsChildOf(Map()->node())) continue;
                const bool onScreen = e.box.x1 > 0 && e.box.x0 < 720;
                if (onScreen && (e.box.x0 < 0 || e.box.x1 > 720))
                    faults.push_back(screen + " " + g.name + ":" + e.path + " runs off the screen");
            }
        return faults;
    }

    static std::string Lines(const std::vector<std::string>& faults) {
        std::string out;
        for (const auto& f : faults) out += f + "\n";
        return out;
    }
};

TEST_F(MapLayoutTest, ALateVillagesBuildingsCoverNothingOnEitherScreen) {
    ASSERT_NO_FATAL_FAILURE(StartTheGame());
    test_support::HeadlessScreen screen(DataDir());  // the real font measures the texts
    ASSERT_TRUE(screen.Ready());
    ASSERT_NO_FATAL_FAILURE(MakeALateVillage());
    for (const auto& [typeId, model] : Registry().DicPbModels()) {
        const UIProductBuilding* v = Registry().FindUiPbView(typeId);
        ASSERT_NE(v, nullptr);
        EXPECT_TRUE(v->upgradeBtn->node()->ActiveInHierarchy()) << v->buildingName->text;
        EXPECT_TRUE(v->setSupervisorBtn->node()->ActiveInHierarchy()) << v->buildingName->text;
        EXPECT_TRUE(v->recycleGoldImage->node()->ActiveInHierarchy()) << v->buildingName->text;
    }
    std::vector<std::string> faults = Faults(OnScreen(Groups()), "left");
    auto more = CutFaults(Groups(), "left");
    faults.insert(faults.end(), more.begin(), more.end());
    more = MarkerFaults(OnScreen(Groups()), "left");
    faults.insert(faults.end(), more.begin(), more.end());
    screen.Shoot("late_village_left");
    ASSERT_TRUE(BackGroundController::Instance().uiArrow->rightBtn);
    BackGroundController::Instance().uiArrow->backGroundMove->MoveScreen(true);
    StepSeconds(1.5);
    auto right = Faults(OnScreen(Groups()), "right");
    faults.insert(faults.end(), right.begin(), right.end());
    more = CutFaults(Groups(), "right");
    faults.insert(faults.end(), more.begin(), more.end());
    more = MarkerFaults(OnScreen(Groups()), "right");
    faults.insert(faults.end(), more.begin(), more.end());
    EXPECT_TRUE(faults.empty()) << faults.size() << " layout faults:\n" << Lines(faults);
    screen.Shoot("late_village_right");
}

}  // namespace
}  // namespace Game
