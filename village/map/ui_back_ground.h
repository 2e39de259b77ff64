#pragma once
// The village map: the backdrop of the game on which every building stands. It shows the
// committee's scene (colour bands and building positions follow its rank), one slot per build
// slot row (a building view, or a build sign while unbuilt), the statue with its daily reward,
// the founding smoke and the effects over a slot, and the hint hand at the next affordable build.
#include <map>
#include <memory>
#include <vector>

#include "engine/assets/asset_manager.h"
#include "engine/core/node.h"
#include "engine/ui/graphic.h"
#include "framework/event_center.h"
#include "framework/timer.h"
#include "framework/ui/my_button.h"
#include "framework/ui/ui_base.h"

namespace Game {

class BuildButton;
class UIBaseBuilding;
class UIProductBuilding;

class UIBackGround : public Framework::UIBase {
public:
    static constexpr std::string_view kUIName = "UIBackGround";
    std::string_view UIName() const override { return kUIName; }
    static constexpr float kSmokeTime = 1.0f;
    // The sign's click animation: the founding waits for it to end.
    static constexpr float kSignClickTime = 0.5f;

    engine::Image* bgImage = nullptr;
    engine::Image* topImage = nullptr;
    engine::Image* downImage = nullptr;
    engine::Node* spineParent = nullptr;
    engine::Node* committeeNode = nullptr;
    engine::Node* slots = nullptr;
    std::vector<BuildButton*> buildBtnList;
    engine::Node* smook = nullptr;
    engine::Node* hideTaskItem = nullptr;
    engine::Image* statueGo = nullptr;
    Framework::MyButton* statueBtn = nullptr;
    engine::Text* txtState = nullptr;
    engine::Node* buildingUpgradeEffectObj = nullptr;
    engine::Node* buildingSpverEffectObj = nullptr;
    engine::Node* handObj = nullptr;
    engine::Node* typhonParentTrans = nullptr;

    std::map<int, BuildButton*> dicBuildBtn;  // by building type id
    bool MakingBuild = false;
    bool showHand = false;

    void Awake() override;
    void OnDestroy() override;
    void Refresh() override {}
    void SetViewToControl() override;

    void SetPbBuildingBtnActive(int buildid, bool isActive);
    BuildButton* GetBuildBtnByTypeId(int buildingTypeId) const;
    engine::Node* GetBuildParentNodeById(int buildingId) const;
    engine::Vec2 GetSlotAnchoredPosition(int buildingId) const;
    void ChangedBgSprite();
    // The two loudspeakers of the committee's rank, and one of their announcements.
    void ChangedTyphonPrefab();
    void PlayTyphonDes();
    const std::vector<engine::Handle<engine::Node>>& TyphonTransLst() const { return typhonTransLst; }
    void UpdateStatueImage();
    void SetStatueBtnActive(bool active);
    void GetStatueDiamondSuccess();
    void GetStatueDiamondFail();
    void PlayNewBuilding(UIBaseBuilding* cache, engine::Vec2 pos);
    void PlayBuildingUpgrade(engine::Vec2 pos);
    void PlayBuildingSpver(engine::Vec2 pos);
    void OnNewBuildBtnClicked(BuildButton* sign, int buildId);
    // A founding that did not happen at the end of its wait.
    void OnFoundingDropped();
    void ShowHand();
    bool HandShown() const { return handObj && handObj->ActiveSelf(); }
    bool IsVillageComplete() const;

protected:
    void BindMembers(Framework::UIBinder& b) override;

private:
    void OnGoldChange() { ShowHand(); }
    void OnTutorialStatus(bool running);
    void OnNextDay();
    engine::Task Smoke(engine::Handle<UIBaseBuilding> cache, engine::Vec2 pos);
    std::vector<engine::Handle<engine::Node>> typhonTransLst;
    std::shared_ptr<Framework::Timer> timer, typhonLoop_;
    // The current rank's scene layer template, held while it shows.
    engine::AssetRequestPtr bgSpineCache_;
    Framework::ListenerScope listeners_;
    bool listeningHand_ = false;
    std::shared_ptr<Framework::Timer> txtStateTimer_, buildUpgradeTimer_;
};

}  // namespace Game
