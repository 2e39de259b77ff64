#pragma once
// The charm panel, shown as a page inside the task-and-charm window: one cell per charm 1 to 8,
// the combined charm's bar with its compose button and composed mark, the compose animation and
// the pointing hand that stays until the player first taps a charm's icon ("RuneHand").
#include <optional>
#include <string_view>
#include <vector>

#include "config/records_supervisors.h"
#include "engine/core/component.h"
#include "engine/core/task.h"
#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"
#include "framework/ui/my_button.h"
#include "framework/ui/ui_base.h"

namespace Game {

class RuneCell;
class UIRuneController;

// The compose animation: 3.5 seconds after it shows, the combined charm's pop-up comes.
class UIComposePanel : public engine::Component {
public:
    static constexpr const char* kTypeName = "UIComposePanel";
    static constexpr float kDelay = 3.5f;

    engine::Node* ComposeBtn = nullptr;
    std::vector<TolvaneConfig::RewardItem> rewardItems;

    void Awake() override;
    void OnEnable() override;
    void CallBack();
    static void Register();

private:
    engine::TaskRef wait_;
};

class UIRuneView : public Framework::UIBase {
public:
    static constexpr std::string_view kUIName = "UIRuneView";
    static constexpr const char* kHandKey = "RuneHand";
    std::string_view UIName() const override { return kUIName; }

    engine::Node* HandObj = nullptr;
    RuneCell* cell = nullptr;
    engine::Node* parent = nullptr;
    Framework::MyButton* CellBtn = nullptr;
    engine::Image* progress = nullptr;
    engine::Text* progressText = nullptr;
    engine::Node* isGetObj = nullptr;
    UIComposePanel* ComposePanel = nullptr;
    std::optional<engine::Sprite> _assetRequest;  // the full-size picture on show
    UIRuneController* controller = nullptr;
    const TolvaneConfig::RuneDefine* define = nullptr;

    void Awake() override;
    void OnEnable() override;
    void Refresh() override;
    void SetViewToControl() override;

    void UpdateData();
    void SetData(int count, bool isGet);
    void SetCompleteState(bool isGet);
    void ShowHDRune(const engine::Sprite& sprite);
    void CloseHDRune();
    void OnCellBtnClick();
    void OnCombineRewardClosed();

protected:
    void BindMembers(Framework::UIBinder& b) override;

private:
    void MakeCells();
    bool made_ = false;
};

}  // namespace Game
