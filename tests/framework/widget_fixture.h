#pragma once
// A test of the shared dialogs, widgets and fly effects: the game's own content (its tables,
// templates and atlases), the window manager on the real UI root, the wallet's grants and the
// sounds recorded, and a stand-in top bar whose counters the fly effects aim at.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/records_shared.h"
#include "engine/core/node.h"
#include "framework/ui/ui_manager.h"
#include "tests/support/headless_fixture.h"

namespace widget_test {

class WidgetFixture : public test_support::HeadlessTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Opens the window manager (and the UI root) on the game's content.
    void InitManager();
    // A top bar of three counter icons, each with its fly target as first child, and a lucky-draw
    // button; the fly effect manager made on it.
    void MakeTopBar();
    Framework::UIManager& ui() { return Framework::UIManager::Instance(); }
    // The window is loaded and on screen.
    bool IsOpen(const std::string& name) {
        auto* w = ui().FindLoaded(name);
        return w && w->node()->ActiveInHierarchy();
    }

    std::vector<std::string> sounds;
    std::vector<std::vector<TolvaneConfig::RewardItem>> grants;
    engine::Node* goldIcon = nullptr;
    engine::Node* diamondIcon = nullptr;
    engine::Node* gdpIcon = nullptr;
    engine::Node* luckDrawBtn = nullptr;

private:
    std::string savedRoot_;
};

}  // namespace widget_test
