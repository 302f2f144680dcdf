#pragma once

namespace GameFramework::UI {

// Something that accepts input or not.
class IInteractable {
public:
    virtual ~IInteractable() = default;
    virtual bool Interactable() const = 0;
    virtual void SetInteractable(bool interactable) = 0;
};

}  // namespace GameFramework::UI
