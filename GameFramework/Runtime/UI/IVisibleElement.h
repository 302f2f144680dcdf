#pragma once
#include "GameFramework/Runtime/UI/EventHandler.h"
#include "GameFramework/Runtime/UI/VisibleElementState.h"

namespace GameFramework::UI {

// Shows, hides and destroys with animations. With `immediate` the animation jumps to its
// end, so the final state is reached before the call returns.
class IVisibleElement {
public:
    virtual ~IVisibleElement() = default;

    virtual VisibleElementState VisibleState() const = 0;
    virtual bool ReadyToDestroy() const = 0;
    virtual void SetReadyToDestroy(bool readyToDestroy) = 0;
    virtual EventHandler<IVisibleElement, VisibleElementState>& OnVisibleStateChanged() = 0;

    virtual void Show(bool immediate) = 0;
    virtual void Hide(bool immediate) = 0;
    virtual void Destroy(bool immediate) = 0;
};

}  // namespace GameFramework::UI
