/*
 * Passes a new opacity through to the wrapped IAlpha and announces the value that IAlpha then
 * reports.
 */
#include "GameFramework/Runtime/UI/AlphaElement.h"

namespace GameFramework::UI {

void AlphaElement::SetAlpha(float value) {
    if (!alpha || alpha->Alpha() == value) return;
    alpha->SetAlpha(value);
    onAlphaChanged.Invoke(this, alpha->Alpha());
}

}  // namespace GameFramework::UI
