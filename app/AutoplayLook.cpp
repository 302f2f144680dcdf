/*
 * Answers which component of a kind stands in the scene and whether a tap would reach an object,
 * keeping the answers so that repeated questions need not search again. A caller registers a probe
 * for a slot, then looks the slot up; one walk from the scene root fills every slot together. Both
 * caches compare their own stamp with a shared counter, which moves on when the frame or the
 * scene's change stamp does.
 */
#include "app/AutoplayLook.h"

#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/testing/TestDriver.h"

namespace App::Look {
namespace {

// What the last walk saw, and when.
struct Seen {
    std::uint64_t moment = 0;
    std::vector<Detail::Probe> probes;
    std::size_t walkedProbes = 0;
    std::vector<Detail::Found> found;
    // Per dynamic type, the slots it answers (learnt once).
    std::unordered_map<const std::type_info*, std::vector<int>> slotsOf;
    std::uint64_t tapMoment = 0;
    std::unordered_map<Engine::GameObject*, bool> tappable;
};
Seen& S() {
    static Seen s;
    return s;
}

const std::vector<int>& SlotsOf(Seen& s, Engine::Component* c) {
    // The dynamic type is the key, so a probe's answer must depend on the type alone, not on the
    // component's state.
    const std::type_info* type = &typeid(*c);
    auto it = s.slotsOf.find(type);
    if (it == s.slotsOf.end()) {
        std::vector<int> slots;
        for (std::size_t i = 0; i < s.probes.size(); ++i) {
            if (s.probes[i](c)) slots.push_back(static_cast<int>(i));
        }
        it = s.slotsOf.emplace(type, std::move(slots)).first;
    }
    return it->second;
}

// Depth first, components before children, inactive subtrees left out: the order of
// GetComponentInChildren.
void Walk(Seen& s, const Engine::GameObject* o) {
    if (!o->activeSelf()) return;
    for (const auto& owned : o->components()) {
        Engine::Component* c = owned.get();
        for (int slot : SlotsOf(s, c)) {
            auto& f = s.found[static_cast<std::size_t>(slot)];
            // `first` may be a component being destroyed; `firstLive` skips those.
            if (!f.first) f.first = c;
            if (!f.firstLive && !c->IsDestroying() && !o->IsDestroying()) f.firstLive = c;
        }
    }
    for (std::size_t i = 0; i < o->childCount(); ++i) Walk(s, o->child(i));
}

void Refresh(Seen& s, bool force = false) {
    if (!force && s.moment == Moment() && s.walkedProbes == s.probes.size()) return;
    // Slot lists learnt with fewer probes lack the new one: a type stored as {0} under two probes
    // would never report slot 2.
    if (s.walkedProbes != s.probes.size()) s.slotsOf.clear();
    s.found.assign(s.probes.size(), {});
    Walk(s, Engine::Scene::Root());
    s.moment = Moment();
    s.walkedProbes = s.probes.size();
}

}  // namespace

std::uint64_t Moment() {
    static std::int64_t frame = -1;
    static std::uint64_t stamp = 0;
    static std::uint64_t moment = 1;
    // Counting starts at 1, so the zero stamps in Seen never match and first use fills each cache.
    if (frame != Engine::Time::frameCount() || stamp != Engine::Scene::ChangeStamp()) {
        frame = Engine::Time::frameCount();
        stamp = Engine::Scene::ChangeStamp();
        ++moment;
    }
    return moment;
}

int Detail::Register(Probe probe) {
    auto& s = S();
    s.probes.push_back(probe);
    return static_cast<int>(s.probes.size()) - 1;
}

// The reference points into `found`, which the next refresh rebuilds.
const Detail::Found& Detail::Lookup(int slot) {
    auto& s = S();
    Refresh(s);
    // Destroy() marks without changing the scene's stamp: what was live may be going now.
    const Engine::Component* live = s.found[static_cast<std::size_t>(slot)].firstLive;
    if (live && (live->IsDestroying() || live->gameObject()->IsDestroying())) Refresh(s, true);
    return s.found[static_cast<std::size_t>(slot)];
}

bool CanTap(Engine::GameObject* object) {
    if (!object) return false;
    auto& s = S();
    if (s.tapMoment != Moment()) {
        s.tappable.clear();
        s.tapMoment = Moment();
    }
    auto [it, added] = s.tappable.try_emplace(object, false);
    if (added) it->second = Engine::TestDriver::CanTap(object);
    return it->second;
}

}  // namespace App::Look
