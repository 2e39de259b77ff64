#include "competitions/story/ui_talk_plot_view.h"

#include <memory>
#include <stdexcept>

#include "competitions/story/plots_controller.h"
#include "competitions/story/talk_text.h"
#include "config/config_helper.h"
#include "engine/assets/template.h"
#include "engine/core/clock.h"
#include "framework/media/atlas_mgr.h"
#include "framework/my_log.h"
#include "framework/ui/ui_components.h"
#include "framework/ui/ui_root.h"
#include "framework/ui/ui_utils.h"
#include "framework/ui/view_steps.h"

namespace Game {
namespace {

using TolvaneConfig::PlotPeopleDefine;
using TolvaneConfig::PrefabType;

PlotsController& Control() { return PlotsController::Instance(); }

void Destroy(engine::Handle<engine::Node>& h) {
    if (engine::Node* n = h.Get()) engine::Node::Destroy(n);
    h = {};
}
void Release(engine::AssetRequestPtr& request) {
    if (request) engine::AssetManager::Release(request);
    request.reset();
}

}  // namespace

void UITalkPlotView::BindMembers(Framework::UIBinder& b) {
    b.Bind(leftNode, "Content/leftNode");
    b.Bind(rightNode, "Content/rightNode");
    b.Bind(leftImage, "Content/leftNode/leftImage");
    b.Bind(rightImage, "Content/rightNode/rightImage");
    b.Bind(leftSpineNode, "Content/leftNode/leftSpineNode");
    b.Bind(rightSpineNode, "Content/rightNode/rightSpineNode");
    b.Bind(leftNameText, "Content/leftNode/leftNameText");
    b.Bind(rightNameText, "Content/rightNode/rightNameText");
    b.Bind(leftContentText, "Content/leftNode/leftContentText");
    b.Bind(rightContentText, "Content/rightNode/rightContentText");
    b.Bind(nextBtn, "nextBtn");
    b.Bind(skipBtn, "skipBtn");
}

void UITalkPlotView::Awake() {
    UIBase::Awake();
    clickInterval = 0.5f;
    _stepIsDone = true;
    if (nextBtn) Framework::UIUtils::ButtonAddListener(nextBtn, std::function<void()>([] { Control().GoNext(); }));
    if (skipBtn) Framework::UIUtils::ButtonAddListener(skipBtn, std::function<void()>([this] { ChangeIsSkip(); }));
}

void UITalkPlotView::SetViewToControl() { Control().UITalkPlotView = this; }

void UITalkPlotView::Refresh() {
    Control().IsTalking = true;
    // The story is read over the bottom menu and the top bar.
    if (auto* root = Framework::UIRoot::Instance(); root && root->menuRoot && node()->parent() != root->menuRoot)
        node()->SetParent(root->menuRoot);
    node()->SetAsLastSibling();
    Reset();
    ResetTime();
    // A window shown again over a dialogue keeps no figures of other speakers from it.
    for (auto& [path, figure] : cacheOtherObjs) Destroy(figure);
    cacheOtherObjs.clear();
}

void UITalkPlotView::Reset() {
    KillTween();
    _stepIsDone = true;
    LeftNodeVisible(true);
    RightNodeVisible(false);
    Framework::Show(skipBtn, false);
    for (engine::Text* t : {leftNameText, rightNameText, leftContentText, rightContentText})
        if (t) t->text.clear();
    Framework::Show(leftImage, false);
    Framework::Show(rightImage, false);
}

void UITalkPlotView::ResetTime() { nextClickTime = engine::Time::GameTime() + clickInterval; }

void UITalkPlotView::ShowSkipButton() { Framework::Show(skipBtn, true); }

void UITalkPlotView::LeftNodeVisible(bool visible) {
    Framework::Show(leftNode, visible);
    if (visible) Framework::Show(rightNode, false);
}

void UITalkPlotView::RightNodeVisible(bool visible) {
    Framework::Show(rightNode, visible);
    if (visible) Framework::Show(leftNode, false);
}

void UITalkPlotView::TalkLogic(int stateID, const std::string& roleName, const std::string& talkStr, int plotPeopleID) {
    auto* tables = TolvaneConfig::ConfigHelper::tableConfig();
    peopleDefine = tables ? tables->GetPlotPeopleByID(plotPeopleID) : nullptr;
    if (stateID == 1) {
        RightNodeVisible(true);
        ChangeRightImage(peopleDefine);
        SetContentText(roleName, talkStr, false);
    } else if (stateID == 0) {
        LeftNodeVisible(true);
        ChangeLeftImage(peopleDefine);
        SetContentText(roleName, talkStr, true);
    } else {
        Framework::MyLog::LogError("剧情对话人物数量超出限制! 检查PlotCfg表 stateID:" + std::to_string(stateID));
    }
}

void UITalkPlotView::ChangeLeftImage(const PlotPeopleDefine* row) { ChangeImage(true, row); }
void UITalkPlotView::ChangeRightImage(const PlotPeopleDefine* row) { ChangeImage(false, row); }

void UITalkPlotView::ChangeImage(bool left, const PlotPeopleDefine* row) {
    engine::Image* image = left ? leftImage : rightImage;
    engine::Handle<engine::Node>& figure = left ? leftSpineObj : rightSpineObj;
    Framework::Show(image, false);
    Framework::Show(figure.Get(), false);
    ResetSpineObj();
    if (!row) return;  // the line shows without its speaker
    const int kind = static_cast<int>(row->SpinePrefabType);
    if (kind < 0 || kind > 2) {
        // A speaker of an unknown kind still speaks, without a portrait.
        Framework::MyLog::LogError("剧情人物类型超出范围 ID:" + std::to_string(row->ID) + " 类型:" + std::to_string(kind));
        return;
    }
    if (row->PlotType == TolvaneConfig::PlotPeopleType::sprite) {
        if (!image) return;
        if (const engine::Sprite* sprite = Framework::AtlasMgr::Instance().LoadSpriteByAtlas(&row->spriteName)) {
            image->sprite = *sprite;
            Framework::Show(image, true);
        }
        return;
    }
    engine::Node* made = GetSpineObj(*row);
    if (!made) return;
    figure = made;
    if (engine::Node* parent = left ? leftSpineNode : rightSpineNode; parent && made->parent() != parent) made->SetParent(parent);
    ChangeSkinAndAni(row->SpineInfo.SkineName, row->SpineInfo.AnimationName, made->GetComponent<engine::Skeleton>());
    made->SetActive(true);
    (left ? cacheLeftDefine : cacheRightDefine) = row;
}

engine::Node* UITalkPlotView::GetSpineObj(const PlotPeopleDefine& row) {
    const std::string& path = row.SpineInfo.prefabPath;
    auto make = [&](engine::Handle<engine::Node>& slot, engine::AssetRequestPtr& request) -> engine::Node* {
        if (engine::Node* n = slot.Get()) return n;
        engine::AssetRequestPtr made;
        engine::Node* n = engine::AssetManager::Instantiate(path, nullptr, &made);
        if (!n) {
            Framework::MyLog::LogError("剧情人物形象加载失败 ID:" + std::to_string(row.ID) + " path:" + path);
            if (made) engine::AssetManager::Release(made);
            return nullptr;
        }
        request = std::move(made);
        slot = n;
        return n;
    };
    switch (row.SpinePrefabType) {
        case PrefabType::Other_Plot: {
            auto& slot = cacheOtherObjs[path];
            if (engine::Node* n = slot.Get()) return n;
            engine::AssetRequestPtr request;
            engine::Node* n = make(slot, request);
            if (request) cacheOtherAssetRequests.push_back(std::move(request));
            return n;
        }
        case PrefabType::NPC_Plot: return make(cacheNpcObj, cacheNPCAssetRequest);
        case PrefabType::Player_Plot: return make(cachePlayerObj, cachePlayerAssetRequest);
    }
    throw std::out_of_range("PlotPeople SpinePrefabType " + std::to_string(static_cast<int>(row.SpinePrefabType)));
}

void UITalkPlotView::ChangeSkinAndAni(const std::string& skinName, const std::string& animationName, engine::Skeleton* view) {
    if (!view) return;
    const auto& data = view->data();
    if (const engine::SkeletonSkin* skin = data ? data->FindSkin(skinName) : nullptr)
        view->SetSkin(engine::SkeletonSkin{skinName, skin->attachments});
    else
        Framework::MyLog::LogError((data ? data->name : std::string()) + "的皮肤" + skinName + "未找到");
    view->SetSlotsToSetupPose();
    if (!animationName.empty()) view->SetAnimation(0, animationName, false);
}

void UITalkPlotView::ResetSpineObj() {
    Framework::Show(cachePlayerObj.Get(), false);
    Framework::Show(cacheNpcObj.Get(), false);
    for (auto& [path, figure] : cacheOtherObjs) Framework::Show(figure.Get(), false);
}

void UITalkPlotView::SetContentText(const std::string& roleName, const std::string& talkStr, bool isLeft) {
    engine::Text* name = isLeft ? leftNameText : rightNameText;
    engine::Text* line = isLeft ? leftContentText : rightContentText;
    if (!_stepIsDone) {
        // A tap while typing shows the whole line at once.
        KillTween();
        if (name) name->text = roleName;
        if (line) line->text = talkStr;
        DoTextDone();
        return;
    }
    _stepIsDone = false;
    if (name) name->text = roleName;
    tween = TalkText::Typewrite(line, talkStr, talkSpeed, talkEase, this, [this] {
        tween.reset();
        DoTextDone();
    });
}

void UITalkPlotView::DoTextDone() {
    _stepIsDone = true;
    if (auto& model = Control().uITalkPlotsModel) ++model->TalkIndex;
}

void UITalkPlotView::ChangeIsSkip() {
    Control().IsSkip = true;
    Control().GoNext();
}

void UITalkPlotView::CloseWindow() {
    KillTween();
    _stepIsDone = true;
    CloseUIBase();
    Control().IsTalking = false;
    Destroy(cacheNpcObj);
    Destroy(cachePlayerObj);
    Destroy(leftSpineObj);
    Destroy(rightSpineObj);
    for (auto& [path, figure] : cacheOtherObjs) Destroy(figure);
    cacheOtherObjs.clear();
    cacheLeftDefine = cacheRightDefine = nullptr;
    Release(cachePlayerAssetRequest);
    Release(cacheNPCAssetRequest);
    for (auto& request : cacheOtherAssetRequests) Release(request);
    cacheOtherAssetRequests.clear();
}

void UITalkPlotView::KillTween() {
    if (tween) {
        auto running = std::move(tween);
        running->Kill();
    }
}

void RegisterTalkPlotWindow() {
    engine::ComponentTypes::Register(
        std::string(UITalkPlotView::kUIName),
        [](engine::Node& n, const nlohmann::json& j, engine::TemplateLinks&) -> engine::Component* {
            auto* w = n.AddComponent<UITalkPlotView>();
            Framework::ReadWindowFields(*w, j);
            w->talkSpeed = engine::tmpl::ReadFloat(j, "talkSpeed", w->talkSpeed);
            if (auto ease = engine::EaseFromName(engine::tmpl::ReadString(j, "talkEase"))) w->talkEase = *ease;
            return w;
        });
}

}  // namespace Game
