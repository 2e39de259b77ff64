#pragma once
// The wardrobe of one supervisor: behind a curtain that opens as the window shows, the large
// figure in the selected skin, a carousel of the supervisor's skins (a small figure in each,
// locked while not owned), and for the selected skin the worn mark, the wear button or the buy
// button with its price; the player's diamonds and clothing pieces in the title. Figures are
// drawn skeletons in the skin's clothes; the cards show the skin's picture.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/records_shared.h"
#include "engine/core/component.h"
#include "engine/core/task.h"
#include "engine/media/skeleton.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/loop_list.h"
#include "framework/ui/my_button.h"
#include "framework/ui/ui_base.h"
#include "supervisors/supervisor.h"

namespace Game {

// The picture that stands for a supervisor's figure in a skin.
const engine::Sprite* SkinPicture(const Supervisor& supervisor, int skinID);

// One card of the carousel.
class SkinItem : public engine::Component {
public:
    static constexpr const char* kTypeName = "SkinItem";
    std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<SkinItem>(); }

    int index = 0;
    Framework::MyButton* selfBtn = nullptr;
    engine::Node* mask = nullptr;
    engine::Image* skinSkeleton = nullptr;  // the small figure's stand-in
    engine::Node* SkinPropertyObj = nullptr;
    engine::Text* SkinPropertyTxt = nullptr;
    engine::Node* redDotImage = nullptr;
    engine::CanvasGroup* contentRootObj = nullptr;
    int skinID = 0;  // the skin the small figure shows
    std::string skinName;

    void Awake() override { Init(); }
    void Init();
    void AddListener(int itemIndex);
    void RemoveListener();
    void OnSelfBtnClicked();
    void SetSkeleton(const Supervisor& supervisor, const std::string& name, int id);

    static void Register();

private:
    bool ready_ = false;
};

class UISkinView : public Framework::UIBase {
public:
    static constexpr std::string_view kUIName = "UISkinView";
    static constexpr float kGuideDelay = 0.2f;
    static constexpr float kCaptionFadeSeconds = 0.3f;
    std::string_view UIName() const override { return kUIName; }

    Framework::MyButton* backBtn = nullptr;
    Framework::MyButton* buyBtn = nullptr;
    Framework::MyButton* changeBtn = nullptr;
    engine::Node* spineRoot = nullptr;
    engine::Image* figure = nullptr;             // the skin's picture behind the large figure, under spineRoot
    engine::Skeleton* figureSkeleton = nullptr;  // the large figure, dressed in the skin selected
    engine::Node* wearedReminder = nullptr;
    engine::Text* cost = nullptr;
    engine::Image* costImage = nullptr;
    engine::Node* loopListNode = nullptr;
    engine::LoopList* loopListView = nullptr;
    engine::Skeleton* curtainSkeleton = nullptr;
    std::shared_ptr<engine::TrackEntry> playTrack;
    engine::Text* txtDiamond = nullptr;
    engine::Text* txtPiece = nullptr;
    engine::Image* BgImage = nullptr;
    std::optional<engine::Sprite> bgAssetRequest;

    Supervisor* _supervisor = nullptr;
    std::vector<int> skinIDs;
    std::vector<TolvaneConfig::RewardItem> costItems;
    std::vector<engine::Handle<SkinItem>> _skinItems;
    int curSkinIndex = -1;
    int offsetLeft = 1;
    int offsetRight = 3;
    int shownSkinID = 0;  // the skin the large figure shows

    void Awake() override;
    void Refresh() override;
    void SetViewToControl() override;
    void OnClosed() override;
    void Update() override;

    void OpenCurtain();
    void LoadSkinsData();
    void SetCurrentDisplaySkin();
    void RefreshSkinItems();
    void TitleRefresh();
    void OnGetItemByIndex(engine::Node* cell, int index);
    void OnEndDrag();
    void OnJumpBtnClicked(int itemIndex);
    void RefreshCurrentSpine(int skinID);
    void SetBtnState();
    void ClearBtnState();
    void OnBuyBtnClicked();
    void UnlockSkin(int id);
    void OnChangeBtnClicked();
    void SetWearState(int skinID);
    void SetTargetSkinWearState(int index);
    void OnBackBtnClicked();
    // The selected skin's id; 0 before the selection.
    int SelectedSkin() const;

protected:
    void BindMembers(Framework::UIBinder& b) override;

private:
    engine::Task DelaySetSelected();
    SkinItem* CardOfSkin(int k) const;
    engine::TaskRef selecting_;
};

}  // namespace Game
