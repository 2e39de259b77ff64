#pragma once
// The e-commerce panel as the business hub shows it: a hub window of the test's own stands in the
// page layer, registered where the hub registers, and the panel is shown in it as a page.
#include "commerce/ecom/ui_ecom.h"
#include "framework/ui/ui_base.h"
#include "tests/commerce/ecom_fixture.h"

namespace Game::testing {

class TestHub : public Framework::UIBase {
public:
    std::string_view UIName() const override { return "TestHub"; }
    void Refresh() override {}
    void SetViewToControl() override {}
};

class EComPanelTest : public EComTest {
protected:
    // Shows the panel as the hub's e-commerce tab does (data true: the market description too).
    UIECom* ShowPanel(bool isShow = false);
    engine::Node* hub_ = nullptr;
};

}  // namespace Game::testing
