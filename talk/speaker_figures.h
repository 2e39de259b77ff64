#pragma once
// The speakers' portraits of a dialogue window: a picture, or a skeletal figure of the PlotPeople
// table under the side's anchor. Figures are expensive to make, so a dialogue makes at most one
// player figure, one NPC figure (shared by every NPC speaker, re-skinned for each line) and one
// per asset path of the others; Clear destroys them and releases their assets when the window
// closes.
#include <map>
#include <string>
#include <vector>

#include "config/records_competitions.h"
#include "engine/assets/asset_manager.h"
#include "engine/core/node.h"
#include "engine/media/skeleton.h"
#include "engine/ui/graphic.h"

namespace Game {

struct SpeakerFigures {
    engine::Handle<engine::Node> leftSpineObj;
    engine::Handle<engine::Node> rightSpineObj;
    const TolvaneConfig::PlotPeopleDefine* cacheLeftDefine = nullptr;
    const TolvaneConfig::PlotPeopleDefine* cacheRightDefine = nullptr;
    engine::Handle<engine::Node> cachePlayerObj;
    engine::Handle<engine::Node> cacheNpcObj;
    std::map<std::string, engine::Handle<engine::Node>> cacheOtherObjs;  // by asset path
    engine::AssetRequestPtr cachePlayerAssetRequest;
    engine::AssetRequestPtr cacheNPCAssetRequest;
    std::vector<engine::AssetRequestPtr> cacheOtherAssetRequests;

    // Shows `row` on one side: its picture in `image`, or its figure under `anchor`; no row shows
    // no speaker. Every other figure is hidden first.
    void ChangePortrait(bool left, const TolvaneConfig::PlotPeopleDefine* row, engine::Image* image,
                        engine::Node* anchor);
    // The figure of a speaker row, made on its first use in this dialogue.
    engine::Node* GetSpineObj(const TolvaneConfig::PlotPeopleDefine& row);
    static void ChangeSkinAndAni(const std::string& skinName, const std::string& animationName, engine::Skeleton* view);
    // Hides every figure made in this dialogue.
    void ResetSpineObj();
    // Destroys the other speakers' figures (the window shown again starts them anew).
    void DropOthers();
    // Destroys every figure and releases every asset they came from.
    void Clear();
};

}  // namespace Game
