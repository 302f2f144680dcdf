/*
 * Stores the controller in a Ref, through which the view system later reaches it.
 */
#include "game/UI/View/ViewElementSettings.h"

#include "game/UI/View/ViewElementController.h"

namespace Brindle::UI::View {

void ViewElementSettings::SetViewElementController(View::ViewElementController* controller) {
    viewElementController = controller;
}

}  // namespace Brindle::UI::View
