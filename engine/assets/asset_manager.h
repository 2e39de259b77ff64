#pragma once
// The asset manager: content loaded by asset path ("Assets/GameAssets/UIConfig/UIConfig.json"),
// resolved inside the content root (see text_asset.h). Every load hands out a request that holds
// one reference to the loaded asset; releasing the request drops it, and an asset nobody holds
// any more is unloaded. Loads are synchronous or asynchronous (done on a later frame; tasks can
// co_await the request).
//
// Kinds of asset: text, window templates (template.h) and atlases (atlas.h). Built-in resources
// live under the content root's "Resources" folder and are named without extension
// ("Prefab/UICanvas").
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Node;
struct TemplateAsset;
struct AtlasAsset;

enum class AssetKind { Text, Template, Atlas };

class AssetRequest {
public:
    const std::string& path() const { return path_; }
    AssetKind kind() const { return kind_; }
    bool IsDone() const { return done_; }
    // Done and loaded.
    bool Succeeded() const;
    bool Released() const { return released_; }

    const std::string* Text() const;
    const TemplateAsset* Template() const;
    const AtlasAsset* Atlas() const;

    struct Entry;

private:
    friend class AssetManager;
    std::string path_;
    AssetKind kind_ = AssetKind::Text;
    bool done_ = false;
    bool released_ = false;
    bool resource_ = false;
    std::shared_ptr<Entry> entry_;
};

using AssetRequestPtr = std::shared_ptr<AssetRequest>;

class AssetManager {
public:
    // A failed load still gives a request (done, not succeeded) and logs the error.
    static AssetRequestPtr Load(std::string_view path, AssetKind kind);
    static AssetRequestPtr LoadAsync(std::string_view path, AssetKind kind);
    // A built-in resource by name.
    static AssetRequestPtr LoadResource(std::string_view name, AssetKind kind);

    // Drops the request's reference; a second release of the same request does nothing.
    static void Release(const AssetRequestPtr& request);
    // Unloads every asset that no request object references any more (requests dropped without
    // a release keep their asset until then); answers how many were unloaded.
    static int UnloadUnusedAssets();
    // References held on a loaded asset (0: not loaded).
    static int RefCount(std::string_view path, AssetKind kind);
    static int LoadedCount();

    // Loads the template at `path` and makes its node tree under `parent` (see template.h);
    // the request, if asked for, keeps the template loaded until it is released. Null when the
    // template cannot be loaded.
    static Node* Instantiate(std::string_view path, Node* parent, AssetRequestPtr* request = nullptr);
    static Node* InstantiateResource(std::string_view name, Node* parent, AssetRequestPtr* request = nullptr);

    static void Reset();

private:
    static AssetRequestPtr Request(std::string_view path, AssetKind kind, bool resource, bool async);
    static void FinishPending();
};

}  // namespace engine
