/*
 * Turns raw pointer phases into hover, press, click and drag events on scene objects. Each phase
 * updates one shared State, finds the topmost object under the pointer with Raycast, and looks
 * upward from it for the nearest object that handles the event. PointerDown records who owns the
 * press, PointerMove may turn it into a drag, and EndPress closes both, whether by release, cancel
 * or a second press. Handlers can destroy objects at any of these steps, so what outlasts a call
 * is held as Refs and read again before use.
 */
#include "engine/input/EventSystem.h"

#include "engine/core/Input.h"
#include "engine/input/Button.h"

#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/DrawList.h"
#include "engine/render/Graphic.h"
#include "engine/render/Mask.h"

namespace Engine {
namespace {

struct State {
    bool installed = false;
    ListenerId hook = 0;
    std::vector<std::pair<PointerPhase, Vec2>> queue;
    float dragThreshold = EventSystem::kDefaultDragThreshold;
    bool down = false;
    bool dragging = false;
    bool eligibleForClick = false;
    Vec2 position;
    Vec2 pressPosition;
    double pressTime = 0;
    Ref<GameObject> press;       // got the press (down handler, else click handler)
    Ref<GameObject> pressClick;  // the click handler under the press
    Ref<GameObject> drag;
    Ref<GameObject> lastClick;
    std::vector<Ref<GameObject>> hover;  // hit object and its ancestors
};

// Allocated once and never freed, so the Refs in it are not destroyed among the other statics at
// exit.
State& S() {
    static auto* s = new State();
    return *s;
}

template <typename I>
bool HasHandler(const GameObject* o) {
    if (!o || !o->activeInHierarchy()) return false;
    for (auto& c : o->components()) {
        if (Detail::ComponentAs<I>(c.get()) && c->isActiveAndEnabled()) return true;
    }
    return false;
}

// Starts with the object itself and goes upward, so a press on a label inside a button finds the
// button. The scene root is never considered, even if it has a handler.
template <typename I>
GameObject* FindHandler(GameObject* from) {
    for (GameObject* o = from; o && !o->IsSceneRoot(); o = o->parent()) {
        if (HasHandler<I>(o)) return o;
    }
    return nullptr;
}

template <typename I, typename Fn>
void Execute(GameObject* o, Fn fn) {
    if (!o) return;
    // Collect first: a handler may add or destroy components.
    std::vector<Ref<Component>> targets;
    for (auto& c : o->components()) {
        if (Detail::ComponentAs<I>(c.get())) targets.emplace_back(c.get());
    }
    for (auto& r : targets) {
        Component* c = r.get();
        // Checked just before each call, because a handler earlier in the list may have disabled
        // or destroyed this one.
        if (!c || !c->isActiveAndEnabled()) continue;
        fn(*dynamic_cast<I*>(c));
    }
}

// Captures the state at the moment of the call. The delta is not filled in here; PointerMove adds
// it for drag events.
PointerEventData Data(GameObject* hit) {
    State& s = S();
    PointerEventData e;
    e.position = s.position;
    e.pressPosition = s.pressPosition;
    e.pressTarget = s.press.get();
    e.hitTarget = hit;
    e.dragging = s.dragging;
    e.pressTime = s.pressTime;
    return e;
}

// Visits a parent before its children and siblings in order, and each later hit overwrites `best`,
// so the last object in tree order wins. A miss on an object does not end the descent, since its
// children may reach beyond it.
void RaycastWalk(GameObject* o, const Affine2D& parentWorld, bool parentBlocks, Vec2 p, GameObject*& best, bool isRoot) {
    if (!o->activeSelf() || o->IsDestroying()) return;
    Affine2D world = isRoot ? Affine2D{} : parentWorld * o->transform().LocalMatrix();
    bool blocks = parentBlocks;
    bool masked = false;
    for (auto& c : o->components()) {
        if (!c->enabled() || c->IsDestroying()) continue;
        const std::uint32_t kinds = DrawList::KindsOf(c.get());
        if (kinds & Component::kKindCanvasGroup) {
            auto* g = static_cast<CanvasGroup*>(c.get());
            // A group normally can only narrow what its parents allow. With ignoreParentGroups its
            // own flag decides alone: under a parent that refuses input, such a group that blocks
            // raycasts makes its subtree hittable again. This is why the walk goes on to the
            // children even when `blocks` is false.
            blocks = g->ignoreParentGroups() ? g->blocksRaycasts() : (blocks && g->blocksRaycasts());
        } else if (kinds & Component::kKindMask) {
            masked = true;
        }
    }
    Vec2 local{};
    bool haveLocal = false;
    if (blocks) {
        for (auto& c : o->components()) {
            if (!(DrawList::KindsOf(c.get()) & Component::kKindGraphic)) continue;
            auto* g = static_cast<Graphic*>(c.get());
            if (!g->enabled() || g->IsDestroying() || !g->raycastTarget()) continue;
            // The inverse is worked out only when something needs the local point, and then shared
            // by the object's graphics and its mask.
            if (!haveLocal) {
                local = world.Inverse().Apply(p);
                haveLocal = true;
            }
            if (g->RaycastContains(local)) {
                best = o;
                break;
            }
        }
    }
    // The object's own graphics were tested above, so the mask's rectangle limits only the
    // children.
    if (masked) {
        if (!haveLocal) local = world.Inverse().Apply(p);
        // Outside the mask nothing below it can be hit.
        if (!o->transform().rect().Contains(local)) return;
    }
    for (std::size_t i = 0; i < o->childCount(); ++i) RaycastWalk(o->child(i), world, blocks, p, best, false);
}

// Compares the old and new chains, so objects in both get no event. Moving from child B to child C
// of the same parent A exits B and enters C, while A hears nothing. Exits run from the innermost
// object outward, enters from the outermost inward. A null hit exits everything.
void UpdateHover(GameObject* hit) {
    State& s = S();
    std::vector<Ref<GameObject>> chain;
    for (GameObject* o = hit; o && !o->IsSceneRoot(); o = o->parent()) chain.emplace_back(o);
    auto contains = [](const std::vector<Ref<GameObject>>& v, GameObject* o) {
        for (auto& r : v) {
            if (r.get() == o) return true;
        }
        return false;
    };
    auto old = s.hover;
    // Replaced before any event goes out, so a handler that asks for HoveredObject gets the new
    // one.
    s.hover = chain;
    for (auto& r : old) {
        GameObject* o = r.get();
        if (o && !contains(chain, o)) {
            Execute<IPointerExitHandler>(o, [&](IPointerExitHandler& h) { h.OnPointerExit(Data(hit)); });
        }
    }
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        GameObject* o = it->get();
        if (o && !contains(old, o)) {
            Execute<IPointerEnterHandler>(o, [&](IPointerEnterHandler& h) { h.OnPointerEnter(Data(hit)); });
        }
    }
}

// The order is up, click, end of drag, and only then is the state cleared, so handlers still see
// the press and drag they are ending. With `allowClick` false the up and end-drag events are still
// raised.
void EndPress(GameObject* hit, bool allowClick) {
    State& s = S();
    GameObject* press = s.press.get();
    if (press) Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(Data(hit)); });
    if (allowClick && press && s.eligibleForClick) {
        // The release must lead to the same click handler as the press. Pressing on a button's
        // icon and releasing on its label clicks; releasing on the neighbouring button does not.
        GameObject* click = FindHandler<IPointerClickHandler>(hit);
        if (click && click == s.pressClick.get()) {
            s.lastClick = click;
            Execute<IPointerClickHandler>(click, [&](IPointerClickHandler& h) { h.OnPointerClick(Data(hit)); });
        }
    }
    if (s.dragging) {
        if (GameObject* d = s.drag.get()) {
            Execute<IEndDragHandler>(d, [&](IEndDragHandler& h) { h.OnEndDrag(Data(hit)); });
        }
    }
    s.down = false;
    s.dragging = false;
    s.eligibleForClick = false;
    s.press.reset();
    s.pressClick.reset();
    s.drag.reset();
}

}  // namespace

