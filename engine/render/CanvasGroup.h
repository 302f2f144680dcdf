#pragma once
// A group over an object and its children: opacity, whether they accept input
// (interactable), whether they receive touches at all (blocksRaycasts). Groups nest: alpha
// multiplies and the flags combine with AND down the tree, up to a group that ignores its
// parents.
#include "engine/core/Component.h"

namespace Engine {

class GameObject;

class CanvasGroup : public Component {
public:
    float alpha() const { return alpha_; }
    void SetAlpha(float a);
    // Accepts input: buttons below react.
    bool interactable() const { return interactable_; }
    void SetInteractable(bool on);
    // Receives touches: when false, touches pass through to what lies beneath.
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool on);
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool on);

    // What the groups from `object` up to the root (or up to a group that ignores its
    // parents) amount to for `object`. Disabled groups count as absent.
    static float EffectiveAlpha(const GameObject* object);
    static bool AllowsInput(const GameObject* object);
    static bool AllowsRaycasts(const GameObject* object);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float alpha_ = 1;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace Engine
