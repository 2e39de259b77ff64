/*
 * Binds click and toggle handlers and keeps a list of handles to everything bound, so that input
 * can be blocked and restored in bulk. Two pause families work on these lists: the plain one acts
 * on every live entry, while the tutorial one remembers what it paused and later allows just
 * those. The bound and paused lists live in one static Registry that is emptied on an engine
 * reset. The remaining helpers move nodes between parents and layers, reset or fill them, and log
 * or ignore null arguments.
 */
#include "framework/ui/ui_utils.h"

#include <algorithm>

#include "engine/core/reset.h"
#include "framework/ui/ui_log.h"
#include "framework/ui/ui_root.h"

namespace Framework {
namespace {

struct Registry {
    std::vector<engine::Handle<MyButton>> buttonsCache;
    std::vector<engine::Handle<MyToggle>> togglesCache;
    std::vector<engine::Handle<MyButton>> _pauseButtonCache;
    std::vector<engine::Handle<MyToggle>> _pauseToggleCache;
};

Registry& R() {
    static Registry registry;
    // The hook assigns an empty Registry to the same static object, so its address stays valid
    // while the handles to the old controls go.
    engine::Resets::Register(&registry, [] { registry = Registry{}; });
    return registry;
}

template <class T>
void AddOnce(std::vector<engine::Handle<T>>& list, T* item) {
    // Binding a control again finds its handle and keeps its first place in the list, so a bulk
    // call reaches it once.
    if (std::find(list.begin(), list.end(), engine::Handle<T>(item)) == list.end()) list.emplace_back(item);
}

std::string CountLine(const char* prefix, std::size_t n) { return std::string(prefix) + std::to_string(n); }

}  // namespace

const std::vector<engine::Handle<MyButton>>& UIUtils::buttonsCache() { return R().buttonsCache; }
const std::vector<engine::Handle<MyToggle>>& UIUtils::togglesCache() { return R().togglesCache; }
const std::vector<engine::Handle<MyButton>>& UIUtils::pauseButtonCache() { return R()._pauseButtonCache; }

void UIUtils::ButtonAddListener(MyButton* btn, std::function<void()> action) {
    if (!btn || !action) {
        UILog::Error("btn or func is null!!");
        return;
    }
    // Copied here first, because the last use below moves action away. The listeners are cleared
    // so that binding again replaces the old handler instead of adding a second.
    btn->clickAction = action;
    btn->onClick.RemoveAllListeners();
    btn->onClick.AddListener(std::move(action));
    AddOnce(R().buttonsCache, btn);
}

void UIUtils::ButtonAddListener(MyButton* btn, std::function<void(MyButton*)> action) {
    if (!btn || !action) {
        UILog::Error("btn or func is null!!");
        return;
    }
    // The listener is stored in the button's own members and can be copied out of them, so it
    // holds a handle and does nothing once the button is gone.
    engine::Handle<MyButton> self(btn);
    std::function<void()> listener = [self, action = std::move(action)] {
        if (MyButton* b = self.Get()) action(b);
    };
    btn->onClick.RemoveAllListeners();
    btn->onClick.AddListener(listener);
    btn->clickAction = listener;
    AddOnce(R().buttonsCache, btn);
}

void UIUtils::ButtonRemoveListener(MyButton* btn) {
    if (!btn) {
        UILog::Error("btn is null!!");
        return;
    }
    // The button stays in buttonsCache, so the bulk pause and allow calls still reach it.
    btn->onClick.RemoveAllListeners();
}

void UIUtils::ToggleAddListener(MyToggle* tgl, std::function<void(bool)> action) {
    if (!tgl || !action) {
        UILog::Error("toggle or func is null!!");
        return;
    }
    tgl->onValueChanged.RemoveAllListeners();
    tgl->onValueChanged.AddListener(std::move(action));
    AddOnce(R().togglesCache, tgl);
}

void UIUtils::PauseAllButtonClick() {
    for (auto& h : R().buttonsCache)
        if (MyButton* b = h.Get()) b->PauseClick();
}

void UIUtils::PauseAllButtonClick(MyButton* btn) {
    auto& list = R().buttonsCache;
    // The count includes handles of destroyed buttons, which the loop then skips.
    UILog::Info(CountLine("PauseAllButtonClick buttonsCache Count:", list.size()));
    for (auto& h : list)
        if (MyButton* b = h.Get(); b && b != btn) b->PauseClick();
}

void UIUtils::PauseAllToggleClick() {
    for (auto& h : R().togglesCache)
        if (MyToggle* t = h.Get()) t->PauseClick();
}

// Calls AllowClick on every live bound button, whoever paused it, and leaves the tutorial's own
// list as it is.
void UIUtils::AllowAllButtonClick() {
    auto& list = R().buttonsCache;
    UILog::Info(CountLine("AllowAllButtonClick buttonsCache Count:", list.size()));
    for (auto& h : list)
        if (MyButton* b = h.Get()) b->AllowClick();
}

void UIUtils::AllowAllToggleClick() {
    for (auto& h : R().togglesCache)
        if (MyToggle* t = h.Get()) t->AllowClick();
}

// The cast picks the button overload; a bare nullptr would fit the MyToggle one equally well and
// not compile.
void UIUtils::TutorialPauseAllButtonClick() { TutorialPauseAllButtonClick(static_cast<MyButton*>(nullptr)); }

void UIUtils::TutorialPauseAllButtonClick(MyButton* btn) {
    auto& r = R();
    UILog::Info(CountLine("TutorialPauseAllButtonClick buttonsCache Count:", r.buttonsCache.size()));
    for (auto& h : r.buttonsCache) {
        MyButton* b = h.Get();
        if (!b) {
            if (btn) UILog::Warning("tutorial pause button btn is null !!!!");
            continue;
        }
        // Only buttons paused by this call are recorded. With A clickable, B not clickable and C
        // passed as btn, the list gains A alone, so TutorialAllowAllButtonClick does not touch B.
        if (b == btn || !b->IsClickable()) continue;
        b->PauseClick();
        AddOnce(r._pauseButtonCache, b);
    }
}

void UIUtils::TutorialPauseAllToggleClick() { TutorialPauseAllButtonClick(static_cast<MyToggle*>(nullptr)); }

void UIUtils::TutorialPauseAllButtonClick(MyToggle* toggle) {
    auto& r = R();
    UILog::Info(CountLine("TutorialPauseAllButtonClick togglesCache Count:", r.togglesCache.size()));
    for (auto& h : r.togglesCache) {
        MyToggle* t = h.Get();
        if (!t || t == toggle || !t->interactable()) continue;
        t->PauseClick();
        AddOnce(r._pauseToggleCache, t);
    }
}

void UIUtils::TutorialAllowAllButtonClick() {
    // Moved out before the loop, so a tutorial pause started from within AllowClick would fill a
    // new list and not disturb the iteration.
    auto paused = std::move(R()._pauseButtonCache);
    R()._pauseButtonCache.clear();
    for (auto& h : paused)
        if (MyButton* b = h.Get()) b->AllowClick();
}

void UIUtils::TutorialAllowAllToggleClick() {
    auto paused = std::move(R()._pauseToggleCache);
    R()._pauseToggleCache.clear();
    for (auto& h : paused)
        if (MyToggle* t = h.Get()) t->AllowClick();
}

void UIUtils::TransSetParent(engine::Node* trans, engine::Node* target, bool worldStays) {
    if (!trans || !target) {
        UILog::Error("trans or target is null!! please check");
        return;
    }
    // Read before SetParent, as the world position depends on the parent. Only the position is put
    // back; rotation and scale are not.
    const engine::Vec2 world = trans->rect().WorldPosition();
    trans->SetParent(target);
    if (worldStays) trans->rect().SetWorldPosition(world);
}

void UIUtils::ObjectSetParent(engine::Node* obj, engine::Node* parent, bool worldPositionStays) {
    if (!obj || !parent) {
        UILog::Error("GameObjectSetParent  obj or parent is null!");
        return;
    }
    const engine::Vec2 world = obj->rect().WorldPosition();
    obj->SetParent(parent);
    if (worldPositionStays) obj->rect().SetWorldPosition(world);
}

void UIUtils::SetFXEffectToEffectLayer(engine::Node* obj) {
    if (!obj) {
        UILog::Error("SetFXEffectToEffectLayer  obj  is null!");
        return;
    }
    if (UIRoot* root = UIRoot::Instance(); root && root->effectRoot) obj->SetParent(root->effectRoot);
}

// Moves the window only when the root and the layer's node exist; uiBaseType is updated either
// way.
void UIUtils::ChangeUIType(UIBase* ui, UIBaseType type) {
    if (!ui) return;
    UIRoot* root = UIRoot::Instance();
    engine::Node* target = nullptr;
    if (root) {
        if (type == UIBaseType::PopUp)
            target = root->popupRoot;
        else if (type == UIBaseType::Fixed)
            target = root->fixedRoot;
        else if (type == UIBaseType::Normal)
            target = root->normalRoot;
    }
    if (type != UIBaseType::PopUp && type != UIBaseType::Fixed && type != UIBaseType::Normal)
        UILog::Error("未知的UIBaseType!!!");
    else if (target)
        ui->node()->SetParent(target);
    ui->uiBaseType = type;
    UILog::Info("切换UI:" + ui->node()->name() + " 切换后层级" + UIBaseTypeName(type));
}

void UIUtils::TransformReset(engine::Node* obj) {
    if (!obj) return;
    obj->rect().anchoredPosition = {0, 0};
    obj->rect().localRotation = 0;
    obj->rect().localScale = {1, 1};
}

void UIUtils::ChangeSpriteToImage(engine::Image* image, const engine::Sprite* sprite) {
    if (!image) {
        UILog::Error("Change Image image is null~~");
        return;
    }
    if (!sprite) {
        UILog::Error("Change Image sprite is null~~");
        return;
    }
    // The rect keeps its size; a caller that wants the sprite's own size calls SetNativeSize
    // afterwards, as UIToolTipView does for its picture.
    image->sprite = *sprite;
}

void UIUtils::ClearAllChildren(engine::Node* obj) {
    if (!obj) return;
    // Gathered first, because detaching a child while walking the parent would shift the indices
    // of the others.
    std::vector<engine::Node*> children;
    for (int i = obj->ChildCount() - 1; i >= 0; --i) children.push_back(obj->Child(i));
    for (engine::Node* c : children) engine::Node::Destroy(c);
    // Detached at once, so the parent is empty now; the destruction completes at the frame's end.
    for (engine::Node* c : children) c->SetParent(nullptr);
}

}  // namespace Framework
