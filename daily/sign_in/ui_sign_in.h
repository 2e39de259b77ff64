#pragma once
// The sign-in window: the week's title picture and text, seven day cells (day 1 first), the close
// button and the piece ad of supervisor 102 with its pieces.
#include <array>
#include <string_view>
#include <vector>

#include "config/records_shared.h"
#include "engine/ui/graphic.h"
#include "framework/event_center.h"
#include "framework/ui/my_button.h"
#include "framework/ui/ui_base.h"
#include "player/ads/ads_type.h"

namespace Game {

// One day cell of the sheet: the reward's icon, texts and amount, the signed mark and the
// highlight of the day to claim.
struct UISignInItem {
    engine::Node* root = nullptr;
    engine::Image* icon = nullptr;
    engine::Text* desc = nullptr;
    engine::Text* itemNameText = nullptr;
    engine::Text* rewardText = nullptr;
    Framework::MyButton* clickBtn = nullptr;
    engine::Node* flag = nullptr;
    engine::Node* lightImg = nullptr;
    std::vector<TolvaneConfig::RewardItem> rewards;
    int itemID = 0;

    void SignInItemInit(int itemID, const std::string& text, const std::string& name,
                        const std::vector<TolvaneConfig::RewardItem>& rewards);
    void SetClickable(bool on);
    void SetSigned(bool on);
    void LightSetAcitive(bool on);
};

class UISignInView : public Framework::UIBase {
public:
    static constexpr std::string_view kUIName = "UISignInView";
    static constexpr int kDays = 7;
    std::string_view UIName() const override { return kUIName; }

    engine::Node* weekOne = nullptr;
    engine::Node* weekTwo = nullptr;
    Framework::MyButton* closeBtn = nullptr;
    std::array<UISignInItem, kDays> signItems;
    Framework::MyButton* LeftBtn = nullptr;  // supervisor 102's piece ad
    engine::Text* LeftText = nullptr;
    engine::Image* wordImage = nullptr;  // the title picture
    static constexpr int kLeftSpvsr = 102;

    void Awake() override;
    void OnDestroy() override;
    void Refresh() override;
    void SetViewToControl() override;
    void OnClosed() override;
    void OnLeftBtnClick();
    void OnFlashAdPlayFailed(AdsType adsType);

    // Titles, cells and the selection from the controller's model.
    void ShowSheet();
    // Every cell off while a claim waits for the server.
    void LockCells();
    void SelectCurrentDay(bool due, int progress);
    void NextDayAction();
    void ShowLeftPieces();

protected:
    void BindMembers(Framework::UIBinder& b) override;

private:
    Framework::ListenerScope listeners_;
};

}  // namespace Game
