#pragma once
// The plain pooled list of the reward rows: a scroll view whose content's first child is the
// item template. InitListView fills it with one copy of the template per item; the copies come
// from the list's pool and go back to it when the view is hidden. Items are laid out one
// itemStep apart from the content's origin (no step: all at the origin, for a content that
// arranges them itself), or centred in the view when they fit and the list asks for it. Long lists that scroll use
// engine::LoopList, which makes only the cells in view.
#include <functional>
#include <memory>

#include "engine/core/node.h"
#include "engine/ui/object_pool.h"
#include "engine/ui/scroll_rect.h"

namespace Framework {

class LoopListView3 : public engine::ScrollRect {
public:
    using ItemCallback = std::function<void(engine::Node* item, int index)>;

    std::unique_ptr<engine::NodePool> spawnPool;
    engine::Handle<engine::Node> _cachePoolObj;
    engine::Vec2 itemStep{0, 0};
    // A left-to-right row that fits in the view stands in its middle instead of at its start (a
    // few rewards in a wide list); a longer one starts at the content's origin and scrolls.
    bool centreShortRow = false;

    void InitListView(int count, const ItemCallback& onGetByIndex);
    // The items shown now.
    int ItemCount() const { return spawnPool ? spawnPool->SpawnedCount() : 0; }

    void OnDisable() override;

private:
    void CentreRow(engine::Node& items);
};

}  // namespace Framework