void EventSystem::Install() {
    State& s = S();
    // Events from the sink are sent at once; those given to Queue wait for the frame hook below.
    // Calling Install again sets the sink anew but adds no second hook.
    PointerSink::Set([](PointerPhase phase, Vec2 p) { EventSystem::Send(phase, p); });
    if (s.installed) return;
    s.installed = true;
    s.hook = Application::AddFrameHook(FramePhase::Input, [] {
        // Moved out before sending, so events that a handler queues wait for the next run of the
        // hook instead of growing the list being looped over.
        auto q = std::move(S().queue);
        S().queue.clear();
        for (auto& [phase, p] : q) Send(phase, p);
        // Enter and Space press the main button of whatever screen is on top, unless they
        // end or type into a text entry.
        if (!Input::TextInputWanted() && (Input::GetKeyDown(Key::Enter) || Input::GetKeyDown(Key::Space))) {
            Button::PressMainButton();
        }
    }, -100);
}

// Forgets the press, drag and hover without raising up or exit events. The hook and the last
// pointer position stay.
void EventSystem::Reset() {
    State& s = S();
    s.queue.clear();
    s.dragThreshold = kDefaultDragThreshold;
    s.down = s.dragging = s.eligibleForClick = false;
    s.press.reset();
    s.pressClick.reset();
    s.drag.reset();
    s.lastClick.reset();
    s.hover.clear();
}

