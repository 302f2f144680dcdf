/*
 * Stateless builders that turn a name, a parent and a rectangle into objects carrying pictures,
 * texts and buttons. Object and Stretched make the placed object; AtlasImage, Picture and Label
 * then add one component to an object they are handed and return it for further tuning. Button
 * joins these steps: picture first, then the button and its controllers, then an optional label
 * child. Pictures and texts come out with raycasts off, so a caller that wants touches turns them
 * on afterwards.
 */
#include "game/Tools/UiKit.h"

#include "GameFramework/Runtime/Animation/ButtonAnimationController.h"
#include "GameFramework/Runtime/Animation/ButtonSoundController.h"
#include "GameFramework/Runtime/UI/ButtonController.h"
#include "engine/render/Sprite.h"

namespace Brindle::Tools {

Engine::Color UiKit::Hex(const char* hex) {
    Engine::Color c;
    // On failure whatever the parser left in `c` is dropped, so bad data shows as plain white.
    if (!Engine::Color::TryParseHex(hex, c)) return Engine::Color::White();
    return c;
}

Engine::GameObject* UiKit::Object(const std::string& name, Engine::GameObject* parent, Engine::Vec2 anchor,
                                  Engine::Vec2 size, Engine::Vec2 position, Engine::Vec2 pivot) {
    auto* o = Engine::GameObject::Create(name, parent);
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
    // The type is chosen while `s` is still held, because the next line moves it away. A null
    // sprite skips the check, and the image is still added and coloured.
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

Engine::Text* UiKit::Label(Engine::GameObject* object, const std::string& text, const LabelStyle& style) {
    auto* t = object->AddComponent<Engine::Text>();
    t->SetText(text);
    t->SetFontSize(style.size);
    t->SetColor(style.color);
    t->SetAlignment(style.alignment);
    t->SetWrap(style.wrap);
    // A minSize of 0 keeps the font size fixed. Otherwise best fit works between the two sizes, so
    // minSize 24 with size 46 lets a long text shrink to 24.
    if (style.minSize > 0) {
        t->SetBestFit(true);
        t->SetBestFitSizes(style.minSize, style.size);
    }
    // A fully transparent shadow colour means no shadow, and below a width of 0 means no outline.
    if (style.shadow.a > 0) t->SetShadow(style.shadow, style.shadowOffset);
    if (style.outlineWidth > 0) t->SetOutline(style.outline, style.outlineWidth);
    t->SetRaycastTarget(false);
    return t;
}

UiKit::ButtonParts UiKit::Button(Engine::GameObject* object, const ButtonOptions& options) {
    ButtonParts parts;
    parts.object = object;
    parts.image = AtlasImage(object, options.sprite, options.color);
    // AtlasImage has just turned raycasts off; without this line the button's picture would take
    // no touches.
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
    // Both sides must be above zero, or no child is made and `parts.label` stays null. A caller
    // that goes on to use the label must therefore pass a labelSize.
    if (options.labelSize.x > 0 && options.labelSize.y > 0) {
        auto* label = Object("Label", object, {0.5f, 0.5f}, options.labelSize, options.labelOffset);
        parts.label = Label(label, options.label, options.labelRole);
    }
    return parts;
}

UiKit::ButtonParts UiKit::Button(const std::string& name, Engine::GameObject* parent, Engine::Vec2 anchor,
                                 Engine::Vec2 size, Engine::Vec2 position, const ButtonOptions& options) {
    // Object's default centre pivot applies, so `position` places the button's centre: size 110 at
    // {-78, -78} from the top right corner leaves a gap of 78 - 55 = 23.
    return Button(Object(name, parent, anchor, size, position), options);
}

}  // namespace Brindle::Tools
