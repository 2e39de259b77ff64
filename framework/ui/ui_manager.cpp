/*
 * Opens, stacks, queues and closes the game's windows. ShowUIForms fetches a window from the cache
 * or loads it from its configured template, stores its arguments, and dispatches on its layer
 * type; CloseUIForms finds it by the same name and undoes that. Pop-ups live in two lists: a queue
 * for isFirstView windows, shown one at a time, and a stack for the others, which open over one
 * another. Both share one mask, which ResetPopMask raises and MaskClose lowers or moves once a
 * pop-up has gone. Init must come first, since it supplies the root and the path table.
 */
#include "framework/ui/ui_manager.h"

#include <algorithm>

#include "engine/assets/asset_manager.h"
#include "engine/core/node.h"
#include "engine/ui/event_system.h"
#include "engine/ui/screen.h"
#include "framework/event_center.h"
#include "framework/json_util.h"
#include "framework/ui/remind_message_view.h"
#include "framework/ui/ui_components.h"
#include "framework/ui/ui_hooks.h"
#include "framework/ui/ui_log.h"

namespace Framework {
namespace {

void BroadcastBackGroundMove(bool locked) { EventCenter::Broadcast(EventMsgType::BackGroundMove, locked); }

const std::string kUnknownType = "未知的UI类型";
// How long after the last pop-up has gone a new press is dropped: the second tap of a double tap
// on its button must not reach the village under it.
constexpr float kTapThroughHoldSeconds = 0.3f;
constexpr float kTapThroughHoldPixels = 60;

}  // namespace

void UIManager::Init() {
    UILog::Info("UIManager 初始化");
    // The root's template names these components, so their readers must be registered before it is
    // instantiated below.
    RegisterUIComponents();
    RemindMessageLayer::Install();  // toasts show from now on
    engine::Node* root = engine::AssetManager::InstantiateResource(UIRoot::kResourcePath, nullptr);
    if (!root) UILog::Error(std::string("UI root template missing: ") + UIRoot::kResourcePath);
    _allUICacheDic.clear();
    _pageCacheDic.clear();
    _showUICacheDic.clear();
    _showPageCacheDic.clear();
    _uiPopFormStack = {};
    _popShowUICacheList.clear();
    _popStackCacheList.clear();
    // If this is null, the methods that need the root ask UIRoot::Instance() again when they run.
    _uicanvasRoot = UIRoot::Instance();
    InitUIPrefabPath();
}

void UIManager::InitUIPrefabPath() {
    auto map = JsonUtil::ReadJsonFileToDictionary(kUIConfigPath);
    if (!map) {
        UILog::Error("UIConfig.json加载有误 请检查!!");
        return;
    }
    // Reached only after a successful read; a failed one leaves the earlier path table in place.
    UIPathDic_ = std::move(*map);
}

std::string UIManager::PathOf(const std::string& name) const {
    auto it = UIPathDic_.find(name);
    return it == UIPathDic_.end() ? std::string() : it->second;
}

UIBase* UIManager::FindLoaded(const std::string& name) const {
    auto it = _allUICacheDic.find(name);
    return it == _allUICacheDic.end() ? nullptr : it->second.Get();
}

// Gives null for NonFixed, which has no layer of its own, and for every type while there is no
// root. Callers then leave the window's parent as it is.
engine::Node* UIManager::LayerRoot(UIBaseType type) const {
    UIRoot* r = _uicanvasRoot ? _uicanvasRoot : UIRoot::Instance();
    if (!r) return nullptr;
    switch (type) {
        case UIBaseType::Normal:
            return r->normalRoot;
        case UIBaseType::Fixed:
            return r->fixedRoot;
        case UIBaseType::PopUp:
            return r->popupRoot;
        case UIBaseType::Menu:
            return r->menuRoot;
        case UIBaseType::Page:
            return r->pageRoot;
        case UIBaseType::Tutorial:
            return r->tutorialRoot;
        case UIBaseType::NonFixed:
            return nullptr;
    }
    return nullptr;
}

// On success the asset request is stored in the window, which keeps it from then on. Each failure
// after loading releases the request here, and a node without a UIBase is destroyed as well, so
// the caller has nothing to tidy up.
UIBase* UIManager::Instantiate(const std::string& name, engine::AssetRequestPtr& request) {
    const std::string path = PathOf(name);
    if (path.empty()) {
        UILog::Error("加载的UI路径为空  UIName:" + name);
        return nullptr;
    }
    engine::Node* made = engine::AssetManager::Instantiate(path, nullptr, &request);
    if (!made) {
        UILog::Error("UIPrefab is null PrefabName:" + path + "  UIBaseName:" + name);
        engine::AssetManager::Release(request);
        return nullptr;
    }
    UIBase* window = made->GetComponent<UIBase>();
    if (!window) {
        UILog::Error("UIBase is null! 请先确认窗体预设对象上是否加载了UIBase的子类脚本！ UIBaseName:" + name);
        engine::Node::Destroy(made);
        engine::AssetManager::Release(request);
        return nullptr;
    }
    window->assetRequest = request;
    return window;
}

UIBase* UIManager::LoadUIForm(const std::string& name) {
    engine::AssetRequestPtr request;
    UIBase* window = Instantiate(name, request);
    if (!window) return nullptr;
    ScreenAdaptation(window);
    // Loading and opening are separate steps: the window stays inactive until it is entered, which
    // lets PreloadUIForms use the same path without anything appearing.
    window->node()->SetActive(false);
    // A window without a layer of its own that is opened by type has no caller to place it: it
    // floats on the fixed layer with the top bar, or nothing would draw it or take its touches.
    // (On the normal layer the village map, shown again after a page, would cover it.)
    const bool placed = window->uiBaseType == UIBaseType::NonFixed;
    const UIBaseType layerType = placed ? UIBaseType::Fixed : window->uiBaseType;
    if (engine::Node* layer = LayerRoot(layerType)) window->node()->SetParent(layer);
    _allUICacheDic[name] = window;
    return window;
}

UIBase* UIManager::GetUIBase(const std::string& name) {
    // A window already marked for destruction counts as gone. A fresh one is loaded and takes over
    // its cache entry, so callers do not receive a node that is about to vanish.
    if (UIBase* live = FindLoaded(name); live && !live->node()->IsDestroyPending()) return live;
    UIBase* window = LoadUIForm(name);
    if (window) window->InitDoneAction();
    return window;
}

// Anchors the window to the safe area as fractions of the screen. On 1080 x 2340 with a safe area
// at y = 60 and 2200 high, y becomes 30, so the anchors run from 30 / 2340 = 0.013 to 2230 / 2340
// = 0.953. If the screen or the safe area has no size, the window fills its parent.
void UIManager::ScreenAdaptation(UIBase* window) {
    if (!window) return;
    UILog::Info("开始进行屏幕适配" + window->node()->name());
    const engine::Rect safe = engine::Screen::SafeArea();
    const float w = engine::Screen::Width(), h = engine::Screen::Height();
    engine::Vec2 min{0, 0}, max{1, 1};
    if (safe.width > 0 && safe.height > 0 && w > 0 && h > 0) {
        float y = safe.y;
        if (y > 0) y /= 2;  // the bottom inset is halved and the area moves down by as much
        min = {safe.x / w, y / h};
        max = {(safe.x + safe.width) / w, (y + safe.height) / h};
    }
    engine::RectTransform& rt = window->node()->rect();
    rt.anchorMin = min;
    rt.anchorMax = max;
    // With zero offset and zero size delta the rectangle is exactly the anchored area, whatever
    // the template had set.
    rt.anchoredPosition = {0, 0};
    rt.sizeDelta = {0, 0};
    UILog::Info("屏幕适配成功" + window->node()->name());
}

void UIManager::ShowUIForms(const std::string& name, std::any data, std::any type) {
    UIBase* window = GetUIBase(name);
    if (!window) {
        UILog::Error("加载的UI不存在 请检查:" + name);
        return;
    }
    // The arguments are in place before the dispatch, so OnEnter and OnShow can read them. They
    // replace the former ones even when the new ones are empty.
    window->type = std::move(type);
    window->data = std::move(data);
    window->myName = name;
    switch (window->uiBaseType) {
        case UIBaseType::PopUp:
            AddUIToPopShowCache(window);
            break;
        case UIBaseType::Page:
            ShowPage(window, name);
            break;
        case UIBaseType::Tutorial: {
            UIRoot* r = _uicanvasRoot ? _uicanvasRoot : UIRoot::Instance();
            if (r && r->tutorialRoot && r->tutorialRoot->ChildCount() == 0) window->node()->SetParent(r->tutorialRoot);
            window->OnEnter();
            break;
        }
        case UIBaseType::Normal:
        case UIBaseType::Fixed:
        case UIBaseType::NonFixed:
        case UIBaseType::Menu:
            ShowPlain(window, name);
            break;
        default:
            UILog::Error(kUnknownType);
            break;
    }
}

void UIManager::ShowPlain(UIBase* window, const std::string& name) {
    const std::string key(window->UIName());
    // A window still listed as open gets OnShow; one that is new or was closed gets OnEnter. The
    // key is the window's own UIName, and CloseUIForms must use the same key to find it.
    if (_showUICacheDic.count(key) && _showUICacheDic[key].Get()) {
        window->OnShow();
        return;
    }
    _showUICacheDic[key] = window;
    window->OnEnter();
}

void UIManager::ShowPage(UIBase* window, const std::string&) {
    // The other pages are switched off first, and the wanted page too if it was open, so OnEnter
    // has to come after this.
    CloseUIToAllPage();
    window->OnEnter();
    const std::string key(window->UIName());
    if (!_showPageCacheDic.count(key)) _showPageCacheDic[key] = window;
    window->node()->SetAsLastSibling();
}

// Removes entries whose window has been destroyed. The pop-up methods call it first because they
// then use the front or back entry without a null check.
void UIManager::Prune() {
    std::erase_if(_popStackCacheList, [](const engine::Handle<UIBase>& h) { return !h.Get(); });
    std::erase_if(_popShowUICacheList, [](const engine::Handle<UIBase>& h) { return !h.Get(); });
}

void UIManager::AddUIToPopShowCache(UIBase* window) {
    Prune();
    // Asking again for the pop-up at the head of the queue just shows it anew; it is not queued a
    // second time.
    if (!_popShowUICacheList.empty() && _popShowUICacheList.front().Get() == window) {
        window->OnShow();
        return;
    }
    if (window->isFirstView) {
        _popShowUICacheList.emplace_back(window);
        // A size of 1 means nothing was ahead of it, so it opens now. With A open, adding B makes
        // the size 2 and B waits; closing A removes the head and ShowPopCache opens B.
        if (_popShowUICacheList.size() == 1) ShowPopCache();
        return;
    }
    if (std::find(_popStackCacheList.begin(), _popStackCacheList.end(), engine::Handle<UIBase>(window)) !=
        _popStackCacheList.end()) {
        // A pop-up already in the stack keeps its place in the list.
        window->OnShow();
        return;
    }
    _popStackCacheList.emplace_back(window);
    ResetPopMask(window);
    window->OnEnter();
}

void UIManager::ShowPopCache() {
    Prune();
    if (_popShowUICacheList.empty()) return;
    UIBase* head = _popShowUICacheList.front().Get();
    ResetPopMask(head);
    head->OnEnter();
}

void UIManager::ResetPopMask(UIBase* window) {
    UIRoot* r = _uicanvasRoot ? _uicanvasRoot : UIRoot::Instance();
    if (!r || !r->popMask) return;
    // The background is locked only when the mask goes from hidden to shown, so a second pop-up
    // opened over the first does not broadcast again.
    if (!r->popMask->ActiveSelf()) {
        r->popMask->SetActive(true);
        BroadcastBackGroundMove(true);
    }
    // The order matters: the mask goes to the top, then the window above it, which leaves the mask
    // covering everything else in the layer.
    r->popMask->SetAsLastSibling();
    if (window) window->node()->SetAsLastSibling();
}

void UIManager::CloseUIForms(const std::string& name) {
    // Looks in the cache without loading, so closing a window that was never opened costs nothing.
    UIBase* window = FindLoaded(name);
    if (!window) return;
    switch (window->uiBaseType) {
        case UIBaseType::Normal:
        case UIBaseType::Fixed:
        case UIBaseType::NonFixed: {
            const std::string key(window->UIName());
            if (auto it = _showUICacheDic.find(key); it != _showUICacheDic.end()) {
                window->OnExit();
                _showUICacheDic.erase(it);
            }
            break;
        }
        case UIBaseType::PopUp: {
            Prune();
            const engine::Handle<UIBase> h(window);
            const bool listed =
                std::find(_popStackCacheList.begin(), _popStackCacheList.end(), h) != _popStackCacheList.end() ||
                std::find(_popShowUICacheList.begin(), _popShowUICacheList.end(), h) != _popShowUICacheList.end();
            // A pop-up that is not on screen never finishes closing, so its mask step runs now.
            const bool finishesLater = window->IsActiveAndEnabled();
            if (!listed && !finishesLater) break;  // not open: nothing to close, nothing to tell
            // finishesLater was read before this call because OnExit can change the state it is
            // taken from.
            window->OnExit();
            std::erase(_popStackCacheList, h);
            if (!_popShowUICacheList.empty() && _popShowUICacheList.front() == h) {
                // The one on screen: the next waiting pop-up shows at once.
                _popShowUICacheList.pop_front();
                if (!_popShowUICacheList.empty()) ShowPopCache();
            } else if (auto it = std::find(_popShowUICacheList.begin(), _popShowUICacheList.end(), h);
                       it != _popShowUICacheList.end()) {
                // Still waiting its turn: only its own entry leaves the queue.
                _popShowUICacheList.erase(it);
            }
            if (!finishesLater) MaskClose();
            break;
        }
        case UIBaseType::Page:
            // The page's entry stays after hiding, so CloseUIToAllPage can still reach it.
            if (_showPageCacheDic.count(std::string(window->UIName()))) window->OnHide();
            break;
        case UIBaseType::Tutorial:
            window->OnHide();
            break;
        default:
            UILog::Error(kUnknownType);
            break;
    }
}

// Puts the mask where the remaining pop-ups need it. Stacked ones come first: the mask goes
// directly under the newest. With only queued ones left, it drops to the back of the layer and the
// head of the queue comes to the front. With none left it is switched off and the background may
// move again.
void UIManager::MaskClose() {
    Prune();
    UIRoot* r = _uicanvasRoot ? _uicanvasRoot : UIRoot::Instance();
    if (!r || !r->popMask) return;
    if (!_popStackCacheList.empty()) {
        r->popMask->SetAsLastSibling();
        _popStackCacheList.back()->node()->SetAsLastSibling();
        return;
    }
    r->popMask->SetAsFirstSibling();
    if (!_popShowUICacheList.empty()) {
        _popShowUICacheList.front()->node()->SetAsLastSibling();
        return;
    }
    r->popMask->SetActive(false);
    engine::EventSystem::HoldPressesNearLastPress(kTapThroughHoldSeconds, kTapThroughHoldPixels);
    // While the tutorial's guide window is up the background stays locked, although the mask is
    // gone.
    if (!UIHooks::TutorialViewActive()) BroadcastBackGroundMove(false);
}

void UIManager::CloseAllUIToPopShow() {
    Prune();
    bool anyFinishesLater = false;
    auto exit = [&](UIBase* w) {
        // Taken before OnExit, as in CloseUIForms. One active window is enough for the mask to be
        // left to the closing that follows.
        anyFinishesLater = anyFinishesLater || w->IsActiveAndEnabled();
        w->OnExit();
    };
    while (!_popStackCacheList.empty()) {
        UIBase* w = _popStackCacheList.front().Get();
        // The entry leaves the list before its OnExit runs, so a call back into the manager no
        // longer finds the window listed.
        _popStackCacheList.erase(_popStackCacheList.begin());
        exit(w);
    }
    while (!_popShowUICacheList.empty()) {
        UIBase* w = _popShowUICacheList.front().Get();
        _popShowUICacheList.pop_front();
        if (w) exit(w);
    }
    // None of them was on screen: no close will take the mask down, so it goes now.
    if (!anyFinishesLater && MaskIsUp()) MaskClose();
}

void UIManager::CloseUIToAllPage() {
    // Switches the nodes off without calling OnHide or OnExit; the pages stay in the dictionary.
    for (auto& [name, page] : _showPageCacheDic)
        if (UIBase* p = page.Get()) p->node()->SetActive(false);
}

void UIManager::PopUIForm() {
    // Nothing is reopened while a queued pop-up exists; stacked ones do not hold it back.
    if (!_popShowUICacheList.empty() || _uiPopFormStack.empty()) return;
    UIPopStackInfo top = _uiPopFormStack.top();
    // Removed before it is shown, so a nested call made during opening cannot reopen the same
    // entry.
    _uiPopFormStack.pop();
    ShowUIForms(top.UIBaseName, top.UIData);
}

// Counts the queue, including those still waiting, but not the stacked pop-ups. Being const it
// cannot prune, so it skips dead handles instead.
int UIManager::GetPopUpCount() const {
    return static_cast<int>(std::count_if(_popShowUICacheList.begin(), _popShowUICacheList.end(),
                                          [](const engine::Handle<UIBase>& h) { return h.Get() != nullptr; }));
}

bool UIManager::MaskIsUp() const {
    UIRoot* r = _uicanvasRoot ? _uicanvasRoot : UIRoot::Instance();
    return r && r->popMask && r->popMask->ActiveSelf();
}

// The flag goes straight to the mask: true shows it and false hides it. Neither case reorders the
// layer, broadcasts to the background or holds back presses, unlike ResetPopMask and MaskClose.
void UIManager::CloseMask(bool isShow) {
    UIRoot* r = _uicanvasRoot ? _uicanvasRoot : UIRoot::Instance();
    if (r && r->popMask) r->popMask->SetActive(isShow);
}

// Loads the window and stores its arguments but does not enter it. A later ShowUIForms finds it in
// the cache and overwrites these arguments with its own.
UIBase* UIManager::PreloadUIForms(const std::string& name, std::any data, std::any type) {
    UIBase* window = GetUIBase(name);
    if (!window) {
        UILog::Error("加载的UI不存在 请检查:" + name);
        return nullptr;
    }
    window->type = std::move(type);
    window->data = std::move(data);
    window->myName = name;
    return window;
}

// Makes a view for the caller to place, outside the layer bookkeeping: it is not in the cache
// CloseUIForms searches and gets no screen adaptation. Without isPage each call builds a new
// instance; with it, the live view kept under that name is entered again.
UIBase* UIManager::ShowUIPrefabs(const std::string& name, engine::Node* parent, std::any data, bool isPage) {
    UIBase* view = nullptr;
    if (isPage)
        if (auto it = _pageCacheDic.find(name); it != _pageCacheDic.end()) view = it->second.Get();
    if (!view) {
        engine::AssetRequestPtr request;
        view = Instantiate(name, request);
        // The parent is applied to a newly made NonFixed view only; a cached page stays where it
        // is.
        if (view && view->uiBaseType == UIBaseType::NonFixed && parent) view->node()->SetParent(parent);
        if (view && isPage) _pageCacheDic[name] = view;
    }
    if (!view) {
        UILog::Error("加载的baseView 为空！");
        return nullptr;
    }
    view->data = std::move(data);
    view->myName = name;
    view->OnEnter();
    return view;
}

engine::AssetRequestPtr UIManager::LoadUIBaseAsync(const std::string& name) {
    const std::string path = PathOf(name);
    if (path.empty()) {
        UILog::Error("加载的UI路径为空  UIName:" + name);
        return nullptr;
    }
    // Loads just the template, with no window made or cached. The caller gets the request to
    // follow, or null if the name has no path.
    return engine::AssetManager::LoadAsync(path, engine::AssetKind::Template);
}

// Runs from the head, the one on screen, to the last still waiting.
std::vector<std::string> UIManager::QueuedPopUps() const {
    std::vector<std::string> out;
    for (auto& h : _popShowUICacheList)
        if (UIBase* w = h.Get()) out.emplace_back(w->UIName());
    return out;
}

// Runs from the oldest to the newest, so the last name is the one MaskClose would bring to the
// front.
std::vector<std::string> UIManager::StackedPopUps() const {
    std::vector<std::string> out;
    for (auto& h : _popStackCacheList)
        if (UIBase* w = h.Get()) out.emplace_back(w->UIName());
    return out;
}

}  // namespace Framework
