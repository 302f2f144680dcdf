/*
 * Routes the close button to the view system's TryQuitView, doing nothing while no system is set.
 */
#include "game/UI/View/PopupViewController.h"

#include "game/UI/View/ViewElementSystem.h"

namespace Brindle::UI::View {

void PopupViewController::OnClickClose() {
    if (viewElementSystem) viewElementSystem->TryQuitView(false);
}

}  // namespace Brindle::UI::View
