#pragma once
// The contest's result: the player's final popularity, a closing line, the rank, the beauty's
// result picture and the rewards of that rank. Its one collect button grants them once (it locks
// on the first tap), ends the contest's leaving state and asks the server for the attempts left.
#include <string>
#include <string_view>
#include <vector>

#include "config/records_shared.h"
#include "engine/core/node.h"
#include "engine/ui/graphic.h"
#include "framework/ui/my_button.h"
#include "framework/ui/ui_base.h"

namespace Game {

class UIBeautyResultView : public Framework::UIBase {
public:
    static constexpr std::string_view kUIName = "UIBeautyResultView";
    std::string_view UIName() const override { return kUIName; }

    engine::Text* finalPopValue = nullptr;
    engine::Text* lines = nullptr;
    engine::Image* image = nullptr;
    engine::Text* rankTxt = nullptr;
    engine::Node* doubleRootGo = nullptr;
    Framework::MyButton* getRewardBtn = nullptr;
    engine::Node* signInPool = nullptr;  // the parent of the reward cells
    engine::Node* itemObj = nullptr;     // the reward cell template

    void Awake() override;
    void OnDestroy() override;
    void Refresh() override;
    void SetViewToControl() override;

    void ShowResult(int popularity, const std::string& line, int rank, int beautyID);
    void InstantiateItems(const std::vector<TolvaneConfig::RewardItem>& rewards);
    void DespawnItems();
    void GetRewardClicked();
    void Close();
    int CellCount() const;

protected:
    void BindMembers(Framework::UIBinder& b) override;

private:
    bool collected_ = false;
};

}  // namespace Game
