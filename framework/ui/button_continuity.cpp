/*
 * Repeats a held button's click handler at a rate looked up by committee level. A press or the
 * tutorial sets isDown, Update then adds up frame time and fires whenever more than one period has
 * passed, and Reset ends the hold and clears its state.
 */
#include "framework/ui/button_continuity.h"

#include <algorithm>

#include "config/config_helper.h"
#include "engine/anim/animator.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "framework/ui/feature_hooks.h"

namespace Framework {

float ButtonContinuity::ConnectingClick() {
    if (!listRead_) {
        // Set before the lookup, so a missing table or row is not looked up again.
        listRead_ = true;
        if (auto* tables = TolvaneConfig::ConfigHelper::tableConfig())
            if (auto* row = tables->GetGeneralByGeneral_Type(TolvaneConfig::GeneralType::ConnectingClick))
                list = row->floatList_Arg0;
    }
    if (list.empty()) return _connectingClick = 0;
    const int last = static_cast<int>(list.size()) - 1;
    // Levels start at 1, entries at 0: with five entries, level 1 reads index 0 and level 9 reads
    // index 4.
    const int index = std::clamp(FeatureHooks::CommitteeLevel() - 1, 0, last);
    return _connectingClick = list[index];
}

void ButtonContinuity::Start() { myButton = node()->GetComponent<MyButton>(); }

void ButtonContinuity::OnPointerDown(engine::PointerEventData&) {
    isDown = true;
    isNotTutorial = true;
}

void ButtonContinuity::Reset() {
    if (isDown && !isNotTutorial) {
        engine::Log::Info("引导结束");
        FeatureHooks::TutorialJudgeIsDone();
    }
    isNotTutorial = false;
    isDown = false;
    time = 0;
}

void ButtonContinuity::Update() {
    if (!isDown) return;
    const float rate = ConnectingClick();
    if (rate > 0 && time > 1.0f / rate) {
        time = 0;
        if (myButton && myButton->clickAction) myButton->clickAction();
        if (auto* animator = node()->GetComponent<engine::Animator>()) animator->SetTrigger("UI_Btn_Press");
    }
    time += engine::Time::DeltaTime();
}

}  // namespace Framework
