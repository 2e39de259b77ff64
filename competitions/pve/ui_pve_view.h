#pragma once
// The PVE map window: one chapter at a time, its map picture and title, one point per row of the
// chapter (passed, current or locked), the info panel that opens before a duel and the chapter
// panel. Point objects are pooled: a rebuild reuses them and copies the template only when the
// pool is empty. The map picture is released 5 s after the window is hidden unless it is shown
// again first.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "competitions/duel/ui_pk_model.h"
#include "competitions/pve/ui_pve_parts.h"
#include "engine/anim/tween.h"
#include "framework/timer.h"
#include "framework/ui/ui_base.h"

namespace Game {

class UIPVEView : public Framework::UIBase {
public:
    static constexpr std::string_view kUIName = "UIPVEView";
    static constexpr int kGuidedChapter = 110000;  // its first duel shows no skip button
    std::string_view UIName() const override { return kUIName; }

    // Set in the window template.
    engine::Node* point = nullptr;
    engine::Node* pointParent = nullptr;
    UIPVEPanelInfo PVEInfoPanel;
    Framework::MyButton* ProgramBtn = nullptr;
    engine::Text* title1 = nullptr;
    engine::Text* title2 = nullptr;
    UIPVETypePanelView typePanel;
    engine::Image* mapImage = nullptr;

    std::vector<engine::Handle<engine::Node>> pool;
    std::vector<const TolvaneConfig::PVEDefine*> configs;
    std::vector<engine::Handle<UIPVEPoint>> pointList;
    int _curIndex = 0;
    const TolvaneConfig::PVEDefine* define = nullptr;
    UIPKModel::PKData pkData;
    std::optional<engine::Sprite> cacheMapAsset;
    bool isRefresh = false;
    engine::TweenPtr scrollTween;
    std::shared_ptr<Framework::Timer> unloadTimer;

    void Awake() override;
    void OnDisable() override;
    void Refresh() override;
    void SetViewToControl() override;
    void OnHide() override;

    void ChangeMap();
    void RefreshTitle();
    void CreatPoint();
    void SetPool(engine::Node* obj);
    engine::Node* GetPool();
    void DragScrollView(const TolvaneConfig::PVEDefine* row);
    void MoveEnd();
    void ShowPVEInfo(const TolvaneConfig::PVEDefine* row, const std::string& titleName);
    void UnloadSprite();

    // The fight, as the PVE map's rules run it.
    void ShowPKView();
    void ShowResult(bool win);
    void SuccessPlot();

protected:
    void BindMembers(Framework::UIBinder& b) override;
};

}  // namespace Game
