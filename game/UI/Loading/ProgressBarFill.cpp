#include "game/UI/Loading/ProgressBarFill.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/render/Image.h"

namespace Brindle::UI::View {

void ProgressBarFill::Apply() {
    auto* bar = progressBar.get();
    if (!bar) return;
    float progress = std::clamp(bar->Progress(), 0.0f, 1.0f);
    if (progress == shown) return;
    shown = progress;
    auto& rect = transform();
    float height = rect.height();
    if (auto* image = GetComponent<Engine::Image>()) image->SetEnabled(progress > 0.0f);
    rect.SetWidth(std::max(height, fullWidth * progress));
}

}  // namespace Brindle::UI::View
