#pragma once
// The quit question over the home screen: yes ends the game the way closing its window
// does (every record saved on the way out); no, the close button and Back keep playing.
#include "game/UI/View/PopupViewController.h"

namespace Brindle::UI::Settings {

class QuitViewController : public View::PopupViewController {
public:
    // Bound in the layout.
    void OnClickYes();
    void OnClickNo() { OnClickClose(); }
};

}  // namespace Brindle::UI::Settings
