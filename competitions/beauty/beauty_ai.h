#pragma once
// A rival of the beauty contest, one per rival slot of the match window. While a contest runs it
// decides each contest step, by weighted draws, whether and how to gain popularity, talks in idle
// bubbles now and then, and plays its hurt animation when the combo's gun hits it. A slot without
// a rival (the roster had too few) neither acts nor talks nor can be aimed at.
//
// TargetController sits on the combo gun's crosshair and moves its aim mark onto a rival.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "competitions/beauty/ui_beauty_contest_model.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/graphic.h"
#include "framework/event_center.h"
#include "framework/game_mgr_listeners.h"
#include "supervisors/supervisor.h"

namespace engine {
class Skeleton;
}
namespace Framework {
class Timer;
}

namespace Game {

class BeautyAI : public engine::Component, public Framework::IOnUpdate {
public:
    static constexpr const char* kTypeName = "BeautyAI";
    // A copy keeps the template settings and finds its own parts.
    std::unique_ptr<engine::Component> Clone() const override;

    std::shared_ptr<Supervisor> aiBeauty;
    bool needAction = true;
    bool needTalk = true;
    bool isPlaying = false;
    engine::Node* spineRoot = nullptr;
    std::vector<std::string> hurt{"hurt_0", "hurt_1", "hurt_2", "hurt_3", "hurt_4"};
    std::vector<std::string> hurtSound{"ui_womenhurt_03"};
    engine::Text* dialogue = nullptr;
    engine::Vec2 speakInterval{4, 8};
    engine::Vec2 keepTime{2, 3};
    float nextTalkTime = 0;
    float textDuration = 0;
    int doAction = 0;
    WeightTable actionWeights, typeWeights;
    std::array<WeightTable, 2> tempWeights;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // A new rival (or none) for this slot; the cached skeleton is forgotten.
    void SetRival(std::shared_ptr<Supervisor> rival);
    bool HasRival() const { return static_cast<bool>(aiBeauty); }
    void SetAIWeights(const std::array<WeightTable, 2>& aiWeights);
    engine::Skeleton* GetSkeleton();
    engine::Vec2 GetBonePosition() const;
    void PlayHurtAnim(int index);

    // One contest step (called by the contest controller while registered).
    void MyUpdate() override;
    void AddUpdateEventListener() override;
    void RemoveUpdateEventListener() override;

    void ShowDialogue();
    void HideDialogue();
    int GetDoOrNot();
    int GetWhatToDo();
    void SimulateAction();
    void DoAds();
    void DoSupport();
    void DoGift();
    void OnContestEnd() { needAction = false; }

    static void Register();

private:
    void FindParts();
    float DrawBetween(engine::Vec2 range) const;
    engine::Skeleton* skeleton_ = nullptr;
    std::shared_ptr<Framework::Timer> hideTimer_;
    Framework::ListenerScope listeners_;
};

class TargetController : public engine::Component {
public:
    static constexpr const char* kTypeName = "TargetController";
    std::unique_ptr<engine::Component> Clone() const override {
        auto copy = std::make_unique<TargetController>();
        copy->boneName = boneName;
        return copy;
    }

    std::string boneName = "crosshair";
    engine::Node* bone = nullptr;

    void Start() override;
    // Puts the aim mark on a world point.
    void SetCrosshairPos(engine::Vec2 toFollow);

    static void Register();
};

}  // namespace Game
