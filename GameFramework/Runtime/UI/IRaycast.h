#pragma once

namespace GameFramework::UI {

// Whether something receives touches at all; when false, touches pass through it to what
// lies beneath.
class IRaycast {
public:
    virtual ~IRaycast() = default;
    virtual bool Raycast() const = 0;
    virtual void SetRaycast(bool raycast) = 0;
};

}  // namespace GameFramework::UI
