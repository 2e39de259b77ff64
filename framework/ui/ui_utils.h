#pragma once
// The one way click handlers are bound (which records them for the tutorial and for clicks on
// the player's behalf), the registry of every bound button and toggle with the pause and allow
// family, and small reparenting, sprite and transform helpers of the windows.
#include <functional>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/object.h"
#include "engine/ui/graphic.h"
#include "framework/ui/my_button.h"
#include "framework/ui/my_toggle.h"
#include "framework/ui/ui_base.h"

namespace Framework {

class UIUtils {
public:
    static void ButtonAddListener(MyButton* btn, std::function<void()> action);
    static void ButtonAddListener(MyButton* btn, std::function<void(MyButton*)> action);
    static void ButtonRemoveListener(MyButton* btn);
    static void ToggleAddListener(MyToggle* tgl, std::function<void(bool)> action);

    static void PauseAllButtonClick();
    static void PauseAllButtonClick(MyButton* btn);
    static void PauseAllToggleClick();
    static void AllowAllButtonClick();
    static void AllowAllToggleClick();
    static void TutorialPauseAllButtonClick();
    static void TutorialPauseAllButtonClick(MyButton* btn);
    static void TutorialPauseAllToggleClick();
    static void TutorialPauseAllButtonClick(MyToggle* toggle);
    static void TutorialAllowAllButtonClick();
    static void TutorialAllowAllToggleClick();

    static void TransSetParent(engine::Node* trans, engine::Node* target, bool worldStays);
    static void ObjectSetParent(engine::Node* obj, engine::Node* parent, bool worldPositionStays);
    static void SetFXEffectToEffectLayer(engine::Node* obj);
    static void ChangeUIType(UIBase* ui, UIBaseType type);
    static void TransformReset(engine::Node* obj);
    static void ChangeSpriteToImage(engine::Image* image, const engine::Sprite* sprite);
    static void ClearAllChildren(engine::Node* obj);

    // The registries (live entries and destroyed ones alike, in order of first binding).
    static const std::vector<engine::Handle<MyButton>>& buttonsCache();
    static const std::vector<engine::Handle<MyToggle>>& togglesCache();
    static const std::vector<engine::Handle<MyButton>>& pauseButtonCache();
};

}  // namespace Framework
