/*
 * Spawns one pooled copy of the template per item, places it by its number times itemStep, and
 * lets the callback fill it. The pool is created on the first successful call and kept; hiding the
 * view returns the copies but keeps the pool. A missing content or template is logged and nothing
 * is spawned.
 */
#include "framework/ui/loop_list_view3.h"

#include "engine/core/log.h"
#include "framework/ui/ui_utils.h"

namespace Framework {

void LoopListView3::InitListView(int count, const ItemCallback& onGetByIndex) {
    engine::Node* items = content.Get();
    if (!items) {
        engine::Log::Error("LoopListView3 " + node()->name() + " has no content");
        return;
    }
    if (!spawnPool) {
        engine::Node* prefab = items->ChildCount() > 0 ? items->Child(0) : nullptr;
        if (!prefab) {
            engine::Log::Error("LoopListView3 " + node()->name() + " has no item template");
            return;
        }
        _cachePoolObj = prefab;
        spawnPool = std::make_unique<engine::NodePool>(prefab, items);
    }
    if (engine::Node* prefab = _cachePoolObj.Get()) prefab->SetActive(false);
    // Copies already out stay: with three shown, new item 0 is placed at three steps, while the
    // callback still gets index 0.
    const int before = spawnPool->SpawnedCount();
    for (int i = 0; i < count; ++i) {
        engine::Node* item = spawnPool->Spawn(items);
        if (!item) return;
        UIUtils::TransformReset(item);
        item->rect().anchoredPosition = itemStep * static_cast<float>(before + i);
        if (onGetByIndex) onGetByIndex(item, i);
    }
    if (centreShortRow) CentreRow(*items);
}

void LoopListView3::CentreRow(engine::Node& items) {
    engine::Node* prefab = _cachePoolObj.Get();
    const int n = spawnPool->SpawnedCount();
    if (!prefab || n == 0 || itemStep.x <= 0) return;  // a row from left to right
    // Three items with a step of 120 and a width of 100 cover 340; in a view of 600 each moves
    // right by 130 less the content's offset.
    const float extent = itemStep.x * static_cast<float>(n - 1) + prefab->rect().size().x;
    const float view = node()->rect().size().x;
    if (extent > view) return;
    // The content starts at the view's left edge plus its own offset.
    const float shift = (view - extent) / 2 - items.rect().anchoredPosition.x;
    for (int i = 0; i < items.ChildCount(); ++i) {
        engine::Node* item = items.Child(i);
        if (item != prefab && item->ActiveSelf()) item->rect().anchoredPosition.x += shift;
    }
}

void LoopListView3::OnDisable() {
    StopMovement();
    if (spawnPool) spawnPool->DespawnAll();
}

}  // namespace Framework
