/*
 * Assembles screen pieces by creating or taking a GameObject, adding the engine components and
 * handing back the part a caller is likely to adjust. Overloads that take a role or a name resolve
 * it and pass on to the fuller one, so each rule sits in one place. Pictures and texts start out
 * deaf to touches, and the composite button switches its own picture back on. Order matters for
 * labels: Label looks at the pictures already on the two objects above it to choose between white
 * and ink, so a button's face must have its sprite before its label is added.
 */
#include "game/Tools/UiKit.h"

#include <algorithm>

#include "GameFramework/Runtime/Animation/ButtonAnimationController.h"
#include "GameFramework/Runtime/Animation/ButtonSoundController.h"
#include "GameFramework/Runtime/UI/ButtonController.h"
#include "engine/render/Sprite.h"
#include "game/Tools/Palette.h"

namespace Brindle::Tools {

Engine::Color UiKit::Hex(const char* hex) {
    Engine::Color c;
    // The fallback is returned outright, so whatever a failed parse left in `c` does not reach the
    // caller.
    if (!Engine::Color::TryParseHex(hex, c)) return Engine::Color::White();
    return c;
}

bool UiKit::IsBrightSprite(const std::string& sprite) {
    // Names are compared whole. A sprite that is not listed counts as deep, as button_blue and
    // card_white do, so a new bright picture must be added here or white labels stay white on it.
    static const char* const kBright[] = {"button_green", "button_orange", "button_grey", "button_cyan",
                                          "button_round_orange", "option_normal", "option_valid", "option_invalid",
                                          "option_disabled", "level_locked", "level_unlocked", "level_current", "chapter_locked"};
    for (const char* bright : kBright) {
        if (sprite == bright) return true;
    }
    return false;
}

Engine::Color UiKit::LabelColorOn(const std::string& sprite) {
    return IsBrightSprite(sprite) ? Palette::Ink : Palette::White;
}

Engine::GameObject* UiKit::Object(const std::string& name, Engine::GameObject* parent, Engine::Vec2 anchor,
                                  Engine::Vec2 size, Engine::Vec2 position, Engine::Vec2 pivot) {
    auto* o = Engine::GameObject::Create(name, parent);
    // With the default centred pivot, `position` moves the centre from the anchor: anchor {1, 1},
    // size {120, 120} and position {-100, -96} leave 40 units free at the parent's right edge and
    // 36 at its top.
    o->transform().Place(anchor, size, position, pivot);
    return o;
}

Engine::GameObject* UiKit::Stretched(const std::string& name, Engine::GameObject* parent) {
    auto* o = Engine::GameObject::Create(name, parent);
    o->transform().Stretch();
    return o;
}

Engine::Image* UiKit::AtlasImage(Engine::GameObject* object, const std::string& sprite, Engine::Color color) {
    auto* image = object->AddComponent<Engine::Image>();
    auto s = Engine::Sprite::FromAtlas(kAtlas, sprite);
    // `s` may be null, hence the test before its border is read. This has to come before the move
    // below, which gives `s` away.
    if (s && s->HasBorder()) image->SetType(Engine::Image::Type::Sliced);
    image->SetSprite(std::move(s));
    image->SetColor(color);
    image->SetRaycastTarget(false);
    return image;
}

Engine::Image* UiKit::Picture(Engine::GameObject* object, const std::string& path) {
    auto* image = object->AddComponent<Engine::Image>();
    image->SetSpritePath(path);
    image->SetRaycastTarget(false);
    return image;
}

Engine::Text* UiKit::Label(Engine::GameObject* object, const std::string& text, LabelRole role) {
    return Label(object, text, LabelStyle::For(role));
}

namespace {
// The atlas picture right behind a label: its parent's or grandparent's (a button's face).
std::string PictureBehind(Engine::GameObject* object) {
    // The search starts at the parent, so a picture on the label's own object does not count. The
    // nearest image that has a sprite wins; one without a sprite is passed over.
    Engine::GameObject* o = object->parent();
    for (int depth = 0; o && depth < 2; ++depth, o = o->parent()) {
        if (auto* image = o->GetComponent<Engine::Image>(); image && image->sprite()) return image->sprite()->name;
    }
    return {};
}
}  // namespace

Engine::Text* UiKit::Label(Engine::GameObject* object, const std::string& text, const LabelStyle& asked) {
    // A copy, because `asked` may be the shared style of a role and the switch to ink rewrites its
    // colours.
    LabelStyle style = asked;
    // Only a wide and nearly opaque outline can carry white text. Palette::SoftOutline, with alpha
    // 0.25, does not count at any width and is dropped along with the shadow when ink takes over.
    const bool outlined = style.outlineWidth >= 2 && style.outline.a >= 0.9f;
    if (style.color == Palette::White && !outlined && IsBrightSprite(PictureBehind(object))) {
        // White does not stand out on a bright button: ink does, and needs no shadow. A
        // solid outline stands out on any picture, also one that changes at run time.
        style.color = Palette::Ink;
        style.shadow = Engine::Color{0, 0, 0, 0};
        style.outline = Engine::Color{0, 0, 0, 0};
        style.outlineWidth = 0;
    }
    auto* t = object->AddComponent<Engine::Text>();
    t->SetText(text);
    // No text is set below the smallest readable size, whatever a screen asks.
    const int size = std::max(style.size, LabelStyle::kMinReadableSize);
    t->SetFontSize(size);
    t->SetColor(style.color);
    t->SetAlignment(style.alignment);
    t->SetWrap(style.wrap);
    if (style.minSize > 0) {
        t->SetBestFit(true);
        // Both ends are held to the minimum: a style with size 40 and minSize 20 fits between 32
        // and 40, and one with size 28 and minSize 20 is fixed at 32.
        t->SetBestFitSizes(std::max(style.minSize, LabelStyle::kMinReadableSize), size);
    }
    if (style.shadow.a > 0) t->SetShadow(style.shadow, style.shadowOffset);
    if (style.outlineWidth > 0) t->SetOutline(style.outline, style.outlineWidth);
    t->SetRaycastTarget(false);
    return t;
}

GameFramework::Localization::LocalizationText* UiKit::LocalizedLabel(Engine::GameObject* object, const std::string& key,
                                                                     LabelRole role) {
    return LocalizedLabel(object, key, LabelStyle::For(role));
}

GameFramework::Localization::LocalizationText* UiKit::LocalizedLabel(Engine::GameObject* object, const std::string& key,
                                                                     const LabelStyle& style) {
    // The text widget goes on first and stays empty, so that it is there when the localization
    // component arrives and its key supplies the words.
    Label(object, "", style);
    auto* text = object->AddComponent<GameFramework::Localization::LocalizationText>();
    text->SetKey(key);
    return text;
}

UiKit::ButtonParts UiKit::Button(Engine::GameObject* object, const ButtonOptions& options) {
    ButtonParts parts;
    parts.object = object;
    parts.image = AtlasImage(object, options.sprite, options.color);
    parts.image->SetRaycastTarget(true);
    parts.button = object->AddComponent<Engine::Button>();
    // The green button is a screen's main action: Enter and Space press it. Ads and videos
    // opt out where they are built.
    parts.button->SetMainButton(options.sprite == "button_green");
    object->AddComponent<GameFramework::UI::ButtonController>();
    if (options.pressFeedback) {
        object->AddComponent<GameFramework::Animation::ButtonAnimationController>();
        object->AddComponent<GameFramework::Animation::ButtonSoundController>();
    }
    // Both sides must be above zero. Otherwise no child is made and `label` and `localized` stay
    // null in the result, so a caller that fills in the text later still has to give a size.
    if (options.labelSize.x > 0 && options.labelSize.y > 0) {
        auto* label = Object("Label", object, {0.5f, 0.5f}, options.labelSize, options.labelOffset);
        if (options.labelKey.empty()) {
            parts.label = Label(label, options.label, options.labelRole);
        } else {
            parts.localized = LocalizedLabel(label, options.labelKey, options.labelRole);
            parts.label = parts.localized->Text();
        }
    }
    return parts;
}

UiKit::ButtonParts UiKit::Button(const std::string& name, Engine::GameObject* parent, Engine::Vec2 anchor,
                                 Engine::Vec2 size, Engine::Vec2 position, const ButtonOptions& options) {
    return Button(Object(name, parent, anchor, size, position), options);
}

}  // namespace Brindle::Tools
