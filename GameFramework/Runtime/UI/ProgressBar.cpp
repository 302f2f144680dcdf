/*
 * Reads and writes progress directly as the mask image's fill amount; without an image, writes are
 * dropped.
 */
#include "GameFramework/Runtime/UI/ProgressBar.h"

namespace GameFramework::UI {

float ProgressBar::Progress() const {
    auto* image = imageMask.get();
    return image ? image->fillAmount() : 0.0f;
}

void ProgressBar::SetProgress(float progress) {
    if (auto* image = imageMask.get()) image->SetFillAmount(progress);
}

}  // namespace GameFramework::UI
