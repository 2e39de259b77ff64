#pragma once
// The holder of the contest's stage page and of the stage model.
#include "competitions/beauty/ui_beauty_stage_model.h"
#include "engine/core/object.h"
#include "framework/base_controller.h"

namespace Game {

class UIBeautyStageView;

class BeautyStageController : public Framework::BaseController<BeautyStageController> {
public:
    UIBeautyStageModel StageModel;
    engine::Handle<UIBeautyStageView> StageView;
};

}  // namespace Game
