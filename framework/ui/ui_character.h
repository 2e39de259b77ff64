#pragma once
// The base of the character cards (the supervisors' roster cards and the beauty contest's
// contestants): a character's name, silhouette, skeletal figure, level and piece progress.
// A locked character is shown black and frozen; an unlocked one in colour, idling in a loop.
#include <nlohmann/json_fwd.hpp>

#include "engine/core/component.h"
#include "engine/media/skeleton.h"
#include "engine/templates/template.h"
#include "engine/ui/graphic.h"

namespace Framework {

class UICharacter : public engine::Component {
public:
    int spvsrID = -1;
    engine::Text* spvsrName = nullptr;
    engine::Image* silhouette = nullptr;
    engine::Node* spineRoot = nullptr;
    engine::Skeleton* skeletonGraphic = nullptr;
    engine::Node* lv = nullptr;
    engine::Text* level = nullptr;
    engine::Image* pieceImage = nullptr;
    engine::Text* numProgress = nullptr;
    engine::Image* picProgress = nullptr;
    engine::Image* rank = nullptr;

    void UnlockJudgment(bool isUnLock);

    // The template fields every character card has ("spvsrName": "Card/name", ...), for the
    // readers of the derived cards.
    static void ReadFields(UICharacter& c, const nlohmann::json& j, engine::TemplateLinks& links);
};

}  // namespace Framework
