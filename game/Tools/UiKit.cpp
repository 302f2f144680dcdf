#include "game/Tools/UiKit.h"

#include "engine/render/Sprite.h"

namespace Brindle::Tools {

Engine::Color UiKit::Hex(const char* hex) {
    Engine::Color c;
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

Engine::Text* UiKit::Label(Engine::GameObject* object, const std::string& text, int size, Engine::Color color,
                           int minSize) {
    auto* t = object->AddComponent<Engine::Text>();
    t->SetText(text);
    t->SetFontSize(size);
    t->SetColor(color);
    t->SetAlignment(Engine::Text::Alignment::MiddleCenter);
    t->SetWrap(true);
    t->SetBestFit(true);
    t->SetBestFitSizes(minSize, size);
    t->SetRaycastTarget(false);
    return t;
}

}  // namespace Brindle::Tools
