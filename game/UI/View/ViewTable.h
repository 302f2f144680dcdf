#pragma once
// Every view's default settings. A screen template that sets none gets these; popups go to
// the popup layer, the guide to the guide layer, every other view to the view layer.
#include "game/UI/View/ViewElementSettings.h"
#include "game/UI/View/ViewType.h"

namespace Brindle::UI::View {

class ViewTable {
public:
    static ViewElementSettings GetSettings(ViewType type);
};

}  // namespace Brindle::UI::View
