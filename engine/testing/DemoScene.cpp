/*
 * Builds a demonstration screen in code, covering text, sliced and filled pictures, buttons, masks
 * and a recycled list. Small helpers each create an object, place it and add a component, and
 * Build strings them together under one root, which it returns. The rounded and round shapes are
 * computed pixel by pixel, so the scene needs no picture files. Some steps depend on earlier ones:
 * the picture over the question's box symbol is placed from the laid-out text, and the list is
 * filled only after its callbacks and count are set.
 */
#include "engine/testing/DemoScene.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/input/Button.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/Image.h"
#include "engine/render/Mask.h"
#include "engine/render/Text.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RecyclingList.h"

namespace Engine {
namespace {

Color Hex(const char* hex) {
    Color c;
    Color::TryParseHex(hex, c);
    return c;
}

// Coverage of a pixel by a shape given its signed distance (negative inside).
std::uint8_t Coverage(float distance) {
    // Gives a soft edge one pixel wide: a distance of -0.5 or less is fully opaque, 0 gives 128,
    // and 0.5 or more is fully transparent.
    float a = std::clamp(0.5f - distance, 0.0f, 1.0f);
    return static_cast<std::uint8_t>(a * 255 + 0.5f);
}

GameObject* Panel(const std::string& name, GameObject* parent, Vec2 anchor, Vec2 size, Vec2 pos) {
    auto* o = GameObject::Create(name, parent);
    o->transform().Place(anchor, size, pos);
    return o;
}

Image* AddImage(GameObject* o, Color c, SpritePtr sprite = nullptr, Image::Type type = Image::Type::Simple) {
    auto* img = o->AddComponent<Image>();
    img->SetColor(c);
    img->SetSprite(std::move(sprite));
    img->SetType(type);
    return img;
}

Text* AddText(GameObject* o, const std::string& s, int size, Color c, Text::Alignment a = Text::Alignment::MiddleCenter) {
    auto* t = o->AddComponent<Text>();
    t->SetText(s);
    t->SetFontSize(size);
    t->SetColor(c);
    t->SetAlignment(a);
    // Labels lie on top of buttons, so they must not catch the taps meant for the button below.
    t->SetRaycastTarget(false);
    return t;
}

GameObject* MakeButton(const std::string& name, GameObject* parent, Vec2 pos, const std::string& label, Color c) {
    auto* b = Panel(name, parent, {0.5f, 0.5f}, {300, 120}, pos);
    AddImage(b, c, DemoScene::RoundedRectSprite(96, 36), Image::Type::Sliced);
    b->AddComponent<Button>();
    // Build finds this child by the name "Label" to change its text, so the name must stay in step
    // with that lookup.
    auto* l = GameObject::Create("Label", b);
    l->transform().Stretch();
    AddText(l, label, 48, Color::White());
    return b;
}

}  // namespace

// Needs radius to be at most half of size, as std::clamp requires its lower bound not to exceed
// the upper. The pixels go straight into `rgba` with no encoded form, so ReleasePixels leaves them
// in place.
SpritePtr DemoScene::RoundedRectSprite(int size, int radius) {
    auto img = std::make_shared<ImageData>();
    img->w = img->h = size;
    img->rgba.resize(static_cast<std::size_t>(size) * size * 4);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            float px = x + 0.5f, py = y + 0.5f;
            // (cx, cy) is the nearest point of the inner rectangle that lies `radius` inside the
            // edges. With size 96 and radius 36, pixel (0, 0) is 50.2 from (36, 36), giving d =
            // 14.2 and alpha 0; pixel (48, 0) is 35.5 away, giving d = -0.5 and alpha 255.
            float cx = std::clamp(px, static_cast<float>(radius), static_cast<float>(size - radius));
            float cy = std::clamp(py, static_cast<float>(radius), static_cast<float>(size - radius));
            float d = std::hypot(px - cx, py - cy) - radius;
            std::uint8_t* p = &img->rgba[(static_cast<std::size_t>(y) * size + x) * 4];
            // The shape is in the alpha alone; the colour stays white so that one shape can serve
            // Images of different colours.
            p[0] = p[1] = p[2] = 255;
            p[3] = Coverage(d);
        }
    }
    auto s = Sprite::FromImage(img, "RoundedRect");
    // The border is set on a copy, which leaves the sprite that FromImage returned unchanged.
    auto sliced = std::make_shared<Sprite>(*s);
    // Two pixels beyond the radius keep the whole curve inside the corners. Size 96 with radius 36
    // gives borders of 38 and a middle of 20; size must stay above 2 * (radius + 2) for any middle
    // to remain.
    sliced->border = {radius + 2, radius + 2, radius + 2, radius + 2};
    return sliced;
}

