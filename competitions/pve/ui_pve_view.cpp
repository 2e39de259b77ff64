/*
 * Runs the PVE map window: it builds the current chapter's points from pooled objects, scrolls to
 * the current one, and leads a challenge through the opening talk into the duel and back to the
 * result. Refresh rebuilds everything from the controller's model. _curIndex, the current point's
 * zero-based place in pointList, is shared by the scroll, the marker's bounce and SuccessPlot, so
 * it must be right before any of them runs. The map picture is held in cacheMapAsset and released
 * some time after the window is disabled.
 */
#include "competitions/pve/ui_pve_view.h"

#include "competitions/duel/ui_pk_contorller.h"
#include "competitions/duel/ui_pk_view.h"
#include "competitions/pve/ui_pve_controller.h"
#include "framework/asset_helpers.h"
#include "framework/media/delay_unload_sprite.h"
#include "framework/my_log.h"
#include "framework/ui/ui_hooks.h"
#include "framework/ui/ui_manager.h"
#include "framework/ui/ui_utils.h"
#include "framework/ui/view_steps.h"
#include "player/ads/sdk_tool.h"
#include "player/ui_services.h"
#include "talk/ui_talk_controller.h"
#include "talk/ui_talk_view.h"

namespace Game {
void UIPVEView::BindMembers(Framework::UIBinder& b) {
    b.Bind(point, "point");
    b.Bind(pointParent, "pointParent");
    PVEInfoPanel.Bind(b);
    b.Bind(ProgramBtn, "ProgramBtn");
    // The labels may sit under the title bar without their own names.
    title1 = nullptr;
    title2 = nullptr;
    if (auto* n = Framework::UIBinder::FindNode(node(), "title1")) title1 = n->GetComponent<engine::Text>();
    if (auto* n = Framework::UIBinder::FindNode(node(), "title2")) title2 = n->GetComponent<engine::Text>();
    if (!title1) b.Bind(title1, "Title/Image1");
    if (!title2) b.Bind(title2, "Title/Image2");
    typePanel.Bind(b);
    b.Bind(mapImage, "mapImage");
}

void UIPVEView::SetViewToControl() { UIPVEController::Instance().view = engine::Handle<UIPVEView>(this); }

void UIPVEView::Awake() {
    UIBase::Awake();
    pool.clear();
    pointList.clear();
    if (point) point->SetActive(false);
    Framework::UIUtils::ButtonAddListener(ProgramBtn, [this] { typePanel.Show(); });
    PVEInfoPanel.Listen(this);
}

void UIPVEView::Refresh() {
    isRefresh = true;
    // Comes before DragScrollView because building the points is what sets _curIndex.
    ChangeMap();
    onEnterdAction = [] { UIServices::SetStateMachine(); };
    Framework::Show(typePanel.root, false);
    RefreshTitle();
    if (UIPVEController::Instance().model) DragScrollView(UIPVEController::Instance().model->GetCurConfig());
    // Shown again before the delayed release: the picture stays.
    if (unloadTimer) unloadTimer->Pause();
}

void UIPVEView::OnHide() {
    if (scrollTween) scrollTween->Kill();
    scrollTween.reset();
    UIBase::OnHide();
}

void UIPVEView::OnDisable() {
    // isRefresh is set by Refresh and cleared by UnloadSprite, so a window with no refresh since
    // its last release starts no timer. The image lets go of the picture at once, while
    // cacheMapAsset keeps it until the delay has passed.
    if (!isRefresh) return;
    if (mapImage) mapImage->sprite = engine::Sprite{};
    unloadTimer = Framework::DelayUnloadSprite::UnloadSprite(unloadTimer, [this] { UnloadSprite(); });
}

void UIPVEView::UnloadSprite() {
    isRefresh = false;
    if (!cacheMapAsset) return;
    cacheMapAsset.reset();
    UIServices::UnloadUnusedAssets();
}

void UIPVEView::ChangeMap() {
    configs.clear();
    if (UIPVEController::Instance().model) configs = UIPVEController::Instance().model->GetConfigs();
    if (!configs.empty() && mapImage) {
        // The rows of a chapter share one map, so the first row's path is used. If the picture
        // cannot be loaded the points are still built.
        const std::string& path = configs.front()->mapPath;
        if (auto picture = Framework::PictureSprite(path)) {
            picture->size = mapImage->node()->rect().sizeDelta;
            cacheMapAsset = *picture;
            mapImage->sprite = *picture;
        } else {
            Framework::MyLog::LogError("PVE 地图图片不存在 path:" + path);
        }
    }
    RefreshTitle();
    CreatPoint();
}

void UIPVEView::RefreshTitle() {
    const auto* chapter =
        UIPVEController::Instance().model ? UIPVEController::Instance().model->GetCurPVETypeConfig() : nullptr;
    const std::string name = chapter ? chapter->Name : std::string();
    if (title1) title1->text = name;
    if (title2) title2->text = name;
}

// All children go back to the pool switched off and are then taken out one per row. Going from a
// chapter of eight points to one of five leaves three hidden; going the other way makes GetPool
// clone three more.
void UIPVEView::CreatPoint() {
    pointList.clear();
    Framework::Show(PVEInfoPanel.root, false);
    pool.clear();
    if (pointParent)
        for (int i = 0; i < pointParent->ChildCount(); ++i) {
            engine::Node* child = pointParent->Child(i);
            child->SetActive(false);
            SetPool(child);
        }
    const int cur = UIPVEController::Instance().GetCurPointID();
    for (std::size_t a = 0; a < configs.size(); ++a) {
        engine::Node* obj = GetPool();
        auto* p = obj ? obj->GetComponent<UIPVEPoint>() : nullptr;
        if (!p) continue;
        p->index = static_cast<int>(a) + 1;
        p->map = this;
        // Set before SetData, since the current point's SetData scrolls the map and DragScrollView
        // reads _curIndex.
        if (configs[a]->ID == cur) _curIndex = static_cast<int>(a);
        p->SetData(configs[a]);
        pointList.emplace_back(p);
    }
}

void UIPVEView::SetPool(engine::Node* obj) {
    // An object pooled twice would be handed to two rows, and the second would overwrite the
    // first.
    for (const auto& h : pool)
        if (h.Get() == obj) return;
    pool.emplace_back(obj);
}

engine::Node* UIPVEView::GetPool() {
    engine::Node* obj = nullptr;
    while (!pool.empty() && !obj) {
        obj = pool.front().Get();
        pool.erase(pool.begin());
    }
    if (!obj) {
        if (!point || !pointParent) return nullptr;
        obj = engine::Node::Instantiate(*point, pointParent);
    }
    obj->SetActive(true);
    return obj;
}

void UIPVEView::DragScrollView(const TolvaneConfig::PVEDefine* row) {
    if (!pointParent || !row) return;
    if (scrollTween) scrollTween->Kill();
    scrollTween.reset();
    if (_curIndex == 0) {
        pointParent->rect().anchoredPosition = {0, 0};
        return;
    }
    // For a point at y -200 on a parent 2000 high the target is -(-200 + 1000 - 300) = -500. The
    // chapter's first point skips this and puts the parent at the origin.
    const float target = -(row->Position.y + pointParent->rect().sizeDelta.y * 0.5f - 300);
    engine::Handle<engine::Node> parent(pointParent);
    scrollTween =
        engine::Tweens::Float([parent] { return parent.Get() ? parent.Get()->rect().anchoredPosition.y : 0.0f; },
                              [parent](float v) {
                                  if (auto* n = parent.Get()) n->rect().anchoredPosition = {1, v};
                              },
                              target, 0.3f);
    scrollTween->OnComplete([this] { MoveEnd(); });
}

void UIPVEView::MoveEnd() {
    if (_curIndex >= 0 && _curIndex < static_cast<int>(pointList.size()))
        if (UIPVEPoint* p = pointList[_curIndex].Get()) p->AvaterAniPlay();
}

void UIPVEView::ShowPVEInfo(const TolvaneConfig::PVEDefine* row, const std::string& titleName) {
    Framework::Show(PVEInfoPanel.root, true);
    PVEInfoPanel.SetData(row, titleName);
}

void UIPVEView::ShowPKView() {
    auto& control = UIPVEController::Instance();
    if (!control.model) return;
    const TolvaneConfig::PVEDefine* row = control.model->GetCurConfig();
    if (!row) return;
    define = row;
    pkData = {};
    // The bonus is applied here, before the duel: a GDP of 1000 with 0.2 enters as 1200, against
    // the row's target as limitGDP.
    pkData.selfGDP = Wallet::Gdp() * (1.0f + control.model->GDPAddition);
    pkData.aniNum = 0;
    pkData.gender = row->Gender;
    pkData.limitGDP = TokenNum(row->Target);
    pkData.spinePath = row->spinePath;
    auto& talk = UITalkController::Instance();
    if (!talk.model) talk.Init();
    talk.model->AddTalkData(UITalkModel::TalkData{row->topic_front, row->names_front, row->names_front_ID});
    auto& pk = UIPKContorller::Instance();
    if (!pk.model) pk.Init();
    pk.model->pkData = pkData;
    // skip is false just for the first row of the guided chapter.
    bool skip = true;
    if (row->TypeID == kGuidedChapter) {
        const auto& chapter = control.model->CurConfigs();
        skip = chapter.empty() || chapter.front() != row;
    }
    // The duel opens from the talk's end callback, so that callback, the duel's data and
    // endCallBack must all be in place before the talk is shown at the end.
    talk.SetTalkEndCallBack([skip] { Framework::UIManager::Instance().ShowUIForms<UIPKView>(PKMode::PVE, skip); });
    pk.endCallBack = [](bool win) {
        // The view is looked up again when the duel ends; if it is gone by then, the result is
        // dropped.
        if (UIPVEView* v = UIPVEController::Instance().view.Get()) v->ShowResult(win);
    };
    Framework::UIManager::Instance().ShowUIForms<UITalkView>();
}

void UIPVEView::ShowResult(bool win) {
    if (win) {
        Framework::UIHooks::PlayShortSound("telecast_finish_success");
        UIPVEController::Instance().GetSuccessRewards();
    } else {
        Framework::UIHooks::PlayShortSound("telecast_finish_defeat");
        UIPVEController::Instance().GetFailureRewards();
    }
    SDKTool::OnFunctionClicked(68);
}

// Redraws the map after a win and expects the model to have moved on already, as UpdateData and
// ChangeMap read the new point from it. In a chapter of five, winning index 1 marks it passed and
// makes index 2 current; winning index 4 rebuilds the map.
void UIPVEView::SuccessPlot() {
    if (_curIndex < 0 || _curIndex >= static_cast<int>(pointList.size())) return;
    if (UIPVEPoint* p = pointList[_curIndex].Get()) p->PointDone();
    if (_curIndex == static_cast<int>(pointList.size()) - 1) {
        // The chapter is won: the chapter panel over the next chapter's map.
        _curIndex = 0;
        ChangeMap();
        typePanel.Show();
        return;
    }
    // Advanced before UpdateData, which scrolls by _curIndex.
    ++_curIndex;
    if (UIPVEPoint* p = pointList[_curIndex].Get()) p->UpdateData();
}

}  // namespace Game
