/*
 * Pulls each registered constraint's object towards the weighted mean of its sources. Enabling
 * puts the component in one shared list, disabling takes it out, and ApplyAll walks that list in
 * the order of enabling, so a constraint that uses another constrained object as a source sees
 * this pass's position only if that object was enabled earlier.
 */
#include "engine/ui/PositionConstraint.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/UiFrame.h"

namespace Engine {
namespace {
std::vector<PositionConstraint*>& Live() {
    static auto* v = new std::vector<PositionConstraint*>();
    return *v;
}
}  // namespace

int PositionConstraint::AddSource(GameObject* source, float weight) {
    sources_.push_back({source, weight});
    return static_cast<int>(sources_.size()) - 1;
}

void PositionConstraint::SetSource(int index, GameObject* source, float weight) {
    if (index < 0) return;
    auto i = static_cast<std::size_t>(index);
    // Growing past the end leaves entries with no object in between; Apply skips those.
    if (i >= sources_.size()) sources_.resize(i + 1);
    sources_[i] = {source, weight};
}

void PositionConstraint::RemoveSource(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= sources_.size()) return;
    sources_.erase(sources_.begin() + index);
}

void PositionConstraint::SetConstraintActive(bool active) {
    // Only the change from inactive to active records a new rest position, so passing true again
    // keeps the old one.
    if (active && !active_ && gameObject()) SetRestPosition(transform().position());
    active_ = active;
}

void PositionConstraint::OnEnable() {
    UiFrame::EnsureInstalled();
    if (std::find(Live().begin(), Live().end(), this) == Live().end()) Live().push_back(this);
    if (!hasRest_) SetRestPosition(transform().position());
}

void PositionConstraint::OnDisable() { std::erase(Live(), this); }

void PositionConstraint::Apply() {
    if (!active_ || !gameObject()) return;
    Vec2 sum{};
    float total = 0;
    for (auto& s : sources_) {
        GameObject* o = s.object.get();
        if (!o || s.weight <= 0) continue;
        sum += o->transform().position() * s.weight;
        total += s.weight;
    }
    if (total <= 0) return;
    // Sources at x 0 (weight 1) and x 100 (weight 3) average 75; with offset 5 the target is 80,
    // and weight 0.5 from a rest of 20 gives 50.
    Vec2 target = sum / total + offset_;
    float w = std::clamp(weight_, 0.0f, 1.0f);
    Vec2 blended = Vec2::Lerp(rest_, target, w);
    Vec2 current = transform().position();
    if (!affect_[0]) blended.x = current.x;
    if (!affect_[1]) blended.y = current.y;
    transform().SetPosition(blended);
}

void PositionConstraint::ApplyAll() {
    // Iterates over a copy, so a constraint enabled or disabled meanwhile cannot invalidate the
    // loop.
    std::vector<Ref<PositionConstraint>> snapshot(Live().begin(), Live().end());
    for (auto& r : snapshot) {
        if (PositionConstraint* c = r.get(); c && c->isActiveAndEnabled()) c->Apply();
    }
}

}  // namespace Engine
