#include "game/Tools/PopupFrame.h"

#include "engine/render/Image.h"
#include "game/Tools/Palette.h"
#include "game/Tools/UiKit.h"

namespace Brindle::Tools {

PopupFrame PopupFrame::Build(const std::string& name, Engine::GameObject* parent, const Options& options) {
    PopupFrame frame;
    frame.root = UiKit::Stretched(name, parent);

    frame.backdrop = UiKit::Stretched("Backdrop", frame.root);
    // A plain colour: one filled rectangle, where a stretched picture costs a scaled blit.
    auto* backdrop = frame.backdrop->AddComponent<Engine::Image>();
    backdrop->SetColor(Palette::Backdrop);
    backdrop->SetRaycastTarget(true);

    const Engine::Vec2 size = options.cardSize;
    auto* shadow = UiKit::Object("Shadow", frame.root, {0.5f, 0.5f}, size, options.cardPosition + Engine::Vec2{0, -14});
    UiKit::AtlasImage(shadow, "card_white", Palette::CardShadow);
    frame.card = UiKit::Object("Card", frame.root, {0.5f, 0.5f}, size, options.cardPosition);
    // The card takes its own touches so that a tap beside its content is not a tap below.
    UiKit::AtlasImage(frame.card, "card_white", Palette::CardWhite)->SetRaycastTarget(true);

    // The title keeps clear of the close button on both sides, so it stays centred.
    auto* title = UiKit::Object("Title", frame.card, {0.5f, 1}, {size.x - 2 * 150, kTitleHeight - 70},
                                {0, -kTitleHeight / 2 + 5});
    if (options.titleKey.empty()) frame.title = UiKit::Label(title, options.title, LabelRole::Title);
    else frame.title = UiKit::LocalizedLabel(title, options.titleKey, LabelRole::Title)->Text();
    auto* rule = UiKit::Object("Rule", frame.card, {0.5f, 1}, {size.x - 2 * kPadding, 6}, {0, -kTitleHeight + 20});
    UiKit::AtlasImage(rule, "white", Palette::CardTint);

    frame.body = UiKit::Stretched("Body", frame.card);
    frame.body->transform().SetSizeDelta({-2 * kPadding, -(kTitleHeight + kPadding)});
    frame.body->transform().SetAnchoredPosition({0, (kPadding - kTitleHeight) / 2});

    if (options.closeButton) {
        frame.close = UiKit::Button("Close", frame.card, {1, 1}, {110, 110}, {-78, -78}, {.sprite = "icon_close"}).button;
    }
    return frame;
}

}  // namespace Brindle::Tools
