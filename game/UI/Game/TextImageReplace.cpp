/*
 * Lays a picture over each box or triangle symbol of a label, while the symbol itself stays in the
 * text to keep its room. UpdateImage rebuilds the pictures after the label got new text, and
 * PlaceImages then follows the glyphs each frame. The two sides meet in an index: character k of
 * the stripped text is taken to be glyph quad k, so Strip has to drop what the layout gives no
 * quad.
 */
#include "game/UI/Game/TextImageReplace.h"

#include <regex>

#include "engine/render/TextLayout.h"
#include "game/Tools/Palette.h"

namespace Brindle::UI::Game {

namespace {
const std::string kBox = "\u25A1";
const std::string kTriangle = "\u25B3";
constexpr char32_t kBoxChar = 0x25A1;

// The search goes on behind the inserted text, so a replacement that contains the searched text,
// as the coloured box does, is not matched again and the loop ends.
std::string ReplaceAll(std::string s, const std::string& from, const std::string& to) {
    for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size())) {
        s.replace(at, from.size(), to);
    }
    return s;
}
}  // namespace

std::u32string TextImageReplace::Strip(const std::string& value) {
    static const std::regex tags("<((color)|(/))[^>]*>");
    std::string noTags = std::regex_replace(value, tags, "");
    std::u32string out;
    for (char32_t c : Engine::DecodeUtf8(noTags)) {
        // White space as the text layout leaves it out of the glyph quads.
        if (Engine::IsWhiteSpace(c)) continue;
        out.push_back(c);
    }
    return out;
}

void TextImageReplace::UpdateImage() {
    for (auto& item : items) {
        if (auto* object = item.get()) Engine::GameObject::Destroy(object);
    }
    items.clear();
    auto* widget = text.get();
    if (!widget) return;
    std::string value = widget->text();
    // Without a symbol the label stays untouched, and the emptied list lets PlaceImages return at
    // once.
    if (value.find(kBox) == std::string::npos && value.find(kTriangle) == std::string::npos) return;
    value = ReplaceAll(value, kTriangle, kBox);
    std::size_t count = 0;
    for (std::size_t at = value.find(kBox); at != std::string::npos; at = value.find(kBox, at + kBox.size())) ++count;
    for (std::size_t i = 0; i < count; ++i) {
        Engine::GameObject* picture = pictureTemplate ? pictureTemplate(widget->gameObject()) : nullptr;
        if (!picture) picture = Engine::GameObject::Create("Symbol", widget->gameObject());
        picture->SetName("Symbol" + std::to_string(i));
        items.emplace_back(picture);
    }
    // The symbol keeps its room in the text, drawn transparent; no spaces around it, so the
    // box sits against its digits as the missing digit it stands for.
    widget->SetText(ReplaceAll(value, kBox, Tools::Palette::Colored(kBox, Tools::Palette::Clear)));
    PlaceImages();
}

void TextImageReplace::PlaceImages() {
    auto* widget = text.get();
    if (!widget || items.empty()) return;
    const std::u32string stripped = Strip(widget->text());
    const auto& quads = widget->GlyphQuads();
    // With a target size of 100, a text laid out at 60 gives its pictures scale 0.6.
    const float scale = tagetSize > 0 ? static_cast<float>(widget->fontSizeUsed()) / tagetSize : 1.0f;
    std::size_t item = 0;
    for (std::size_t k = 0; k < stripped.size() && item < items.size(); ++k) {
        if (stripped[k] != kBoxChar) continue;
        // The index moves on even when the picture is gone, so the later pictures keep their own
        // symbols.
        auto* picture = items[item++].get();
        if (!picture) continue;
        if (k < quads.size()) {
            picture->SetActive(true);
            picture->transform().SetLocalPosition(quads[k].Center());
            picture->transform().SetLocalScale(scale);
        } else {
            picture->SetActive(false);  // cut off by the text's rectangle
        }
    }
}

void TextImageReplace::Update() { PlaceImages(); }

}  // namespace Brindle::UI::Game
