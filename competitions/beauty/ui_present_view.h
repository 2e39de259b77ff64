#pragma once
// The presents window of a match: one cell per popularity item kind with its picture, count and
// popularity value; choosing a cell gives one.
#include <string_view>
#include <vector>

#include "config/records_shared.h"
#include "engine/core/node.h"
#include "engine/ui/graphic.h"
#include "framework/ui/my_button.h"
#include "framework/ui/my_toggle.h"
#include "framework/ui/ui_base.h"

namespace Game {

struct UIPresentItem {
    engine::Node* root = nullptr;
    Framework::MyToggle* selfToggle = nullptr;
    engine::Image* image = nullptr;
    engine::Text* number = nullptr;
    engine::Text* popValue = nullptr;
    bool hasData = false;
    TolvaneConfig::RewardItem Data{};

    void SetItemDisplay(const TolvaneConfig::RewardItem& item, bool needImage);
    void OnPresentSelected(bool isOn);
    void SendGift(int presentID);
};

class UIPresentView : public Framework::UIBase {
public:
    static constexpr std::string_view kUIName = "UIPresentView";
    static constexpr int kCells = 6;
    std::string_view UIName() const override { return kUIName; }

    Framework::MyButton* backBtn = nullptr;
    std::vector<UIPresentItem> presentItems;

    void Awake() override;
    void OnDestroy() override;
    void Refresh() override;
    void SetViewToControl() override;
    void Close();

protected:
    void BindMembers(Framework::UIBinder& b) override;
};

}  // namespace Game
