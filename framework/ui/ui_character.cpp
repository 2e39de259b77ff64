/*
 * Fills a character view's fields from JSON and switches its figure between unlocked and locked.
 * References to other nodes are not available while the fields are read, so ReadFields leaves a
 * callback for each in the template links, which sets the field once the node is known.
 */
#include "framework/ui/ui_character.h"

#include "engine/core/node.h"
#include "engine/json/json.h"

namespace Framework {

void UICharacter::UnlockJudgment(bool isUnLock) {
    if (!skeletonGraphic) return;
    // A locked figure is tinted black and frozen by a time scale of 0; an unlocked one has its own
    // colours and plays in a loop.
    skeletonGraphic->color = isUnLock ? engine::Color::White() : engine::Color::Black();
    skeletonGraphic->startingLoop = isUnLock;
    // startingLoop does not reach an animation already on track 0, so its entry is changed too,
    // but only if it is the starting animation.
    if (auto entry = skeletonGraphic->GetCurrent(0); entry && entry->animation() == skeletonGraphic->startingAnimation)
        entry->loop = isUnLock;
    skeletonGraphic->timeScale = isUnLock ? 1.0f : 0.0f;
}

namespace {

template <class M>
void Link(UICharacter& c, M* UICharacter::*field, const nlohmann::json& j, const char* key,
          engine::TemplateLinks& links) {
    auto it = j.find(key);
    // A key that is absent or not a string adds no link, and the field keeps its value.
    if (it == j.end() || !it->is_string()) return;
    // The callback runs later, when the character may be gone; the handle then yields null and
    // nothing is written.
    engine::Handle<UICharacter> self(&c);
    links.Add(it->get<std::string>(), [self, field](engine::Node* n) {
        if (UICharacter* owner = self.Get()) {
            if constexpr (std::is_same_v<M, engine::Node>)
                owner->*field = n;
            else
                owner->*field = n->GetComponent<M>();
        }
    });
}

}  // namespace

void UICharacter::ReadFields(UICharacter& c, const nlohmann::json& j, engine::TemplateLinks& links) {
    c.spvsrID = engine::tmpl::ReadInt(j, "spvsrID", -1);
    Link(c, &UICharacter::spvsrName, j, "spvsrName", links);
    Link(c, &UICharacter::silhouette, j, "silhouette", links);
    Link(c, &UICharacter::spineRoot, j, "spineRoot", links);
    Link(c, &UICharacter::skeletonGraphic, j, "skeletonGraphic", links);
    Link(c, &UICharacter::lv, j, "lv", links);
    Link(c, &UICharacter::level, j, "level", links);
    Link(c, &UICharacter::pieceImage, j, "pieceImage", links);
    Link(c, &UICharacter::numProgress, j, "numProgress", links);
    Link(c, &UICharacter::picProgress, j, "picProgress", links);
    Link(c, &UICharacter::rank, j, "rank", links);
}

}  // namespace Framework
