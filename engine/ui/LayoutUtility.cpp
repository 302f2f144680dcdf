/*
 * Answers two questions about an object's components: which layout roles each one plays, and what
 * sizes they ask for together. Roles are found by casting once per component and then kept on the
 * component as kind bits and interface pointers, so later calls just test bits. The size queries
 * walk the object's components, skip disabled or dying ones, and settle each value separately by
 * priority. The rebuilder's walks rely on the same stored bits and pointers.
 */
#include "engine/ui/LayoutUtility.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/render/LayoutInterfaces.h"

namespace Engine {
namespace {

struct Roles {
    bool element, controller, selfController, group, ignorer;
};

// The first call on a component does the casts and stores the result; later calls skip straight to
// the bit tests. The rebuilder calls AsElement for this side effect and then reads kinds() and
// layoutFaces() directly, so the pointers and the bits must be filled together.
Roles RolesOf(const Component* c) {
    std::uint32_t k = c->kinds();
    if (!(k & Component::kKindLayoutKnown)) {
        auto* m = const_cast<Component*>(c);
        c->SetLayoutFaces({dynamic_cast<ILayoutElement*>(m), dynamic_cast<ILayoutController*>(m),
                           dynamic_cast<const ILayoutIgnorer*>(c)});
        std::uint32_t bits = Component::kKindLayoutKnown;
        if (dynamic_cast<const ILayoutElement*>(c)) bits |= Component::kKindLayoutElement;
        if (dynamic_cast<const ILayoutController*>(c)) bits |= Component::kKindLayoutController;
        if (dynamic_cast<const ILayoutSelfController*>(c)) bits |= Component::kKindLayoutSelfController;
        if (dynamic_cast<const ILayoutGroup*>(c)) bits |= Component::kKindLayoutGroup;
        if (dynamic_cast<const ILayoutIgnorer*>(c)) bits |= Component::kKindLayoutIgnorer;
        c->AddKinds(bits);
        // k was read before AddKinds, so without this the first call would report no roles.
        k |= bits;
    }
    return {(k & Component::kKindLayoutElement) != 0, (k & Component::kKindLayoutController) != 0,
            (k & Component::kKindLayoutSelfController) != 0, (k & Component::kKindLayoutGroup) != 0,
            (k & Component::kKindLayoutIgnorer) != 0};
}

enum class Property { Min, Preferred, Flexible };

float Read(const ILayoutElement& e, Property p, int axis) {
    switch (p) {
        case Property::Min: return axis == 0 ? e.minWidth() : e.minHeight();
        case Property::Preferred: return axis == 0 ? e.preferredWidth() : e.preferredHeight();
        case Property::Flexible: return axis == 0 ? e.flexibleWidth() : e.flexibleHeight();
    }
    // Query takes a negative value as no opinion, so a property outside the enum contributes
    // nothing.
    return -1;
}

// The highest priority element with an opinion decides; ties take the largest value.
float Query(const GameObject& object, Property p, int axis) {
    float result = 0;
    int bestPriority = -2147483647;
    bool found = false;
    for (auto& c : object.components()) {
        if (!c->enabled() || c->IsDestroying()) continue;
        auto* e = LayoutUtility::AsElement(c.get());
        if (!e) continue;
        float v = Read(*e, p, axis);
        // Zero is an opinion, so a high-priority element answering 0 overrides a larger size of
        // lower priority.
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

LayoutSizes LayoutUtility::GetSizes(const GameObject& object) {
    // Per value: the best priority seen so far and whether any element had an opinion.
    LayoutSizes out;
    // Same order as v below: slots 0 to 2 are horizontal, 3 to 5 vertical.
    float* values[6] = {&out.min[0], &out.preferred[0], &out.flexible[0], &out.min[1], &out.preferred[1], &out.flexible[1]};
    int best[6] = {0, 0, 0, 0, 0, 0};
    bool found[6] = {false, false, false, false, false, false};
    for (auto& c : object.components()) {
        if (!c->enabled() || c->IsDestroying()) continue;
        auto* e = AsElement(c.get());
        if (!e) continue;
        float v[6] = {e->minWidth(), e->preferredWidth(), e->flexibleWidth(),
                      e->minHeight(), e->preferredHeight(), e->flexibleHeight()};
        int priority = e->layoutPriority();
        for (int i = 0; i < 6; ++i) {
            if (v[i] < 0) continue;
            // The found flag lets a first element with a negative priority count although best
            // starts at 0. Each slot has its own winner: with min 50 and preferred -1 at priority
            // 1, and min 80 and preferred 120 at priority 0, the result is min 50, preferred 120.
            if (!found[i] || priority > best[i]) {
                *values[i] = v[i];
                best[i] = priority;
                found[i] = true;
            } else if (priority == best[i]) {
                *values[i] = std::max(*values[i], v[i]);
            }
        }
    }
    // Runs after the walk because the two values may come from different components; min 100 with
    // preferred 60 gives preferred 100.
    for (int axis = 0; axis < 2; ++axis) out.preferred[axis] = std::max(out.preferred[axis], out.min[axis]);
    return out;
}

// RolesOf has to run before layoutFaces() is read, since it fills the pointers; the condition's
// order ensures that, and a null component gives null.
ILayoutElement* LayoutUtility::AsElement(Component* c) {
    return c && RolesOf(c).element ? c->layoutFaces().element : nullptr;
}

ILayoutController* LayoutUtility::AsController(Component* c) {
    return c && RolesOf(c).controller ? c->layoutFaces().controller : nullptr;
}

bool LayoutUtility::IsSelfController(Component* c) { return c && RolesOf(c).selfController; }
bool LayoutUtility::IsGroup(Component* c) { return c && RolesOf(c).group; }

const ILayoutIgnorer* LayoutUtility::AsIgnorer(const Component* c) {
    return c && RolesOf(c).ignorer ? c->layoutFaces().ignorer : nullptr;
}

bool LayoutUtility::IsLive(const Component* c) {
    return c && c->isActiveAndEnabled() && !c->IsDestroying();
}

float LayoutUtility::GetMinSize(const GameObject& o, int axis) { return Query(o, Property::Min, axis); }

float LayoutUtility::GetPreferredSize(const GameObject& o, int axis) {
    return std::max(Query(o, Property::Min, axis), Query(o, Property::Preferred, axis));
}

float LayoutUtility::GetFlexibleSize(const GameObject& o, int axis) { return Query(o, Property::Flexible, axis); }

// One enabled ignorer that says yes is enough; others answering false don't overrule it.
bool LayoutUtility::IsIgnored(const GameObject& object) {
    for (auto& c : object.components()) {
        if (!c->enabled() || c->IsDestroying()) continue;
        if (auto* i = AsIgnorer(c.get()); i && i->ignoreLayout()) return true;
    }
    return false;
}

}  // namespace Engine
