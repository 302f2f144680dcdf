#pragma once
// A scene singleton: the component stores itself as the instance when it is created (so
// before any first-frame code runs). The last one created wins; the instance is never cleared.
#include "GameFramework/Runtime/GameFrameworkBehaviour.h"

namespace GameFramework {

template <typename T>
class SingletonBehaviour : public GameFrameworkBehaviour {
public:
    static T* Instance() { return instance; }

protected:
    void OnAttached() final { instance = static_cast<T*>(this); }

private:
    static inline T* instance = nullptr;
};

}  // namespace GameFramework
