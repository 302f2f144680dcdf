#pragma once
// A scene singleton: the component stores itself as the instance when it is created (so
// before any first-frame code runs). The last one created wins and the game never clears
// the instance; it is held weakly, so once the component is destroyed Instance() reads
// null instead of dangling.
#include "GameFramework/Runtime/GameFrameworkBehaviour.h"
#include "engine/core/Ref.h"

namespace GameFramework {

template <typename T>
class SingletonBehaviour : public GameFrameworkBehaviour {
public:
    static T* Instance() { return instance.get(); }

protected:
    void OnAttached() final { instance = Engine::Ref<T>(static_cast<T*>(this)); }

private:
    static inline Engine::Ref<T> instance;
};

}  // namespace GameFramework
