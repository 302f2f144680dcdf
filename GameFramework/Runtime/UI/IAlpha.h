#pragma once

namespace GameFramework::UI {

// Something with an opacity 0..1.
class IAlpha {
public:
    virtual ~IAlpha() = default;
    virtual float Alpha() const = 0;
    virtual void SetAlpha(float alpha) = 0;
};

}  // namespace GameFramework::UI
