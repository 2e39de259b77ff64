/*
 * Teaches the template loader to build the shared widgets and dialog windows: each widget's type
 * name is registered with a function that adds the component to a node and fills it from the
 * template's JSON. Plain values are read at once. References to other nodes are queued in
 * TemplateLinks as a path and a callback, since the target is looked up when the links resolve,
 * after the component has been made. Those callbacks hold a handle to the component and do nothing
 * if it is gone by then.
 */
#include "framework/ui/widget_components.h"

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/node.h"
#include "engine/templates/template.h"
#include "framework/media/particle_tools.h"
#include "framework/media/res_effect.h"
#include "framework/ui/button_continuity.h"
#include "framework/ui/carousel.h"
#include "framework/ui/loop_list_view3.h"
#include "framework/ui/pointer_forwarders.h"
#include "framework/ui/remind_message_view.h"
#include "framework/ui/shake.h"
#include "framework/ui/ui_click_effect.h"
#include "framework/ui/ui_components.h"
#include "framework/ui/ui_description.h"
#include "framework/ui/ui_message_box_view.h"
#include "framework/ui/ui_time.h"
#include "framework/ui/ui_tool_tip_view.h"

namespace Framework {
namespace {

using nlohmann::json;
using namespace engine::tmpl;

// Links `field` of component `c` to the node (or its component M) at the path the template gives.
template <class C, class M>
void Link(C& c, M* C::*field, const json& j, const char* key, engine::TemplateLinks& links) {
    // A key that is absent or not a string queues no link, so the field keeps the value the
    // component was constructed with.
    auto it = j.find(key);
    if (it == j.end() || !it->is_string()) return;
    // The callback runs later than this function, so it captures a handle rather than the
    // reference `c`, which could dangle if the component were destroyed before the links resolve.
    engine::Handle<C> self(&c);
    links.Add(it->get<std::string>(), [self, field](engine::Node* n) {
        if (C* owner = self.Get()) {
            if constexpr (std::is_same_v<M, engine::Node>)
                owner->*field = n;
            else
                owner->*field = n->GetComponent<M>();
        }
    });
}

// The same as Link for fields that are node handles rather than raw pointers. Owner is deduced
// apart from C because a field inherited from a base class has the base in its member pointer
// type: &engine::ScrollRect::content belongs to ScrollRect even when `c` is a LoopListView3.
template <class C, class Owner>
void LinkHandle(C& c, engine::Handle<engine::Node> Owner::*field, const json& j, const char* key,
                engine::TemplateLinks& links) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_string()) return;
    engine::Handle<C> self(&c);
    links.Add(it->get<std::string>(), [self, field](engine::Node* n) {
        if (C* owner = self.Get()) owner->*field = n;
    });
}

// Registers a component that takes nothing from the template: the JSON and the links are ignored
// and the component keeps its constructed values.
template <class T>
void Plain(const char* type) {
    engine::ComponentTypes::Register(
        type,
        [](engine::Node& n, const json&, engine::TemplateLinks&) -> engine::Component* { return n.AddComponent<T>(); });
}

// Reads a two-number range through ReadVec2, so a template writes it in the same form as a vector:
// x becomes the first number and y the second. The fallback travels the same way, so a missing key
// gives back the pair passed in.
std::pair<float, float> ReadPair(const json& j, const char* key, std::pair<float, float> fallback) {
    const engine::Vec2 v = ReadVec2(j, key, {fallback.first, fallback.second});
    return {v.x, v.y};
}

}  // namespace

// Can be called on its own by a program that wants the dialogs without the widgets;
// RegisterWidgetComponents() already includes it.
void RegisterDialogWindows() {
    RegisterWindow<UIMessageBoxView>();
    RegisterWindow<UIToolTipView>();
    RegisterWindow<UIDescription>();
}