SpritePtr DemoScene::DiskSprite(int size) {
    auto img = std::make_shared<ImageData>();
    img->w = img->h = size;
    img->rgba.resize(static_cast<std::size_t>(size) * size * 4);
    float r = size * 0.5f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // The disk is one pixel smaller than the picture allows, so its soft edge is not cut
            // off. At size 256 the radius is 127: on the middle row the outermost pixel is
            // transparent and the next one opaque.
            float d = std::hypot(x + 0.5f - r, y + 0.5f - r) - (r - 1);
            std::uint8_t* p = &img->rgba[(static_cast<std::size_t>(y) * size + x) * 4];
            p[0] = p[1] = p[2] = 255;
            p[3] = Coverage(d);
        }
    }
    return Sprite::FromImage(img, "Disk");
}

GameObject* DemoScene::Build() {
    auto* root = GameObject::Create("Demo");
    root->transform().Stretch();
    AddImage(root, Hex("#1D3C8F"));
    auto* glow = GameObject::Create("Glow", root);
    // Anchors alone give the size here: from 0.55 to 1 is the upper 45% of the root at full width,
    // and the zero size delta adds nothing to it.
    glow->transform().SetAnchors({0, 0.55f}, {1, 1});
    glow->transform().SetSizeDelta({0, 0});
    AddImage(glow, Hex("#2A56C6"));

    auto* title = Panel("Title", root, {0.5f, 1}, {1000, 140}, {0, -120});
    AddText(title, "Brindle engine", 96, Color::White())->SetShadow(Color{0, 0, 0, 0.35f}, {4, -4});

    // A question card: best-fit rich text with a picture on its box symbol.
    auto* card = Panel("Card", root, {0.5f, 1}, {960, 420}, {0, -440});
    AddImage(card, Color::White(), RoundedRectSprite(96, 36), Image::Type::Sliced);
    auto* question = Panel("Question", card, {0.5f, 0.5f}, {880, 260}, {0, 30});
    // The box symbol is coloured with alpha 00, so it takes up its room in the line without being
    // seen; the picture made below goes in that gap.
    auto* qt = AddText(question,
                       "What makes 1<color=#FFFFFF00> □ </color> × 3 = <color=#E2684D>36</color> true? "
                       "<size=36>(the box is a picture)</size>",
                       120, Hex("#22306B"));
    // Best fit and its limits must be set before GlyphQuads is read, since both the glyph
    // positions and fontSizeUsed depend on the size chosen.
    qt->SetBestFit(true);
    qt->SetBestFitSizes(20, 110);
    const auto& quads = qt->GlyphQuads();
    for (const GlyphQuad& q : quads) {
        // Only the box symbol gets a picture. Changing the symbol in the text above without
        // changing it here would leave an empty gap.
        if (q.ch != U'□') continue;
        auto* pic = GameObject::Create("BoxPicture", question);
        // Scales with the size best fit chose, not the 120 asked for: a used size of 100 gives a
        // box of about 90 and a digit of about 72.
        float s = qt->fontSizeUsed() * 0.9f;
        pic->transform().Place({0.5f, 0.5f}, {s, s});
        // The picture is a child of the object that carries the text, so the glyph's centre serves
        // as its local position without conversion.
        pic->transform().SetLocalPosition(q.Center() + Vec2{0, 0});
        AddImage(pic, Hex("#E2684D"), RoundedRectSprite(96, 24), Image::Type::Sliced)->SetRaycastTarget(false);
        auto* six = GameObject::Create("Digit", pic);
        six->transform().Stretch();
        AddText(six, "6", static_cast<int>(s * 0.8f), Color::White());
    }
    auto* used = Panel("SizeUsed", card, {0.5f, 0}, {880, 60}, {0, 50});
    AddText(used, "best fit used size " + std::to_string(qt->fontSizeUsed()), 34, Hex("#6A7AA8"));

    // Fills: a radial countdown and a horizontal bar.
    auto* ring = Panel("Countdown", root, {0.5f, 0.5f}, {300, 300}, {-250, 180});
    AddImage(ring, Color{1, 1, 1, 0.2f}, DiskSprite(256));
    // Same size as the ring's faint disk, so the filled part covers it exactly and the remaining
    // 35% shows the faint one.
    auto* fill = Panel("Fill", ring, {0.5f, 0.5f}, {300, 300}, {});
    auto* fi = AddImage(fill, Hex("#ABFF26"), DiskSprite(256), Image::Type::Filled);
    fi->SetFillMethod(Image::FillMethod::Radial360);
    fi->SetFillOrigin(Image::Origin360Top);
    fi->SetFillAmount(0.65f);
    // Covers the middle in the root's background colour, which turns the disk into a ring (300 -
    // 220) / 2 = 40 units wide.
    auto* inner = Panel("Inner", ring, {0.5f, 0.5f}, {220, 220}, {});
    AddImage(inner, Hex("#1D3C8F"), DiskSprite(256));
    auto* seconds = GameObject::Create("Seconds", inner);
    seconds->transform().Stretch();
    AddText(seconds, "16", 96, Color::White())->SetOutline(Hex("#0B1A45"), 4);

    auto* bar = Panel("Bar", root, {0.5f, 0.5f}, {420, 60}, {250, 250});
    AddImage(bar, Color{1, 1, 1, 0.2f}, RoundedRectSprite(64, 28), Image::Type::Sliced);
    auto* barFill = Panel("Fill", bar, {0.5f, 0.5f}, {420, 60}, {});
    // Filled without a sprite, as a plain rectangle: 0.3 of 420 is 126 units. The label further
    // down repeats the 0.3 as fixed text, so the two must be changed together.
    auto* bf = AddImage(barFill, Hex("#e6f944"), nullptr, Image::Type::Filled);
    bf->SetFillMethod(Image::FillMethod::Horizontal);
    bf->SetFillAmount(0.3f);
    auto* barLabel = Panel("Label", root, {0.5f, 0.5f}, {420, 60}, {250, 170});
    AddText(barLabel, "fill 0.3", 40, Color::White());

    auto* glyphs = Panel("MathGlyphs", root, {0.5f, 0.5f}, {420, 100}, {250, 80});
    AddText(glyphs, "□ △ √ ² ÷ ×", 64, Color::White());

    // Buttons: one that reacts, one in a group that refuses input, one under a cover.
    auto* buttons = Panel("Buttons", root, {0.5f, 0.5f}, {1000, 160}, {0, -120});
    // Buttons are 300 wide and stand 340 apart, which leaves gaps of 40; the outer edges at 490
    // stay within the panel's half width of 500.
    auto* play = MakeButton("Play", buttons, {-340, 0}, "Play", Hex("#2EB85C"));
    auto* playLabel = play->Find("Label")->GetComponent<Text>();
    // Captures a bare pointer, which holds as long as the label does; the label is a child of the
    // button that owns this callback.
    play->GetComponent<Button>()->onClick.Add([playLabel] { playLabel->SetText("Tapped!"); });
    auto* locked = MakeButton("Locked", buttons, {0, 0}, "Locked", Hex("#E2684D"));
    // The group sits on the button itself, so its alpha and its refusal of input reach this button
    // and its label but not the neighbours.
    auto* group = locked->AddComponent<CanvasGroup>();
    group->SetInteractable(false);
    group->SetAlpha(0.5f);
    auto* covered = MakeButton("Covered", buttons, {340, 0}, "Covered", Hex("#8A5CF6"));
    covered->GetComponent<Button>()->onClick.Add([] {});
    // Created after the button, at the same position and 20 units larger each way, so it overlaps
    // the button by 10 on every side.
    auto* cover = Panel("Cover", buttons, {0.5f, 0.5f}, {320, 140}, {340, 0});
    AddImage(cover, Color{0, 0, 0, 0.35f});

    // A mask clips a long text to its card.
    auto* maskCard = Panel("MaskCard", root, {0.5f, 0}, {960, 200}, {0, 660});
    AddImage(maskCard, Hex("#16306F"), RoundedRectSprite(96, 36), Image::Type::Sliced);
    maskCard->AddComponent<Mask>();
    auto* longText = Panel("Long", maskCard, {0.5f, 1}, {900, 600}, {0, -20});
    // With the pivot at the top centre the text hangs from 20 below the card's upper edge. Being
    // 600 high in a card of 200, its box reaches 420 past the lower edge, where the mask cuts it.
    longText->transform().SetPivot({0.5f, 1});
    auto* lt = AddText(longText,
                       "A mask keeps its children inside its rectangle. This text runs on much longer than "
                       "the card that holds it, so its last lines are cut off at the card's lower edge.",
                       40, Color{1, 1, 1, 0.9f}, Text::Alignment::UpperLeft);
    lt->SetLineSpacing(1.1f);

    // A recycled list of 1,000 rows under a mask: only the rows in view exist.
    auto* view = Panel("List", root, {0.5f, 0}, {960, 400}, {0, 330});
    AddImage(view, Hex("#16306F"), RoundedRectSprite(96, 36), Image::Type::Sliced);
    view->AddComponent<Mask>();
    // Holds rows that are out of use. It is inactive, so they are not shown while they wait, and
    // it lies outside the view, so they do not count among the list's content.
    auto* pool = GameObject::Create("Pool", root);
    pool->SetActive(false);
    auto* list = view->AddComponent<RecyclingList>();
    auto* content = GameObject::Create("Content", view);
    list->SetContent(&content->transform());
    list->SetHorizontal(false);
    list->SetMovementType(ScrollRect::MovementType::Elastic);
    // Made once and captured, so the rows share one sprite instead of computing a picture each.
    auto rowSprite = RoundedRectSprite(64, 20);
    // The callbacks supply a row, take one back and fill one for an index. A row returned goes
    // under the pool, where the first callback finds it again.
    list->SetCallbacks(
        [pool, rowSprite](int) {
            // Reuses the last waiting row before building another. A new row also starts under the
            // pool, and is not taken out of it here.
            if (pool->childCount() > 0) return pool->child(pool->childCount() - 1);
            auto* row = Panel("Row", pool, {0.5f, 0.5f}, {960, 96}, {});
            // Matches the panel's height of 96, so the layout reserves just the room the row
            // takes.
            row->AddComponent<LayoutElement>()->SetPreferredHeight(96);
            auto* back = Panel("Back", row, {0.5f, 0.5f}, {920, 84}, {});
            AddImage(back, Color{1, 1, 1, 0.12f}, rowSprite, Image::Type::Sliced);
            auto* label = Panel("Label", row, {0.5f, 0.5f}, {860, 84}, {});
            AddText(label, "", 40, Color::White(), Text::Alignment::MiddleLeft);
            auto* gems = Panel("Gems", row, {0.5f, 0.5f}, {860, 84}, {});
            AddText(gems, "", 40, Hex("#35E0F0"), Text::Alignment::MiddleRight);
            return row;
        },
        [pool](GameObject* row) { row->SetParent(pool); },
        [](GameObject* row, int index) {
            // A reused row still shows its previous index, so whatever depends on the index must
            // be set here. Index 496 gives "Level 497 of 1,000" and 18352 % 500 = 352 gems.
            row->SetName("Row" + std::to_string(index));
            row->Find("Label")->GetComponent<Text>()->SetText("Level " + std::to_string(index + 1) + " of 1,000");
            row->Find("Gems")->GetComponent<Text>()->SetText(std::to_string((index * 37) % 500) + " gems");
        });
    list->SetTotalCount(1000);
    // Comes last because filling needs the content, the callbacks and the count. Starting far from
    // either end lets the list be scrolled both ways.
    list->RefillCells(496);

    auto* footer = Panel("Footer", root, {0.5f, 0}, {1040, 80}, {0, 70});
    AddText(footer,
            "<color=#ABFF26>right</color> is green, <color=#E2684D>wrong</color> is red, "
            "<color=#35E0F0>gems</color> are cyan",
            40, Color::White());
    return root;
}

}  // namespace Engine
