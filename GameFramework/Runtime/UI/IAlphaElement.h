/*
 * Adds to IAlpha an event that carries the element and its new opacity.
 */
#pragma once
#include "GameFramework/Runtime/UI/EventHandler.h"
#include "GameFramework/Runtime/UI/IAlpha.h"

namespace GameFramework::UI {

class IAlphaElement : public IAlpha {
public:
    virtual EventHandler<IAlphaElement, float>& OnAlphaChanged() = 0;
};

}  // namespace GameFramework::UI
