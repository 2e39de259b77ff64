// The asset manager's template half: loading a template and building its node tree. It sits
// here, above the components a tree is made of, so engine/assets/ never includes them.
#include "engine/assets/asset_manager.h"
#include "engine/assets/template_asset.h"
#include "engine/templates/template.h"

namespace engine {

namespace {
Node* Make(const AssetRequestPtr& req, Node* parent, AssetRequestPtr* out) {
    Node* made = nullptr;
    if (const TemplateAsset* t = req->Template()) made = TemplateBuilder::Instantiate(*t, parent);
    if (out)
        *out = req;
    else
        AssetManager::Release(req);  // the tree is built: nobody asked to keep the template
    return made;
}
}  // namespace

Node* AssetManager::Instantiate(std::string_view path, Node* parent, AssetRequestPtr* request) {
    return Make(Load(path, AssetKind::Template), parent, request);
}

Node* AssetManager::InstantiateResource(std::string_view name, Node* parent, AssetRequestPtr* request) {
    return Make(LoadResource(name, AssetKind::Template), parent, request);
}

}  // namespace engine
