#include "supervisors/supervisor_figure.h"

#include "engine/assets/asset_manager.h"
#include "engine/media/skeleton.h"
#include "engine/ui/graphic.h"
#include "framework/media/spine_tools.h"
#include "framework/ui/ui_utils.h"
#include "supervisors/ui/ui_skin_view.h"

namespace Game {

engine::Node* MakeSupervisorFigure(const Supervisor& supervisor, engine::Node* parent) {
    engine::Node* figure = engine::AssetManager::Instantiate(kSupervisorFigureTemplate, parent);
    if (figure) DressSupervisorFigure(figure, supervisor);
    return figure;
}

void DressSupervisorFigure(engine::Node* figure, const Supervisor& supervisor) {
    if (!figure) return;
    if (auto* skeleton = figure->GetComponent<engine::Skeleton>())
        Framework::SpineAnimationTool::SetSkin(skeleton, supervisor);
    engine::Node* body = figure->Find("body");
    auto* image = body ? body->GetComponent<engine::Image>() : nullptr;
    if (!image) return;
    if (const engine::Sprite* picture = SkinPicture(supervisor, supervisor.CurSkinId))
        Framework::UIUtils::ChangeSpriteToImage(image, picture);
}

}  // namespace Game
