#pragma once
// Keeps its object at the weighted average of its sources' world positions plus an
// offset, applied in the layout phase after layouts and scroll views have moved things.
// `weight` blends from the position the object had when the constraint was activated
// (0) to the constrained position (1). Axes can be frozen.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace Engine {

class PositionConstraint : public Component {
public:
    struct Source {
        Ref<GameObject> object;
        float weight = 1;
    };

    int AddSource(GameObject* source, float weight = 1);
    void SetSource(int index, GameObject* source, float weight = 1);
    void RemoveSource(int index);
    void ClearSources() { sources_.clear(); }
    int sourceCount() const { return static_cast<int>(sources_.size()); }
    const Source& GetSource(int index) const { return sources_.at(static_cast<std::size_t>(index)); }

    // World-space offset added to the sources' position.
    Vec2 translationOffset() const { return offset_; }
    void SetTranslationOffset(Vec2 offset) { offset_ = offset; }
    float weight() const { return weight_; }
    void SetWeight(float w) { weight_ = w; }
    bool affectX() const { return affect_[0]; }
    bool affectY() const { return affect_[1]; }
    void SetAffectX(bool v) { affect_[0] = v; }
    void SetAffectY(bool v) { affect_[1] = v; }

    bool constraintActive() const { return active_; }
    // Activating records the object's current world position as its rest position.
    void SetConstraintActive(bool active);
    Vec2 restPosition() const { return rest_; }
    void SetRestPosition(Vec2 world) {
        rest_ = world;
        hasRest_ = true;
    }

    // Moves the object now (the layout phase calls this every frame).
    void Apply();
    static void ApplyAll();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<Source> sources_;
    Vec2 offset_{};
    Vec2 rest_{};
    bool hasRest_ = false;
    float weight_ = 1;
    bool affect_[2] = {true, true};
    bool active_ = true;
};

}  // namespace Engine
