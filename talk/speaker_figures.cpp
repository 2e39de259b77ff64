/*
 * Shows who is speaking in a dialogue, either as an atlas picture or as a skeletal figure placed
 * under one side's anchor. ChangePortrait drives the rest: it hides what was showing, gets a
 * figure from GetSpineObj, then has ChangeSkinAndAni dress it before it becomes visible. Figures
 * stay cached between lines, and the asset requests behind them are held separately until Clear
 * releases them.
 */
#include "talk/speaker_figures.h"

#include <stdexcept>

#include "framework/media/atlas_mgr.h"
#include "framework/my_log.h"
#include "framework/ui/view_steps.h"

namespace Game {
namespace {

using TolvaneConfig::PlotPeopleDefine;
using TolvaneConfig::PrefabType;

// Does nothing to a handle whose node is already gone, and leaves the handle empty either way.
void Destroy(engine::Handle<engine::Node>& h) {
    if (engine::Node* n = h.Get()) engine::Node::Destroy(n);
    h = {};
}
void Release(engine::AssetRequestPtr& request) {
    if (request) engine::AssetManager::Release(request);
    request.reset();
}

}  // namespace

void SpeakerFigures::ChangePortrait(bool left, const PlotPeopleDefine* row, engine::Image* image,
                                    engine::Node* anchor) {
    // A reference, so the assignment further down updates the side's own member.
    engine::Handle<engine::Node>& figure = left ? leftSpineObj : rightSpineObj;
    Framework::Show(image, false);
    Framework::Show(figure.Get(), false);
    ResetSpineObj();
    if (!row) return;  // the line shows without its speaker
    const int kind = static_cast<int>(row->SpinePrefabType);
    // Checked before a figure is asked for, because GetSpineObj throws on a type that none of its
    // cases handles. Picture rows pass the same check.
    if (kind < 0 || kind > 2) {
        // A speaker of an unknown kind still speaks, without a portrait.
        Framework::MyLog::LogError("剧情人物类型超出范围 ID:" + std::to_string(row->ID) +
                                   " 类型:" + std::to_string(kind));
        return;
    }
    if (row->PlotType == TolvaneConfig::PlotPeopleType::sprite) {
        if (!image) return;
        // Without a sprite the image stays hidden, as it was at the top of the method.
        if (const engine::Sprite* sprite = Framework::AtlasMgr::Instance().LoadSpriteByAtlas(&row->spriteName)) {
            image->sprite = *sprite;
            Framework::Show(image, true);
        }
        return;
    }
    engine::Node* made = GetSpineObj(*row);
    if (!made) return;
    figure = made;
    // A cached figure may still hang under the other side's anchor from an earlier line, so it is
    // moved here.
    if (anchor && made->parent() != anchor) made->SetParent(anchor);
    ChangeSkinAndAni(row->SpineInfo.SkineName, row->SpineInfo.AnimationName, made->GetComponent<engine::Skeleton>());
    // Activated only after the skin and animation are set, so the figure does not appear in its
    // previous speaker's look.
    made->SetActive(true);
    (left ? cacheLeftDefine : cacheRightDefine) = row;
}

engine::Node* SpeakerFigures::GetSpineObj(const PlotPeopleDefine& row) {
    const std::string& path = row.SpineInfo.prefabPath;
    auto make = [&](engine::Handle<engine::Node>& slot, engine::AssetRequestPtr& request) -> engine::Node* {
        // A filled slot wins whatever path this row names, which is how several speakers come to
        // share one figure.
        if (engine::Node* n = slot.Get()) return n;
        engine::AssetRequestPtr made;
        engine::Node* n = engine::AssetManager::Instantiate(path, nullptr, &made);
        if (!n) {
            Framework::MyLog::LogError("剧情人物形象加载失败 ID:" + std::to_string(row.ID) + " path:" + path);
            // A failed load gives its request back and leaves the slot empty, so the next line of
            // this speaker tries again.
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
            // The request is null when nothing was made, so one entry is stored for each figure
            // created.
            if (request) cacheOtherAssetRequests.push_back(std::move(request));
            return n;
        }
        case PrefabType::NPC_Plot:
            return make(cacheNpcObj, cacheNPCAssetRequest);
        case PrefabType::Player_Plot:
            return make(cachePlayerObj, cachePlayerAssetRequest);
    }
    throw std::out_of_range("PlotPeople SpinePrefabType " + std::to_string(static_cast<int>(row.SpinePrefabType)));
}

void SpeakerFigures::ChangeSkinAndAni(const std::string& skinName, const std::string& animationName,
                                      engine::Skeleton* view) {
    if (!view) return;
    const auto& data = view->data();
    // A missing skin is only logged: the figure keeps the skin it has and the animation below
    // still starts.
    if (const engine::SkeletonSkin* skin = data ? data->FindSkin(skinName) : nullptr)
        view->SetSkin(engine::SkeletonSkin{skinName, skin->attachments});
    else
        Framework::MyLog::LogError((data ? data->name : std::string()) + "的皮肤" + skinName + "未找到");
    // The figure is reused between lines, so its slots are reset to take attachments from the new
    // skin rather than keep those of the last one.
    view->SetSlotsToSetupPose();
    if (!animationName.empty()) view->SetAnimation(0, animationName, false);
}

void SpeakerFigures::ResetSpineObj() {
    Framework::Show(cachePlayerObj.Get(), false);
    Framework::Show(cacheNpcObj.Get(), false);
    for (auto& [path, figure] : cacheOtherObjs) Framework::Show(figure.Get(), false);
}

void SpeakerFigures::DropOthers() {
    for (auto& [path, figure] : cacheOtherObjs) Destroy(figure);
    // Only the figures go here; their requests stay in cacheOtherAssetRequests until Clear.
    cacheOtherObjs.clear();
}

void SpeakerFigures::Clear() {
    Destroy(cacheNpcObj);
    Destroy(cachePlayerObj);
    Destroy(leftSpineObj);
    Destroy(rightSpineObj);
    DropOthers();
    cacheLeftDefine = cacheRightDefine = nullptr;
    // Requests are released after the figures made from them have been destroyed.
    Release(cachePlayerAssetRequest);
    Release(cacheNPCAssetRequest);
    for (auto& request : cacheOtherAssetRequests) Release(request);
    cacheOtherAssetRequests.clear();
}

}  // namespace Game
