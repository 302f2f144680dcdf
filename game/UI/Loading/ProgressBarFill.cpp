/*
 * Keeps a drawn fill in step with a progress bar whose own image is transparent. BuildBar makes
 * the background, mask and fill and links them; from then on Apply reads the bar's progress and
 * resizes the fill, but only when the value has changed.
 */
#include "game/UI/Loading/ProgressBarFill.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/render/Image.h"
#include "game/Tools/Palette.h"
#include "game/Tools/UiKit.h"

namespace Brindle::UI::View {

void ProgressBarFill::Apply() {
    auto* bar = progressBar.get();
    if (!bar) return;
    float progress = std::clamp(bar->Progress(), 0.0f, 1.0f);
    // `shown` starts at -1, outside the clamped range, so the first value always gets through. Set
    // the full width before the first Apply: a later change shows only once the progress moves.
    if (progress == shown) return;
    shown = progress;
    auto& rect = transform();
    float height = rect.height();
    // In an 800 by 64 bar the fill is 44 high and 780 wide when full: progress 0.5 gives 390,
    // while 0.05 would give 39 and is held at 44. At zero the image is switched off, or that
    // minimum width would still show.
    if (auto* image = GetComponent<Engine::Image>()) image->SetEnabled(progress > 0.0f);
    rect.SetWidth(std::max(height, fullWidth * progress));
}

GameFramework::UI::ProgressBar* ProgressBarFill::BuildBar(Engine::GameObject* parent, Engine::Vec2 anchor,
                                                          Engine::Vec2 size, Engine::Vec2 position,
                                                          const char* fillSprite) {
    using Tools::Palette;
    using Tools::UiKit;
    constexpr float kInset = 10;
    auto* bar = UiKit::Object("Bar", parent, anchor, size, position);
    UiKit::AtlasImage(bar, "bar_background");
    // The bar's measure: an invisible filled image that the progress bar drives.
    auto* mask = UiKit::Stretched("Mask", bar);
    auto* maskImage = mask->AddComponent<Engine::Image>();
    maskImage->SetType(Engine::Image::Type::Filled);
    maskImage->SetFillMethod(Engine::Image::FillMethod::Horizontal);
    maskImage->SetFillOrigin(Engine::Image::Left);
    maskImage->SetFillAmount(0);
    maskImage->SetColor(Palette::Clear);
    maskImage->SetRaycastTarget(false);
    auto* progress = mask->AddComponent<GameFramework::UI::ProgressBar>();
    progress->SetImageMask(maskImage);
    // The fill is held at its left edge, so a new width grows it to the right.
    auto* fill = UiKit::Object("Fill", bar, {0.0f, 0.5f}, {size.y - 2 * kInset, size.y - 2 * kInset}, {kInset, 0},
                               {0.0f, 0.5f});
    UiKit::AtlasImage(fill, fillSprite);
    auto* follower = fill->AddComponent<ProgressBarFill>();
    follower->SetProgressBar(progress);
    follower->SetFullWidth(size.x - 2 * kInset);
    follower->Apply();
    return progress;
}

}  // namespace Brindle::UI::View
