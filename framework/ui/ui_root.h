#pragma once
// The UI root: the object made from the built-in template "Prefab/UICanvas", kept across scene
// changes. It holds the layer roots that windows are put under, their drawing layers, the input
// blocker shown while a window enters, and the dimming mask of pop-ups.
#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/node.h"
#include "engine/ui/canvas.h"
#include "framework/mono_singleton.h"

namespace Framework {

class UIRoot : public MonoSingleton<UIRoot> {
public:
    static constexpr const char* kResourcePath = "Prefab/UICanvas";

    engine::Node* OpenMask = nullptr;
    engine::Node* trans = nullptr;
    engine::Node* normalRoot = nullptr;
    engine::Canvas* normalCanvas = nullptr;
    engine::Node* fixedRoot = nullptr;
    engine::Canvas* fixedCanvas = nullptr;
    engine::Node* popupRoot = nullptr;
    engine::Node* menuRoot = nullptr;
    engine::Node* pageRoot = nullptr;
    engine::Canvas* pageCanvas = nullptr;
    engine::Node* tutorialRoot = nullptr;
    engine::Node* effectRoot = nullptr;
    engine::Canvas* canvas = nullptr;
    engine::Node* popMask = nullptr;
    engine::Animator* popMaskAnimator = nullptr;

    void EnableNormalAndFixedCanvas(bool enable);
    void EnablePageCanvas(bool enable);

    // Members of the template this root did not find (empty for a sound template).
    const std::vector<std::string>& MissingMembers() const { return missing_; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    std::vector<std::string> missing_;
};

}  // namespace Framework
