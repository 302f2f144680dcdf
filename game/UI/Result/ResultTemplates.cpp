/*
 * Assembles the pieces that result screens are made of: ribbons, chips, streak displays, gift
 * boxes, gems, buttons and particle effects. A builder creates objects under the given parent,
 * adds images, labels and components, and returns the part its caller has to drive later.
 * Components that need more objects while running get small template functions instead, which
 * build a label, a sparkle or a box when called. Some parts start with zero alpha and must be
 * revealed by their user, and child names serve as lookup keys for the gift gem's texts.
 */
#include "game/UI/Result/ResultTemplates.h"

#include <array>
#include <string>

#include "GameFramework/Runtime/Animation/AlphaScaleVisibleController.h"
#include "GameFramework/Runtime/Animation/AlphaVisibleController.h"
#include "GameFramework/Runtime/CanvasGroupController.h"
#include "GameFramework/Runtime/Localization/LocalizationText.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "game/Tools/Palette.h"
#include "game/Tools/UiKit.h"
#include "game/UI/Ads/AdTemplates.h"

namespace Brindle::UI::Result {

namespace {

using Engine::GameObject;
using Engine::Vec2;
using Tools::LabelRole;
using Tools::Palette;
using Tools::UiKit;

Engine::SpritePtr AtlasSprite(const std::string& name) { return Engine::Sprite::FromAtlas(UiKit::kAtlas, name); }

// The element is told to show, hide and block the very object it sits on, so the canvas group and
// the visibility animation have to be on that object too. Call it once per object, since it adds
// its components without looking for existing ones.
GameFramework::UI::UIElementController* Element(GameObject* object, bool pop) {
    object->AddComponent<GameFramework::CanvasGroupController>();
    if (pop) {
        object->AddComponent<GameFramework::Animation::AlphaScaleVisibleController>()->SetIsOutBack(true);
    } else {
        object->AddComponent<GameFramework::Animation::AlphaVisibleController>();
    }
    auto* element = object->AddComponent<GameFramework::UI::UIElementController>();
    element->SetVisibleObject(object);
    element->SetInteractableObject(object);
    return element;
}

// A burst in all directions from a point, which is why its holder is only 10 by 10. Before damping
// and gravity the fastest, longest-lived piece travels 520 * 0.9 = 468 units. Callers pass
// different seeds so that bursts shown together, such as the two on the gift gem, do not start
// from the same random sequence.
Engine::ParticleBurst* Sparkle(GameObject* parent, const std::string& name, const char* sprite, int count,
                               std::uint64_t seed) {
    auto* object = UiKit::Object(name, parent, {0.5f, 0.5f}, {10, 10});
    auto* burst = object->AddComponent<Engine::ParticleBurst>();
    burst->SetSprite(AtlasSprite(sprite));
    burst->SetBurstCount(count);
    burst->SetLifetime(0.5f, 0.9f);
    burst->SetSpeed(250, 520);
    burst->SetDirection(90, 360);
    burst->SetGravity({0, -500});
    burst->SetDamping(1.5f);
    burst->SetStartSize(26, 46);
    burst->SetEndSize(4, 10);
    burst->SetSpin(-200, 200);
    burst->SetSeed(seed);
    return burst;
}

}  // namespace

GameFramework::UI::UIElementController* ResultTemplates::PopElement(GameObject* object) { return Element(object, true); }

GameFramework::UI::UIElementController* ResultTemplates::FadeElement(GameObject* object) { return Element(object, false); }

GameObject* ResultTemplates::Banner(GameObject* parent, const std::string& key, Vec2 position, bool lost) {
    auto* banner = UiKit::Object("Banner", parent, {0.5f, 1}, {820, 170}, position);
    UiKit::AtlasImage(banner, lost ? "banner_red" : "banner");
    auto* text = UiKit::Object("Text", banner, {0.5f, 0.5f}, {620, 110}, {0, 10});
    // This is a copy of the role's style, so the red outline of a lost banner stays with this one
    // label.
    auto style = Tools::LabelStyle::For(LabelRole::Banner);
    if (lost) style.outline = Palette::BannerRedEdge;
    UiKit::LocalizedLabel(text, key, style);
    return banner;
}

GameFramework::Localization::LocalizationText* ResultTemplates::LevelChip(GameObject* parent, Vec2 position) {
    auto* chip = UiKit::Object("LevelChip", parent, {0.5f, 1}, {300, 92}, position);
    UiKit::AtlasImage(chip, "card_blue");
    auto* text = UiKit::Object("Text", chip, {0.5f, 0.5f}, {260, 76}, {0, 4});
    // The text is returned instead of the chip because the {index} in its key still needs a value
    // from the caller.
    return UiKit::LocalizedLabel(text, "Level {index}", LabelRole::Heading);
}

WinningStreakText* ResultTemplates::StreakText(GameObject* parent, Vec2 position) {
    auto* object = UiKit::Object("WinningStreakText", parent, {0.5f, 1}, {960, 100}, position);
    auto* line = UiKit::Stretched("Text", object);
    auto* text = UiKit::LocalizedLabel(line, "Winning streak_Victory", LabelRole::Caption);
    auto* streak = object->AddComponent<WinningStreakText>();
    streak->SetParts({.text = text});
    streak->SetNumberStyle(Palette::StreakNumber, 64);
    // The template functions here capture nothing, so they can be kept and called long after this
    // builder has returned.
    streak->SetAddTemplate([](GameObject* p) {
        auto* label = UiKit::Object("AddLabel", p, {0.5f, 0.5f}, {200, 90});
        UiKit::Label(label, "", LabelRole::GiftCount);
        // The label may appear over other controls, so it lets taps through to whatever lies under
        // it.
        label->AddComponent<Engine::CanvasGroup>()->SetBlocksRaycasts(false);
        return label;
    });
    streak->SetParticleTemplate([](GameObject* p) { return Sparkle(p, "Sparkle", "star", 8, 41)->gameObject(); });
    return streak;
}

WinningStreakProgress* ResultTemplates::StreakProgress(GameObject* parent, Vec2 position) {
    // The extra 120 leaves 60 on each side of the bar. A box is 110 wide, so one centred on an end
    // of the bar sticks out 55 and still fits.
    auto* object = UiKit::Object("WinningStreakProgress", parent, {0.5f, 1}, {kStreakBarWidth + 120, 190}, position);
    auto* bar = UiKit::Object("Bar", object, {0.5f, 1}, {kStreakBarWidth, 36}, {0, -60});
    UiKit::AtlasImage(bar, "bar_background");
    auto* fillObject = UiKit::Stretched("Fill", bar);
    auto* fill = UiKit::AtlasImage(fillObject, "bar_fill_lemon");
    // A filled image is cut off at its fill fraction, starting from the left, so progress shows
    // without squeezing the sprite.
    fill->SetType(Engine::Image::Type::Filled);
    fill->SetFillMethod(Engine::Image::FillMethod::Horizontal);
    fill->SetFillOrigin(Engine::Image::Left);
    auto* boxes = UiKit::Stretched("Boxes", bar);
    auto* progress = object->AddComponent<WinningStreakProgress>();
    progress->SetParts({.bar = bar, .fill = fill, .boxParent = boxes});
    progress->SetBoxTemplate([](GameObject* p) {
        // Anchored to the left end of the bar with no offset yet, so a box's x is its distance
        // along the bar: 380 is the middle of the 760.
        auto* box = UiKit::Object("Box", p, {0, 0.5f}, {110, 110});
        auto* picture = UiKit::AtlasImage(UiKit::Stretched("Picture", box), "gift_0");
        auto* number = UiKit::Object("Number", box, {0.5f, 0}, {120, 56}, {0, -40});
        auto* label = UiKit::Label(number, "", LabelRole::Mark);
        auto* mark = UiKit::Object("Check", box, {1, 0}, {52, 52}, {-10, 14});
        auto* markImage = UiKit::AtlasImage(mark, "check");
        // Filled from the left like the bar, so the check can be drawn in gradually, while its
        // canvas group allows fading it as a whole.
        markImage->SetType(Engine::Image::Type::Filled);
        markImage->SetFillMethod(Engine::Image::FillMethod::Horizontal);
        markImage->SetFillOrigin(Engine::Image::Left);
        auto* markGroup = mark->AddComponent<Engine::CanvasGroup>();
        markGroup->SetBlocksRaycasts(false);
        auto* small = box->AddComponent<WinningStreakGiftBox>();
        small->SetImage(picture);
        // Both lists run in the same order, so one index picks the same gift in its plain and its
        // lit form. Keep them in step when adding a sprite.
        small->SetSprites({AtlasSprite("gift_0"), AtlasSprite("gift_1"), AtlasSprite("gift_2")},
                          {AtlasSprite("gift_light_0"), AtlasSprite("gift_light_1"), AtlasSprite("gift_light_2")});
        small->SetText(label);
        small->SetMark(markImage, markGroup);
        return small;
    });
    progress->SetGiftBoxTemplate([](GameObject* p) { return BigGiftBox(p); });
    return progress;
}

// The GiftBox component sits on the root, while all visible pieces hang under Content. Its canvas
// group can therefore fade the entire box without touching the root, and it keeps the picture from
// catching taps.
GiftBox* ResultTemplates::BigGiftBox(GameObject* parent) {
    auto* root = UiKit::Object("GiftBox", parent, {0.5f, 0.5f}, {380, 380});
    auto* content = UiKit::Stretched("Content", root);
    auto* contentGroup = content->AddComponent<Engine::CanvasGroup>();
    contentGroup->SetBlocksRaycasts(false);

    auto* light = UiKit::Object("Light", content, {0.5f, 0.5f}, {520, 520}, {0, 40});
    UiKit::AtlasImage(light, "rays");
    auto* lightGroup = light->AddComponent<Engine::CanvasGroup>();
    // The rays start invisible and are handed to the box through SetLight, which makes them the
    // box's to reveal.
    lightGroup->SetAlpha(0);

    // An empty point at the centre of the content, given to the box as the parent for what comes
    // out of it.
    auto* giftLayer = UiKit::Object("GiftLayer", content, {0.5f, 0.5f}, {10, 10});
    auto* body = UiKit::Object("Body", content, {0.5f, 0.5f}, {220, 176}, {0, -60});
    auto* bodyImage = UiKit::AtlasImage(body, "gift_box_0");
    // A child of the body, so it moves and scales along with it.
    auto* second = UiKit::Object("Shade", body, {0.5f, 1}, {200, 24}, {0, -20});
    auto* secondImage = UiKit::AtlasImage(second, "white", Palette::SoftOutline);
    // The lid turns about its right edge, where it meets the box.
    auto* lid = UiKit::Object("Lid", content, {0.5f, 0.5f}, {242, 121}, {121, 28}, {1, 0});
    // With its pivot at the bottom right corner, the lid spans x from -121 to 121 and starts at y
    // 28. That is exactly the top of the body: -60 + 176 / 2 = 28. Resizing or moving the body
    // means moving the lid as well.
    auto* lidImage = UiKit::AtlasImage(lid, "gift_lid_0");

    auto* box = root->AddComponent<GiftBox>();
    box->SetImages(bodyImage, secondImage, lidImage);
    GiftBox::Sprites bodies{AtlasSprite("gift_box_0"), AtlasSprite("gift_box_1"), AtlasSprite("gift_box_2")};
    // The shade looks the same for all three boxes, but the set still needs three entries to match
    // the bodies and lids. Its colour comes from the tint on the image.
    GiftBox::Sprites shades{AtlasSprite("white"), AtlasSprite("white"), AtlasSprite("white")};
    GiftBox::Sprites lids{AtlasSprite("gift_lid_0"), AtlasSprite("gift_lid_1"), AtlasSprite("gift_lid_2")};
    box->SetSprites(bodies, shades, lids);
    box->SetLight(lightGroup);
    box->SetGiftLayer(giftLayer);
    box->SetContent(contentGroup);
    box->AddParticles(Sparkle(content, "Burst", "star", 16, 17));
    return box;
}

// The count and title are built empty and transparent, so whoever shows the gem must set their
// text and raise their alpha. Only the gem object is returned; GiftGemCount and GiftGemTitle find
// the two by child name, so the names "Count" and "Title" must stay the same in both places.
GameObject* ResultTemplates::GiftGem(GameObject* parent) {
    auto* gem = UiKit::Object("GiftGem", parent, {0.5f, 0.5f}, {150, 150});
    UiKit::AtlasImage(gem, "gem_big");
    Sparkle(gem, "Sparkle", "star", 14, 23);
    Sparkle(gem, "Gems", "gem", 10, 29);
    auto* count = UiKit::Object("Count", gem, {0.5f, 0}, {220, 70}, {0, -24});
    UiKit::Label(count, "", LabelRole::GiftCount);
    count->AddComponent<Engine::CanvasGroup>()->SetAlpha(0);
    auto* title = UiKit::Object("Title", gem, {0.5f, 1}, {420, 60}, {0, 44});
    UiKit::LocalizedLabel(title, "", LabelRole::GiftTitle);
    title->AddComponent<Engine::CanvasGroup>()->SetAlpha(0);
    return gem;
}

// Gives null for a null gem or one without a "Count" child, so check the result before writing to
// it.
Engine::Text* ResultTemplates::GiftGemCount(GameObject* gem) {
    auto* count = gem ? gem->Find("Count") : nullptr;
    return count ? count->GetComponent<Engine::Text>() : nullptr;
}

GameFramework::Localization::LocalizationText* ResultTemplates::GiftGemTitle(GameObject* gem) {
    auto* title = gem ? gem->Find("Title") : nullptr;
    return title ? title->GetComponent<GameFramework::Localization::LocalizationText>() : nullptr;
}

// The layout is worked out from the button's size, mostly from its height h, so the icon and gem
// keep their proportions. An amount needs a button wider than about 1.4 times its height, because
// its box is 0.36 of the width less half the height and would otherwise have no width left.
ResultTemplates::RewardButton ResultTemplates::VideoButton(const std::string& name, GameObject* parent, Vec2 position,
                                                           Vec2 size, const std::string& sprite, const std::string& key,
                                                           bool withAmount, bool element) {
    RewardButton parts;
    parts.root = UiKit::Object(name, parent, {0.5f, 1}, size, position);
    // Without this the root has no visibility of its own and simply appears with its parent.
    if (element) PopElement(parts.root);
    auto* object = UiKit::Stretched("Button", parts.root);
    // A video is an ad: never pressed from the keyboard, whatever its colour.
    UiKit::Button(object, {.sprite = sprite}).button->SetMainButton(false);
    parts.button = object;
    const float h = size.y;
    auto* icon = UiKit::Object("Video", object, {0, 0.5f}, {h * 0.62f, h * 0.62f}, {h * 0.48f, 4});
    UiKit::AtlasImage(icon, "icon_video");
    // For a 700 by 170 button without an amount, the icon takes the first 144.5 and the label runs
    // from there to 670, leaving 30 free at the right.
    const float iconRoom = h * 0.85f;
    const float amountRoom = withAmount ? size.x * 0.36f : 0.0f;
    auto* label = UiKit::Object("Label", object, {0, 0.5f}, {size.x - iconRoom - amountRoom - 30, h * 0.62f},
                                {iconRoom + (size.x - iconRoom - amountRoom - 30) / 2, 6});
    parts.label = UiKit::LocalizedLabel(label, key, LabelRole::Button)->Text();
    if (withAmount) {
        // In the same 700 by 170 button the amount reserves 252, so the label now ends at 418 and
        // the amount box runs from 439.5 to 606.5, with the gem to its right.
        auto* amount = UiKit::Object("Amount", object, {1, 0.5f}, {amountRoom - h * 0.5f, h * 0.56f},
                                     {-(amountRoom - h * 0.5f) / 2 - h * 0.55f, 6});
        parts.amount = UiKit::Label(amount, "", LabelRole::ItemCount);
        auto* gem = UiKit::Object("Gem", object, {1, 0.5f}, {h * 0.42f, h * 0.42f}, {-h * 0.38f, 6});
        UiKit::AtlasImage(gem, "gem");
    }
    return parts;
}

// Returns the same struct as VideoButton so that callers treat both alike, but amount stays null
// here.
ResultTemplates::RewardButton ResultTemplates::TextButton(const std::string& name, GameObject* parent, Vec2 position,
                                                          Vec2 size, const std::string& sprite, const std::string& key,
                                                          bool element) {
    RewardButton parts;
    parts.root = UiKit::Object(name, parent, {0.5f, 1}, size, position);
    if (element) PopElement(parts.root);
    auto* object = UiKit::Stretched("Button", parts.root);
    UiKit::Button(object, {.sprite = sprite});
    parts.button = object;
    // Leaves 45 free on each side: a 460 wide button gets a label of 370.
    auto* label = UiKit::Object("Label", object, {0.5f, 0.5f}, {size.x - 90, size.y * 0.62f}, {0, 6});
    parts.label = UiKit::LocalizedLabel(label, key, LabelRole::Button)->Text();
    return parts;
}

GameObject* ResultTemplates::NativeSlot(GameObject* parent) {
    // The banner's place at the bottom of the screen, a little taller: the banner hides
    // while a native ad shows.
    const Vec2 size{960, UI::Ads::AdTemplates::kNativeStripHeight + 10};
    // The pivot is at the bottom centre, so the lower edge stays 8 above the parent's bottom and a
    // change of the strip height only moves the top.
    return UiKit::Object(kNativeSlotName, parent, {0.5f, 0}, size, {0, 8}, {0.5f, 0});
}

// Starts 40 above the parent's top edge and heads downwards, so the stars are already falling when
// they come into view. They live far longer than a sparkle, up to 3.2 seconds, and the end colour
// is white with zero alpha so that they fade instead of vanishing at once.
Engine::ParticleBurst* ResultTemplates::Celebration(GameObject* parent) {
    auto* object = UiKit::Object("WinParticle", parent, {0.5f, 1}, {10, 10}, {0, 40});
    auto* burst = object->AddComponent<Engine::ParticleBurst>();
    burst->SetSprite(AtlasSprite("star"));
    burst->SetBurstCount(24);
    burst->SetStream(30, 1.5f);
    burst->SetLifetime(2.2f, 3.2f);
    burst->SetSpeed(120, 380);
    burst->SetDirection(270, 50);
    burst->SetGravity({0, -380});
    burst->SetStartSize(28, 52);
    burst->SetEndSize(18, 30);
    burst->SetStartColor(Engine::Color::White());
    burst->SetEndColor(Engine::Color{1, 1, 1, 0});
    burst->SetSpin(-220, 220);
    burst->SetSeed(97);
    return burst;
}

}  // namespace Brindle::UI::Result
