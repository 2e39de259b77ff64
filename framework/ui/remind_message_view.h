#pragma once
// The toasts on screen. The toast layer is made once, on the first toast, from its template: a
// canvas whose first child is the toast item. Every toast of Message gets its own item from the
// layer's pool "RemindMessage" (with the short sound "tips"), fades with the toast's opacity and
// goes back to the pool when the toast vanishes.
#include <cstdint>
#include <map>
#include <string>

#include "engine/core/component.h"
#include "engine/core/node.h"
#include "engine/render/color.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/object_pool.h"
#include "framework/message.h"

namespace Framework {

// One toast item of the layer.
class RemindMessageView : public engine::Cloneable<RemindMessageView> {
public:
    engine::Text* content = nullptr;
    engine::Color defaultColor = engine::Color::White();
    engine::CanvasGroup* canvasGrp = nullptr;
    engine::Node* imageTrans = nullptr;
    float vanishTime = RemindMessage::kDefaultVanishTime;
    std::uint64_t toastId = 0;

    // Shows the text; the item is fully opaque at its place again.
    void SetMessage(const RemindMessage& toast);
    // Notes where the parts lie under the item (the template reader calls it once they are set).
    void RecordParts();
    void Awake() override;
    void OnEnable() override;

private:
    bool coloured_ = false;
    // Where the referenced parts lie under the item, so a copy of the item finds its own.
    std::string contentPath_, groupPath_, imagePath_;
};

// The layer: listens to Message and keeps one item per visible toast.
class RemindMessageLayer : public engine::Component {
public:
    static constexpr const char* RemindMessagePrefabPath =
        "Assets/GameAssets/BundleRes/Prefab/UI/CommonlyUsedUI/UIRemindMessage/RemindMessage.prefab";
    static constexpr const char* kPoolName = "RemindMessage";

    // Starts listening to the toasts (once); the layer itself is made on the first toast.
    static void Install();
    // The layer, once made.
    static RemindMessageLayer* Current();

    engine::NodePool* _pool = nullptr;
    engine::Handle<engine::Node> _cloneObj;

    // The item showing that toast, or null.
    RemindMessageView* ItemOf(std::uint64_t toastId) const;
    int ShownCount() const { return static_cast<int>(items_.size()); }

    void LateUpdate() override;
    void OnDestroy() override;

private:
    static void OnToast(const RemindMessage& toast, Message::Change change);
    void Show(const RemindMessage& toast);
    void Vanish(const RemindMessage& toast);

    std::map<std::uint64_t, engine::Handle<RemindMessageView>> items_;
};

}  // namespace Framework
