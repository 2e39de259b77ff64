/*
 * Turns the toast events of Message into pooled items on a layer that is made on demand. Install
 * subscribes OnToast; a shown toast goes through MakeLayer to Show, which takes an item from the
 * pool and files it under the toast's id, and a vanished one is looked up by that id and handed
 * back. In between, LateUpdate copies each toast's opacity to its item. The subscription, the
 * layer handle and the failure flag sit in one static state that outlives a single layer. Items
 * are copies of a template item, so they swap references into the original for their own parts
 * when they awake.
 */
#include "framework/ui/remind_message_view.h"

#include <optional>
#include <type_traits>

#include "engine/assets/asset_manager.h"
#include "engine/core/clock.h"
#include "engine/core/reset.h"
#include "engine/core/scene.h"
#include "framework/my_log.h"
#include "framework/ui/ui_hooks.h"

namespace Framework {
namespace {

struct LayerState {
    int subscription = 0;
    bool failed = false;  // the template could not be made: toasts are not shown
    engine::Handle<RemindMessageLayer> layer;
};

LayerState& RemindLayer() {
    static LayerState state;
    // After a reset the subscription is 0 and the failure flag is down, so Install subscribes
    // again and the template gets another try.
    engine::Resets::Register(&state, [] { state = LayerState{}; });
    return state;
}

// Makes the layer from its template, once.
RemindMessageLayer* MakeLayer() {
    auto& state = RemindLayer();
    if (auto* layer = state.layer.Get()) return layer;
    // A failure is remembered, so later toasts neither load the template nor log the error again.
    if (state.failed) return nullptr;
    engine::Node* made = engine::AssetManager::Instantiate(RemindMessageLayer::RemindMessagePrefabPath, nullptr);
    if (!made || made->ChildCount() == 0) {
        if (made) engine::Node::DestroyImmediate(made);
        state.failed = true;
        MyLog::LogError("Message Prefab is null");
        return nullptr;
    }
    engine::SceneManager::MarkSurvivesSceneChanges(made);
    auto* layer = made->AddComponent<RemindMessageLayer>();
    engine::Node* clone = made->Child(0);
    // The first child serves only as the pattern for the pool's copies, so it is hidden itself.
    clone->SetActive(false);
    layer->_cloneObj = clone;
    layer->_pool = &engine::Pools::Create(RemindMessageLayer::kPoolName, clone, made);
    if (auto* item = clone->GetComponent<RemindMessageView>()) Message::SetVanishTime(item->vanishTime);
    state.layer = layer;
    return layer;
}

// The path of `part` below `root` ("" for the root itself; nothing when it lies elsewhere).
std::optional<std::string> PathBelow(const engine::Node* root, const engine::Node* part) {
    // Walks up from the part and puts each parent's name in front: for a "Text" inside "Box" under
    // the root, the path grows from "Text" to "Box/Text". Running out of parents means the part is
    // not below the root.
    std::string path;
    for (const engine::Node* n = part; n; n = n->parent()) {
        if (n == root) return path;
        path = path.empty() ? n->name() : n->name() + "/" + path;
    }
    return std::nullopt;
}

engine::Node* At(engine::Node* root, const std::string& path) { return path.empty() ? root : root->Find(path); }

// A copy of an item holds its original's parts: it takes the parts at the same places of its own.
template <class T>
void Rebind(engine::Node* self, T*& part, std::string& path) {
    if (!part) return;
    engine::Node* owner;
    if constexpr (std::is_same_v<T, engine::Node>)
        owner = part;
    else
        owner = part->node();
    // A part under this item is its own: it stays, and its path is noted for later copies.
    // Otherwise the reference still points into the original, and the noted path leads to the
    // counterpart here, or to null if there is none.
    if (auto below = PathBelow(self, owner)) {
        path = *below;
        return;
    }
    engine::Node* mine = At(self, path);
    if constexpr (std::is_same_v<T, engine::Node>)
        part = mine;
    else
        part = mine ? mine->template GetComponent<T>() : nullptr;
}

}  // namespace

void RemindMessageView::RecordParts() {
    // A part that is null or lies outside the item leaves its noted path unchanged.
    auto record = [this](const engine::Node* part, std::string& path) {
        if (!part) return;
        if (auto below = PathBelow(node(), part)) path = *below;
    };
    record(content ? content->node() : nullptr, contentPath_);
    record(canvasGrp ? canvasGrp->node() : nullptr, groupPath_);
    record(imageTrans, imagePath_);
}

void RemindMessageView::Awake() {
    Rebind(node(), content, contentPath_);
    Rebind(node(), canvasGrp, groupPath_);
    Rebind(node(), imageTrans, imagePath_);
}

void RemindMessageView::OnEnable() {
    if (imageTrans) imageTrans->rect().anchoredPosition = {0, 0};
    // A reused item may still carry the low opacity of its last fade.
    if (canvasGrp) canvasGrp->alpha = 1;
    // The default colour is applied on the first enabling only, so a colour given to the text
    // later survives reuse.
    if (!coloured_ && content) content->color = defaultColor;
    coloured_ = true;
}

void RemindMessageView::SetMessage(const RemindMessage& toast) {
    toastId = toast.id;
    if (content) content->text = toast.content;
    node()->SetActive(true);
}

void RemindMessageLayer::Install() {
    auto& state = RemindLayer();
    // A second subscription would run OnToast twice for each toast.
    if (state.subscription) return;
    state.subscription = Message::Subscribe(OnToast);
}

RemindMessageLayer* RemindMessageLayer::Current() { return RemindLayer().layer.Get(); }

void RemindMessageLayer::OnToast(const RemindMessage& toast, Message::Change change) {
    if (change == Message::Change::Shown) {
        UIHooks::PlayShortSound("tips");
        if (auto* layer = MakeLayer()) layer->Show(toast);
    } else if (auto* layer = Current()) {
        layer->Vanish(toast);
    }
}

void RemindMessageLayer::Show(const RemindMessage& toast) {
    engine::Node* item = _pool ? _pool->Spawn(node()) : nullptr;
    auto* view = item ? item->GetComponent<RemindMessageView>() : nullptr;
    if (!view) return;
    view->SetMessage(toast);
    items_[toast.id] = view;
}

void RemindMessageLayer::Vanish(const RemindMessage& toast) {
    // A toast that got no item, for want of a layer or pool, has no entry here. The entry goes
    // even when its view has already been destroyed.
    auto it = items_.find(toast.id);
    if (it == items_.end()) return;
    if (auto* view = it->second.Get(); view && _pool) _pool->Despawn(view->node());
    items_.erase(it);
}

RemindMessageView* RemindMessageLayer::ItemOf(std::uint64_t toastId) const {
    auto it = items_.find(toastId);
    return it == items_.end() ? nullptr : it->second.Get();
}

void RemindMessageLayer::LateUpdate() {
    const float now = engine::Time::GameTime();
    for (const auto& toast : Message::Visible())
        if (auto* view = ItemOf(toast.id); view && view->canvasGrp) view->canvasGrp->alpha = toast.Alpha(now);
}

void RemindMessageLayer::OnDestroy() {
    auto& state = RemindLayer();
    // Clears the handle only if it still names this layer, so a newer layer is not forgotten. With
    // the handle empty, the next toast makes a new layer.
    if (state.layer.Get() == this) state.layer = nullptr;
}

}  // namespace Framework
