#pragma once
// Operations on skeletal characters: skins, copies of a character, the village's recurring typhoon
// and a character that idles and blows a kiss now and then.
#include <memory>
#include <string>

#include "config/records_shared.h"
#include "engine/core/component.h"
#include "engine/core/node.h"
#include "engine/media/skeleton.h"
#include "framework/timer.h"

namespace Framework {

// The typhoon character of the village (its operations on other characters are static).
class SpineAnimationTool : public engine::Component {
public:
    engine::Skeleton* skg = nullptr;
    int duration = 0;            // seconds between typhoon runs
    std::string SpineAnimation;  // the animation to loop, set in the template
    bool TimerIsLoop = true;
    bool AnimationIsLoop = false;
    std::shared_ptr<Timer> timer;

    void Start() override { StartTimerRegister(); }
    void OnDestroy() override;

    void StartTimerRegister();
    void SetSpineAnimation();
    void PlayAnimation();
    void StopAnimation();

    // Dresses the character in the skin of that name (as a fresh "custom-skin" in setup pose);
    // a skin the data does not have is logged and changes nothing.
    static void RefreshSpineSkin(engine::Skeleton* graphic, const std::string& skinName);
    // The same with the name of the supervisor skin `skinID`; an unknown id changes nothing.
    static void RefreshSpineSkin(engine::Skeleton* graphic, int skinID);
    // Dresses the figure in the skin the supervisor wears and makes it the figure's initial skin.
    template <class SupervisorT>
    static void SetSkin(engine::Skeleton* graphic, const SupervisorT& supervisor) {
        SetWornSkin(graphic, supervisor.CurSkinId);
    }
    static void SetWornSkin(engine::Skeleton* graphic, int curSkinId);
    // The name of a supervisor skin ("" for an unknown id).
    static std::string SkinNameOf(int skinID);
    // Replaces every child of `root` by an instance of the character template.
    static void ChangeSpinePrefab(const engine::Node& newSpinePrefab, engine::Node* root);
    // An instance of the character template without a parent.
    static engine::Node* GetSpineClone(const engine::Node& newSpinePrefab);
};

struct SpineTools {
    // Shows a copy of the source character: its data, initial skin and starting animation (looping,
    // on the second track) at normal speed.
    static void CopySkeletonGraphic(engine::Skeleton* skeletonGraphic, const engine::Skeleton* sourcesSkeletonGraphic);
};

// A character on a product building: idles, and blows a kiss after a random wait.
class ChangeSpineAni : public engine::Component {
public:
    engine::Skeleton* skeletonGraphic = nullptr;  // the node's own skeleton when not set
    TolvaneConfig::RangeIntValue intervalTime{};  // seconds between kisses, Max excluded
    std::shared_ptr<Timer> idleTimer;
    std::shared_ptr<Timer> kissTimer;
    float kissDuration = 0;

    void Awake() override;
    void Start() override { GetAniDuration(); }
    void OnDisable() override { EndTimer(); }

    void GetAniDuration();
    void StartIdle();
    void RandomPlayKiss();
    void ShowKiss();
    void ShowIdle();
    void EndTimer();
};

}  // namespace Framework