// Most readers pass the component's current value as the fallback, so a key left out of a template
// keeps the default set in the component's class. Change such a default there, not here; the few
// readers with a literal fallback are the exception.
void RegisterWidgetComponents() {
    RegisterDialogWindows();
    engine::ComponentTypes::Register(
        "RemindMessage", [](engine::Node& n, const json& j, engine::TemplateLinks& links) -> engine::Component* {
            auto* m = n.AddComponent<RemindMessageView>();
            m->defaultColor = ReadColor(j, "defaultColor", m->defaultColor);
            m->vanishTime = ReadFloat(j, "vanishTime", m->vanishTime);
            Link(*m, &RemindMessageView::content, j, "content", links);
            Link(*m, &RemindMessageView::canvasGrp, j, "canvasGrp", links);
            Link(*m, &RemindMessageView::imageTrans, j, "imageTrans", links);
            // A handle again, for the same reason as in Link: RecordParts() runs when the links
            // resolve, not while this function does.
            engine::Handle<RemindMessageView> self(m);
            links.Add("", [self](engine::Node*) {  // after the parts: links resolve in order
                if (auto* v = self.Get()) v->RecordParts();
            });
            return m;
        });
    engine::ComponentTypes::Register("ResEffect",
                                     [](engine::Node& n, const json& j, engine::TemplateLinks&) -> engine::Component* {
                                         auto* e = n.AddComponent<ResEffect>();
                                         e->rangeX = ReadPair(j, "rangeX", e->rangeX);
                                         e->rangeY = ReadPair(j, "rangeY", e->rangeY);
                                         e->flyTime = ReadFloat(j, "flyTime", e->flyTime);
                                         e->randomDelayTime = ReadPair(j, "randomDelayTime", e->randomDelayTime);
                                         e->countRange = ReadPair(j, "countRange", e->countRange);
                                         e->generateTime = ReadFloat(j, "generateTime", e->generateTime);
                                         e->explosionRadius = ReadFloat(j, "explosionRadius", e->explosionRadius);
                                         e->moveSpeed = ReadFloat(j, "moveSpeed", e->moveSpeed);
                                         return e;
                                     });
    // "particleSturs": [{"particle": "path", "delayTime": s}, ...] in playing order; an entry's
    // particle system is found at its path when the template's links resolve.
    engine::ComponentTypes::Register(
        "ParticleTools", [](engine::Node& n, const json& j, engine::TemplateLinks& links) -> engine::Component* {
            auto* t = n.AddComponent<ParticleTools>();
            t->playCount = ReadInt(j, "playCount", t->playCount);
            t->playDelayTime = ReadFloat(j, "playDelayTime", t->playDelayTime);
            // An absent or non-array list is skipped, and the component is still added with its
            // other fields.
            if (auto list = j.find("particleSturs"); list != j.end() && list->is_array()) {
                engine::Handle<ParticleTools> self(t);
                for (const json& entry : *list) {
                    if (!entry.is_object()) continue;
                    // The callback keeps the entry's index, not its address, because later
                    // push_back calls may move the vector's storage. The index counts accepted
                    // entries, not JSON positions: for [object, 5, object] the second object is
                    // entry 1, as the 5 was skipped.
                    const std::size_t index = t->particleSturs.size();
                    t->particleSturs.push_back({{}, ReadFloat(entry, "delayTime", 0)});
                    const std::string path = ReadString(entry, "particle");
                    // An entry without a path stays in the list with its delay and no particle
                    // system, so the entries after it keep their places in the playing order.
                    if (path.empty()) continue;
                    links.Add(path, [self, index](engine::Node* target) {
                        if (auto* tools = self.Get())
                            tools->particleSturs[index].particle = target->GetComponent<engine::ParticleSystem>();
                    });
                }
            }
            return t;
        });
    Plain<ButtonContinuity>("ButtonContinuity");
    Plain<TouchMove>("TouchMove");
    Plain<UIOnPoint>("UIOnPoint");
    engine::ComponentTypes::Register(
        "Carousel", [](engine::Node& n, const json& j, engine::TemplateLinks&) -> engine::Component* {
            auto* c = n.AddComponent<Carousel>();
            c->CellSize = ReadVec2(j, "CellSize", c->CellSize);
            c->Spacing = ReadVec2(j, "Spacing", c->Spacing);
            const std::string axis = ReadString(j, "MoveAxis", "Horizontal");
            // The axis may be given by name or as the text "1"; other text, and a missing key,
            // mean horizontal. This field does not fall back to the component's own value.
            c->MoveAxis = axis == "Vertical" || axis == "1" ? Carousel::Axis::Vertical : Carousel::Axis::Horizontal;
            c->TweenStepCount = ReadInt(j, "TweenStepCount", c->TweenStepCount);
            c->AutoLoop = ReadBool(j, "AutoLoop", c->AutoLoop);
            c->LoopSpace = ReadFloat(j, "LoopSpace", c->LoopSpace);
            c->LoopDir = ReadInt(j, "LoopDir", c->LoopDir);
            c->Drag = ReadBool(j, "Drag", c->Drag);
            return c;
        });
    engine::ComponentTypes::Register(
        "LoopListView3", [](engine::Node& n, const json& j, engine::TemplateLinks& links) -> engine::Component* {
            auto* l = n.AddComponent<LoopListView3>();
            // The scroll directions have fixed fallbacks: a template that names neither gets a
            // list that scrolls sideways only, whatever the component was constructed with.
            l->horizontal = ReadBool(j, "horizontal", true);
            l->vertical = ReadBool(j, "vertical", false);
            l->itemStep = ReadVec2(j, "itemStep", l->itemStep);
            l->centreShortRow = ReadBool(j, "centreShortRow", false);
            // Both fields are declared in the base ScrollRect and are handles, hence LinkHandle.
            LinkHandle(*l, &engine::ScrollRect::content, j, "content", links);
            LinkHandle(*l, &engine::ScrollRect::viewport, j, "viewport", links);
            return l;
        });
    engine::ComponentTypes::Register(
        "UITime", [](engine::Node& n, const json& j, engine::TemplateLinks& links) -> engine::Component* {
            auto* t = n.AddComponent<UITime>();
            t->normalColor = ReadColor(j, "normalColor", t->normalColor);
            t->limitColor = ReadColor(j, "limitColor", t->limitColor);
            // The parts are optional for the reader: one without a path in the template keeps its
            // initial value.
            Link(*t, &UITime::rectTransform, j, "rectTransform", links);
            Link(*t, &UITime::animator, j, "animator", links);
            Link(*t, &UITime::baseImage, j, "baseImage", links);
            Link(*t, &UITime::progressImage, j, "progressImage", links);
            Link(*t, &UITime::secondsTxt, j, "secondsTxt", links);
            return t;
        });
    engine::ComponentTypes::Register(
        "Shake", [](engine::Node& n, const json& j, engine::TemplateLinks& links) -> engine::Component* {
            auto* s = n.AddComponent<Shake>();
            Link(*s, &Shake::CacheRectTransform, j, "CacheRectTransform", links);
            return s;
        });
    engine::ComponentTypes::Register(
        "UIClickEffect", [](engine::Node& n, const json& j, engine::TemplateLinks& links) -> engine::Component* {
            auto* e = n.AddComponent<UIClickEffect>();
            e->MaxNumber = ReadInt(j, "MaxNumber", e->MaxNumber);
            // The field is a node handle, so it goes through LinkHandle; Link takes raw pointer
            // fields.
            LinkHandle(*e, &UIClickEffect::_clickEffect, j, "_clickEffect", links);
            return e;
        });
}

}  // namespace Framework
