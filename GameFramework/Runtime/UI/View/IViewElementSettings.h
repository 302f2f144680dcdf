/*
 * Tells the view stack whether a view is the empty one and whether it covers those beneath.
 */
#pragma once
#include "GameFramework/Runtime/UI/View/ViewElementType.h"

namespace GameFramework::UI::View {

class IViewElementSettings {
public:
    virtual ~IViewElementSettings() = default;
    virtual bool IsEmpty() const = 0;
    virtual View::ViewElementType ViewElementType() const = 0;
};

}  // namespace GameFramework::UI::View