GameObject* EventSystem::Raycast(Vec2 p) {
    GameObject* best = nullptr;
    GameObject* root = Scene::Root();
    RaycastWalk(root, Affine2D{}, true, p, best, true);
    return best;
}

void EventSystem::PointerDown(Vec2 p) {
    State& s = S();
    // A second press without a release closes the first one at its old position and without a
    // click. This must come before the position is overwritten.
    if (s.down) EndPress(Raycast(s.position), false);
    s.position = p;
    GameObject* hit = Raycast(p);
    // A touch may arrive with no move before it, so the enter events are raised here, ahead of the
    // down event.
    UpdateHover(hit);
    s.down = true;
    s.dragging = false;
    s.eligibleForClick = true;
    s.pressPosition = p;
    s.pressTime = Time::realtimeSinceStartup();
    GameObject* down = FindHandler<IPointerDownHandler>(hit);
    GameObject* click = FindHandler<IPointerClickHandler>(hit);
    // An object that only handles clicks still owns the press, so it counts as the pressed object.
    s.press = down ? down : click;
    s.pressClick = click;
    // Only a candidate for now; it becomes a drag once PointerMove sees the threshold reached.
    s.drag = FindHandler<IDragHandler>(hit);
    if (down) Execute<IPointerDownHandler>(down, [&](IPointerDownHandler& h) { h.OnPointerDown(Data(hit)); });
}

void EventSystem::PointerMove(Vec2 p) {
    State& s = S();
    Vec2 delta = p - s.position;
    s.position = p;
    GameObject* hit = Raycast(p);
    UpdateHover(hit);
    if (!s.down) return;
    GameObject* drag = s.drag.get();
    if (!drag) return;
    // Measured from the press point, not from the last move. With a threshold of 10, a press at
    // (100, 100) and a move to (106, 108) is exactly 10 away and starts the drag.
    if (!s.dragging && Vec2::Distance(p, s.pressPosition) >= s.dragThreshold) {
        s.dragging = true;
        PointerEventData e = Data(hit);
        e.delta = delta;
        if (HasHandler<IBeginDragHandler>(drag)) {
            Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(e); });
        }
        // Someone else drags: the pressed object lets go and will not click.
        GameObject* press = s.press.get();
        // When one object owns both press and drag it keeps the press, and can still click on
        // release.
        if (press && press != drag) {
            Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(Data(hit)); });
            s.eligibleForClick = false;
            s.press.reset();
        }
    }
    if (s.dragging) {
        // Read again because the begin handler may have destroyed the object. The first OnDrag
        // follows in the same move, with that move's delta rather than the whole way from the
        // press.
        if (GameObject* d = s.drag.get()) {
            PointerEventData e = Data(hit);
            e.delta = delta;
            Execute<IDragHandler>(d, [&](IDragHandler& h) { h.OnDrag(e); });
        }
    }
}

void EventSystem::PointerUp(Vec2 p) {
    State& s = S();
    if (!s.down) return;
    // A release at a new place is first played as a move, so a press at (0, 0) released at (50, 0)
    // can still begin, perform and end a drag. The raycast below is then fresh, since those
    // handlers may have changed the scene.
    if (!(p == s.position)) PointerMove(p);
    s.position = p;
    GameObject* hit = Raycast(p);
    EndPress(hit, true);
}

void EventSystem::PointerCancel() {
    State& s = S();
    if (s.down) EndPress(nullptr, false);
    UpdateHover(nullptr);
}

void EventSystem::Send(PointerPhase phase, Vec2 p) {
    switch (phase) {
        case PointerPhase::Down: PointerDown(p); break;
        case PointerPhase::Move: PointerMove(p); break;
        case PointerPhase::Up: PointerUp(p); break;
        case PointerPhase::Cancel: PointerCancel(); break;
    }
}

void EventSystem::Queue(PointerPhase phase, Vec2 p) { S().queue.emplace_back(phase, p); }

bool EventSystem::IsPointerDown() { return S().down; }
Vec2 EventSystem::PointerPosition() { return S().position; }
GameObject* EventSystem::PressedObject() { return S().press.get(); }
// The candidate is known from the press on, but is reported only while a drag is under way.
GameObject* EventSystem::DraggedObject() { return S().dragging ? S().drag.get() : nullptr; }
// The front of the chain is the hit object itself; its ancestors follow.
GameObject* EventSystem::HoveredObject() { return S().hover.empty() ? nullptr : S().hover.front().get(); }
GameObject* EventSystem::LastClickedObject() { return S().lastClick.get(); }
float EventSystem::DragThreshold() { return S().dragThreshold; }
void EventSystem::SetDragThreshold(float d) { S().dragThreshold = std::max(0.0f, d); }

}  // namespace Engine
