/*
 * Lets callers initialise an object without knowing its concrete type.
 */
#pragma once

namespace GameFramework {

class IInitialize {
public:
    virtual ~IInitialize() = default;
    virtual void Initialize() = 0;
};

}  // namespace GameFramework
