#pragma once
// The window manager. Windows are opened and closed by class name; each is loaded from its
// template (UIConfig.json maps class names to template paths) on first use, fitted to the safe
// area, put under its layer's root and kept for the rest of the run.
//
// Layers and their rules:
//   Normal, Fixed, NonFixed, Menu: shown once (a repeated show only refreshes), closed with the
//     exit animation (Menu windows cannot be closed);
//   PopUp: queued pop-ups (isFirstView) show one at a time in order; stacked pop-ups open over
//     everything; the dimming mask lies directly under the top pop-up and goes away once no
//     pop-up is left (BackGroundMove true when it comes up, false when it goes);
//   Page: one page at a time; Tutorial: shown and hidden at once.
#include <any>
#include <deque>
#include <map>
#include <memory>
#include <stack>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset_manager.h"
#include "engine/core/object.h"
#include "framework/singleton.h"
#include "framework/ui/ui_base.h"
#include "framework/ui/ui_root.h"

namespace engine {
class Node;
}

namespace Framework {

struct UIPopStackInfo {
    std::string UIBaseName;
    std::any UIData;
};

class UIManager : public Singleton<UIManager> {
public:
    static constexpr const char* kUIConfigPath = "Assets/GameAssets/UIConfig/UIConfig.json";

    void Init();
    void InitUIPrefabPath();

    void ShowUIForms(const std::string& uiBaseName, std::any data = {}, std::any type = {});
    template <class T>
    void ShowUIForms(std::any data = {}, std::any type = {}) {
        ShowUIForms(std::string(T::kUIName), std::move(data), std::move(type));
    }
    void CloseUIForms(const std::string& uiBaseName);
    template <class T>
    void CloseUIForms() {
        CloseUIForms(std::string(T::kUIName));
    }

    // Loads the window if needed and leaves it inactive with its data; null when it cannot load.
    UIBase* PreloadUIForms(const std::string& uiBaseName, std::any data = {}, std::any type = {});
    template <class T>
    T* PreloadUIForms(std::any data = {}, std::any type = {}) {
        return dynamic_cast<T*>(PreloadUIForms(std::string(T::kUIName), std::move(data), std::move(type)));
    }

    // An embedded view under `parent`, entered at once; pages are made once and reused.
    UIBase* ShowUIPrefabs(const std::string& uiBaseName, engine::Node* parent, std::any data, bool isPage);
    template <class T>
    T* ShowUIPrefabs(engine::Node* parent, std::any data = {}, bool isPage = false) {
        return dynamic_cast<T*>(ShowUIPrefabs(std::string(T::kUIName), parent, std::move(data), isPage));
    }

    // Starts loading the template of a window; null (logged) when it has no path.
    engine::AssetRequestPtr LoadUIBaseAsync(const std::string& uiBaseName);

    void CloseUIToAllPage();
    void CloseAllUIToPopShow();
    void PopUIForm();
    int GetPopUpCount() const;
    void CloseMask(bool isShow);
    void MaskClose();
    void ResetPopMask(UIBase* window);
    void ShowPopCache();

    // The loaded window of that name (loading it when needed), or null.
    UIBase* GetUIBase(const std::string& name);
    // The loaded window of that name without loading it.
    UIBase* FindLoaded(const std::string& name) const;
    template <class T>
    T* FindLoaded() const {
        return dynamic_cast<T*>(FindLoaded(std::string(T::kUIName)));
    }

    // Where a window's template lives ("" when UIConfig.json has no entry).
    std::string PathOf(const std::string& name) const;
    const std::map<std::string, std::string>& UIPathDic() const { return UIPathDic_; }

    // The queued pop-ups (head first) and stacked pop-ups (oldest first) by name.
    std::vector<std::string> QueuedPopUps() const;
    std::vector<std::string> StackedPopUps() const;
    bool IsShown(const std::string& name) const { return _showUICacheDic.count(name) > 0; }

    // Fits a window's root rect to the screen's safe area.
    static void ScreenAdaptation(UIBase* window);

private:
    friend class Singleton<UIManager>;
    UIManager() = default;
    UIBase* LoadUIForm(const std::string& name);
    UIBase* Instantiate(const std::string& name, engine::AssetRequestPtr& request);
    engine::Node* LayerRoot(UIBaseType type) const;
    void AddUIToPopShowCache(UIBase* window);
    void ShowPlain(UIBase* window, const std::string& name);
    void ShowPage(UIBase* window, const std::string& name);
    void Prune();
    bool MaskIsUp() const;

    UIRoot* _uicanvasRoot = nullptr;
    std::map<std::string, engine::Handle<UIBase>> _allUICacheDic;
    std::map<std::string, engine::Handle<UIBase>> _pageCacheDic;
    std::map<std::string, engine::Handle<UIBase>> _showUICacheDic;
    std::map<std::string, engine::Handle<UIBase>> _showPageCacheDic;
    std::map<std::string, std::string> UIPathDic_;
    std::stack<UIPopStackInfo> _uiPopFormStack;
    std::deque<engine::Handle<UIBase>> _popShowUICacheList;
    std::vector<engine::Handle<UIBase>> _popStackCacheList;
};

}  // namespace Framework
