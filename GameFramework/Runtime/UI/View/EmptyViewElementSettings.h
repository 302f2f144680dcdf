#pragma once
// The settings of the empty view at the bottom of every stack.
#include "GameFramework/Runtime/UI/View/IViewElementSettings.h"

namespace GameFramework::UI::View {

class EmptyViewElementSettings : public IViewElementSettings {
public:
    bool IsEmpty() const override { return true; }
    View::ViewElementType ViewElementType() const override { return View::ViewElementType::Cover; }
};

}  // namespace GameFramework::UI::View
