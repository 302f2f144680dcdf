#pragma once
// The base of every popup: its close button and the Back key both close it.
#include "game/UI/View/ViewElementController.h"

namespace Brindle::UI::View {

class PopupViewController : public ViewElementController {
public:
    // Bound to the popup's close button; closes the top view.
    virtual void OnClickClose();

protected:
    void OnEscapeKeyDown() override { OnClickClose(); }
};

}  // namespace Brindle::UI::View
