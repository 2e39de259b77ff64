/*
 * Keeps one parsed copy of an asset per path, kind and origin in a table, and hands out requests
 * that share it. A load builds the table key, reuses the entry found there or reads and parses the
 * file on the spot, then counts the request in the entry's refs. An asynchronous load does the
 * same work at once and only delays its done flag until the frame loop's Services hook runs.
 * Release undoes the count, and the last one takes the entry out of the table.
 */
#include "engine/assets/asset_manager.h"

#include <map>
#include <optional>
#include <vector>

#include "engine/assets/atlas.h"
#include "engine/assets/template_asset.h"
#include "engine/assets/text_asset.h"
#include "engine/core/frame_loop.h"
#include "engine/core/log.h"
#include "engine/core/reset.h"
#include "engine/json/json.h"

namespace engine {

struct AssetRequest::Entry {
    AssetKind kind = AssetKind::Text;
    std::string key;
    // Counted by hand in Request and Release, apart from the shared_ptr count: a request dropped
    // without a release leaves its count standing here, which is why UnloadUnusedAssets looks at
    // use_count instead.
    int refs = 0;
    bool ok = false;
    std::string text;
    TemplateAsset templ;
    AtlasAsset atlas;
};

namespace {

struct ManagerState {
    std::map<std::string, std::shared_ptr<AssetRequest::Entry>> loaded;
    std::vector<AssetRequestPtr> pending;  // asynchronous loads that finish next frame
    int hook = 0;
};

ManagerState& M() {
    static ManagerState state;
    Resets::Register(&state, [] { state = ManagerState{}; });
    return state;
}

const char* KindName(AssetKind k) {
    switch (k) {
        case AssetKind::Text:
            return "text";
        case AssetKind::Template:
            return "template";
        case AssetKind::Atlas:
            return "atlas";
    }
    return "?";
}

// The kind is part of the key, so one path can be loaded both as text and as an atlas:
// "text:a.json" and "atlas:a.json". A template resource named Prefab/UICanvas gives
// "res:template:Prefab/UICanvas" and cannot meet a content path of the same name.
std::string Key(std::string_view path, AssetKind kind, bool resource) {
    return std::string(resource ? "res:" : "") + KindName(kind) + ":" + std::string(path);
}

// Reads and parses an asset; false (logged) when it cannot.
bool Fill(AssetRequest::Entry& e, std::string_view path, bool resource) {
    std::optional<std::string> text = resource ? assets::LoadResourceText(path) : assets::LoadText(path);
    if (!text) {
        Log::Error("Asset not found: " + std::string(path));
        return false;
    }
    switch (e.kind) {
        case AssetKind::Text:
            e.text = std::move(*text);
            return true;
        case AssetKind::Template: {
            auto json = engine::json::ParsePlain(*text);
            if (json.is_discarded() || !json.is_object()) {
                Log::Error("Template is not a JSON object: " + std::string(path));
                return false;
            }
            e.templ = TemplateAsset{std::string(path), std::move(json)};
            return true;
        }
        case AssetKind::Atlas: {
            // Parse logs its own reason for refusing the text.
            auto atlas = Atlases::Parse(path, *text);
            if (!atlas) return false;
            e.atlas = std::move(*atlas);
            return true;
        }
    }
    return false;
}

}  // namespace

bool AssetRequest::Succeeded() const { return done_ && entry_ && entry_->ok; }
// The pointer leads into the shared entry, so it stays valid while the request object lives, even
// after a release.
const std::string* AssetRequest::Text() const {
    return Succeeded() && entry_->kind == AssetKind::Text ? &entry_->text : nullptr;
}
const TemplateAsset* AssetRequest::Template() const {
    return Succeeded() && entry_->kind == AssetKind::Template ? &entry_->templ : nullptr;
}
const AtlasAsset* AssetRequest::Atlas() const {
    return Succeeded() && entry_->kind == AssetKind::Atlas ? &entry_->atlas : nullptr;
}

AssetRequestPtr AssetManager::Request(std::string_view path, AssetKind kind, bool resource, bool async) {
    auto& st = M();
    auto req = std::make_shared<AssetRequest>();
    req->path_ = std::string(path);
    req->kind_ = kind;
    req->resource_ = resource;
    const std::string key = Key(path, kind, resource);
    if (auto it = st.loaded.find(key); it != st.loaded.end()) {
        req->entry_ = it->second;
    } else {
        auto entry = std::make_shared<AssetRequest::Entry>();
        entry->kind = kind;
        entry->key = key;
        entry->ok = Fill(*entry, path, resource);
        // A failed entry stays out of the table, so the next request for the path reads the file
        // again.
        if (entry->ok) st.loaded[key] = entry;
        req->entry_ = std::move(entry);
    }
    if (req->entry_->ok) ++req->entry_->refs;
    if (!async) {
        req->done_ = true;
        return req;
    }
    st.pending.push_back(req);
    if (!st.hook) st.hook = FrameLoop::AddHook(FramePhase::Services, &AssetManager::FinishPending);
    return req;
}

void AssetManager::FinishPending() {
    auto pending = std::move(M().pending);
    M().pending.clear();
    for (auto& r : pending) r->done_ = true;
}

AssetRequestPtr AssetManager::Load(std::string_view path, AssetKind kind) { return Request(path, kind, false, false); }
AssetRequestPtr AssetManager::LoadAsync(std::string_view path, AssetKind kind) {
    return Request(path, kind, false, true);
}
AssetRequestPtr AssetManager::LoadResource(std::string_view name, AssetKind kind) {
    return Request(name, kind, true, false);
}

void AssetManager::Release(const AssetRequestPtr& request) {
    if (!request || request->released_) return;
    request->released_ = true;
    auto entry = request->entry_;
    if (!entry || !entry->ok) return;
    // With two loads of one asset, the first release takes refs from 2 to 1 and stops here; the
    // second reaches 0 and goes on to the table.
    if (--entry->refs > 0) return;
    auto& loaded = M().loaded;
    // The table may hold a newer entry under this key, loaded after a Reset emptied it; comparing
    // the pointers keeps an old request from unloading that one.
    if (auto it = loaded.find(entry->key); it != loaded.end() && it->second == entry) loaded.erase(it);
}

int AssetManager::UnloadUnusedAssets() {
    auto& loaded = M().loaded;
    int unloaded = 0;
    for (auto it = loaded.begin(); it != loaded.end();) {
        // The table's own hold is the last one: no request is left to release it.
        if (it->second.use_count() == 1) {
            it = loaded.erase(it);
            ++unloaded;
        } else {
            ++it;
        }
    }
    return unloaded;
}

// A built-in resource is stored under its "res:" key, which this lookup does not use.
int AssetManager::RefCount(std::string_view path, AssetKind kind) {
    auto& loaded = M().loaded;
    auto it = loaded.find(Key(path, kind, false));
    return it == loaded.end() ? 0 : it->second->refs;
}

int AssetManager::LoadedCount() { return static_cast<int>(M().loaded.size()); }

void AssetManager::Reset() { M() = ManagerState{}; }

}  // namespace engine
