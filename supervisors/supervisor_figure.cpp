/*
 * Builds a supervisor's figure from the shared template and dresses it in two independent layers:
 * the worn skin on the skeleton, and the photo from the config row as the face. Making a figure
 * runs the same dressing that later refreshes an existing one.
 */
#include "supervisors/supervisor_figure.h"

#include "engine/assets/asset_manager.h"
#include "engine/media/skeleton.h"
#include "engine/ui/skeleton_graphic.h"
#include "framework/media/atlas_mgr.h"
#include "framework/media/spine_tools.h"
#include "supervisors/supervisor_controller.h"

namespace Game {

engine::Node* MakeSupervisorFigure(const Supervisor& supervisor, engine::Node* parent) {
    engine::Node* figure = engine::AssetManager::Instantiate(kSupervisorFigureTemplate, parent);
    if (figure) DressSupervisorFigure(figure, supervisor);
    return figure;
}

void DressSupervisorFigure(engine::Node* figure, const Supervisor& supervisor) {
    if (!figure) return;
    // The skin dresses the body; the supervisor's own photo is the face.
    if (auto* skeleton = figure->GetComponent<engine::Skeleton>())
        Framework::SpineAnimationTool::SetSkin(skeleton, supervisor);
    // A missing graphic or config row ends the work here, with the skin already applied and the
    // face unchanged.
    auto* graphic = figure->GetComponent<engine::SkeletonGraphic>();
    const auto* row = SupervisorController::Instance().GetSpvsrCfgByIDAndLevel(supervisor.ID);
    if (!graphic || !row) return;
    // A photo that fails to load keeps the previous face.
    if (const engine::Sprite* photo = Framework::AtlasMgr::Instance().LoadSpriteByAtlas(&row->buildingPhoto))
        graphic->pictures[kFaceAttachment] = *photo;
}

}  // namespace Game
