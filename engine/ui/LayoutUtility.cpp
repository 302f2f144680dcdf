#include "engine/ui/LayoutUtility.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/LayoutInterfaces.h"

namespace Engine {
namespace {

enum class Property { Min, Preferred, Flexible };

float Read(const ILayoutElement& e, Property p, int axis) {
    switch (p) {
        case Property::Min: return axis == 0 ? e.minWidth() : e.minHeight();
        case Property::Preferred: return axis == 0 ? e.preferredWidth() : e.preferredHeight();
        case Property::Flexible: return axis == 0 ? e.flexibleWidth() : e.flexibleHeight();
    }
    return -1;
}

// The highest priority element with an opinion decides; ties take the largest value.
float Query(const GameObject& object, Property p, int axis) {
    float result = 0;
    int bestPriority = -2147483647;
    bool found = false;
    for (auto& c : object.components()) {
        if (!LayoutUtility::IsLive(c.get())) continue;
        auto* e = dynamic_cast<const ILayoutElement*>(c.get());
        if (!e) continue;
        float v = Read(*e, p, axis);
        if (v < 0) continue;
        int priority = e->layoutPriority();
        if (!found || priority > bestPriority) {
            result = v;
            bestPriority = priority;
            found = true;
        } else if (priority == bestPriority) {
            result = std::max(result, v);
        }
    }
    return result;
}

}  // namespace

bool LayoutUtility::IsLive(const Component* c) {
    return c && c->isActiveAndEnabled() && !c->IsDestroying();
}

float LayoutUtility::GetMinSize(const GameObject& o, int axis) { return Query(o, Property::Min, axis); }

float LayoutUtility::GetPreferredSize(const GameObject& o, int axis) {
    return std::max(Query(o, Property::Min, axis), Query(o, Property::Preferred, axis));
}

float LayoutUtility::GetFlexibleSize(const GameObject& o, int axis) { return Query(o, Property::Flexible, axis); }

bool LayoutUtility::IsIgnored(const GameObject& object) {
    for (auto& c : object.components()) {
        if (!c->enabled() || c->IsDestroying()) continue;
        if (auto* i = dynamic_cast<const ILayoutIgnorer*>(c.get()); i && i->ignoreLayout()) return true;
    }
    return false;
}

}  // namespace Engine
