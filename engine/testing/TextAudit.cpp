/*
 * Walks the object tree in drawing order and gathers the letters of each text with the pictures
 * that may lie over them, then turns that into lists of readable faults. `Walk` fills two lists in
 * one pass, and their shared order is what tells `Shown` which pictures came after which text.
 * `Shown` then trims the letters, and both checks work on its result. `CheckLayout` only compares
 * boxes, while `CheckContrast` briefly changes the live texts and draws a frame. The results hold
 * raw `Text` pointers, so the objects must outlive them.
 */
#include "engine/testing/TextAudit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/Frontend.h"
#include "engine/render/Mask.h"
#include "engine/render/Text.h"
#include "engine/resources/Images.h"

namespace Engine {

namespace {

// The same limit serves texts and the pictures over them: below it a text is not reported and a
// picture hides nothing.
constexpr float kShownAlpha = 0.5f;

// Rectangles that are apart or merely share an edge give zero width and height, so `Empty` holds
// for the result. Spans 0 to 10 and 10 to 20 share no area.
Rect Intersect(Rect a, Rect b) {
    const float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return x1 > x0 && y1 > y0 ? Rect{x0, y0, x1 - x0, y1 - y0} : Rect{x0, y0, 0, 0};
}

bool Empty(Rect r) { return r.w <= 0 || r.h <= 0; }

// The upright box around the four transformed corners. All four are needed because a rotation can
// make any of them the extreme: a 10 by 10 square turned by 45 degrees gets a box about 14.1 wide
// and high.
Rect Bounds(const Affine2D& world, Rect r) {
    const Vec2 p[4] = {world.Apply({r.xMin(), r.yMin()}), world.Apply({r.xMin(), r.yMax()}),
                       world.Apply({r.xMax(), r.yMax()}), world.Apply({r.xMax(), r.yMin()})};
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (const Vec2& q : p) {
        x0 = std::min(x0, q.x);
        x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y);
        y1 = std::max(y1, q.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// A graphic drawn after the texts before it: one that covers a text's letters with at least
// half its opacity hides or veils it (a popup's card or backdrop over the screen below).
struct Cover {
    // The size of the text list when the picture was met, so it lies over the texts with a smaller
    // index: 3 means texts 0, 1 and 2.
    std::size_t textsBefore;
    Rect bounds;
};

// The walk of the draw list: the same groups, masks and transforms.
void Walk(GameObject* object, const Affine2D& parentWorld, float parentAlpha, Rect clip, bool isRoot,
          std::vector<ShownText>& out, std::vector<Cover>& covers) {
    if (!object->activeSelf() || object->IsDestroying()) return;
    const Affine2D world = isRoot ? Affine2D{} : parentWorld * object->transform().LocalMatrix();
    float alpha = parentAlpha;
    Mask* mask = nullptr;
    // Groups and masks are collected before any graphic is looked at, so their effect does not
    // depend on the order of the components on the object.
    for (auto& c : object->components()) {
        Component* comp = c.get();
        if (!comp->enabled() || comp->IsDestroying()) continue;
        if (auto* g = dynamic_cast<CanvasGroup*>(comp)) {
            // Alphas multiply down the tree, 0.8 inside 0.5 giving 0.4; a group that ignores its
            // parents starts afresh from its own value.
            alpha = g->ignoreParentGroups() ? g->alpha() : alpha * g->alpha();
        } else if (auto* m = dynamic_cast<Mask*>(comp)) {
            mask = m;
        }
    }
    if (alpha <= 0.0f) return;
    for (auto& c : object->components()) {
        auto* graphic = dynamic_cast<Graphic*>(c.get());
        if (!graphic || !graphic->enabled() || graphic->IsDestroying()) continue;
        if (mask && !mask->showMaskGraphic()) continue;
        auto* text = dynamic_cast<Text*>(graphic);
        if (!text) {
            if (alpha * graphic->color().a >= kShownAlpha) {
                // The whole rectangle counts as the cover, cut by the clip from above. This
                // object's own mask cuts only its children, through `childClip`.
                const Rect bounds = Intersect(Bounds(world, object->transform().rect()), clip);
                if (!Empty(bounds)) covers.push_back({out.size(), bounds});
            }
            continue;
        }
        const float shown = alpha * text->color().a;
        if (shown < kShownAlpha) continue;
        const TextLayoutResult& layout = text->Layout();
        ShownText t;
        t.text = text;
        t.path = object->Path();
        t.sizeUsed = layout.fontSizeUsed;
        t.fits = layout.fits;
        t.alpha = shown;
        bool any = false;
        // The bounds start inside out so that the first letter sets all four; `any` keeps a text
        // without a visible letter from storing them.
        float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
        for (const LaidGlyph& g : layout.glyphs) {
            // A glyph may carry its own colour; one that is fully transparent is left out, as it
            // can neither be read nor run into another text.
            if (!g.visible || (g.color && g.color->a <= 0)) continue;
            const Rect box = Intersect(Bounds(world, g.quad), clip);
            if (Empty(box)) continue;
            Color color = g.color ? *g.color : text->color();
            t.letters.push_back({box, color});
            x0 = std::min(x0, box.xMin());
            y0 = std::min(y0, box.yMin());
            x1 = std::max(x1, box.xMax());
            y1 = std::max(y1, box.yMax());
            any = true;
        }
        if (!any) continue;
        t.ink = {x0, y0, x1 - x0, y1 - y0};
        out.push_back(std::move(t));
    }
    Rect childClip = clip;
    if (mask) {
        childClip = Intersect(clip, Bounds(world, object->transform().rect()));
        if (Empty(childClip)) return;
    }
    // Children come after the object's own graphics and in index order. `textsBefore` relies on
    // this matching the drawing order.
    for (std::size_t i = 0; i < object->childCount(); ++i) {
        Walk(object->child(i), world, alpha, childClip, false, out, covers);
    }
}

// What is left of a letter's box once a picture drawn over it is taken away: nothing when
// the picture covers it, the uncovered band when the picture runs across it (a banner over
// the bottom of a list), the box itself otherwise.
Rect Uncovered(Rect box, Rect cover) {
    // With the box from 10 to 30 in height and a cover across its width from 5 to 18, nothing is
    // left below and 12 above, so the band from 18 to 30 remains. A cover over just a corner
    // leaves the box whole.
    const Rect both = Intersect(box, cover);
    if (Empty(both)) return box;
    const bool acrossX = cover.xMin() <= box.xMin() && cover.xMax() >= box.xMax();
    const bool acrossY = cover.yMin() <= box.yMin() && cover.yMax() >= box.yMax();
    if (acrossX && acrossY) return Rect{box.x, box.y, 0, 0};
    auto band = [](float lo, float hi, float coverLo, float coverHi, float& outLo, float& outHi) {
        // The larger of the parts below and above the cover.
        const float below = std::max(0.0f, coverLo - lo), above = std::max(0.0f, hi - coverHi);
        if (below >= above) {
            outLo = lo;
            outHi = lo + below;
        } else {
            outLo = coverHi;
            outHi = hi;
        }
    };
    float lo = 0, hi = 0;
    if (acrossX) {
        band(box.yMin(), box.yMax(), cover.yMin(), cover.yMax(), lo, hi);
        return Rect{box.x, lo, box.w, hi - lo};
    }
    if (acrossY) {
        band(box.xMin(), box.xMax(), cover.xMin(), cover.xMax(), lo, hi);
        return Rect{lo, box.y, hi - lo, box.h};
    }
    return box;
}

std::string Quote(const ShownText& t) {
    std::string s = t.text->text();
    for (char& c : s) {
        if (c == '\n') c = ' ';
    }
    // Counted in bytes: 60 stay as they are, while 61 become the first 57 and three dots, 60
    // again.
    if (s.size() > 60) s = s.substr(0, 57) + "...";
    return "'" + s + "' (" + t.path + ")";
}

double Channel(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }

}  // namespace

std::vector<ShownText> TextAudit::Shown(GameObject* root) {
    std::vector<ShownText> out;
    if (!root) root = Scene::Root();
    if (!root) return out;
    std::vector<Cover> covers;
    Walk(root, Affine2D{}, 1.0f, Rect{0, 0, Scene::kDesignWidth, Scene::kDesignHeight}, root->IsSceneRoot(), out,
         covers);
    // Only what is not drawn over counts: a letter under a later picture is not seen, and a
    // text with no letter left is not shown.
    std::vector<ShownText> seen;
    for (std::size_t i = 0; i < out.size(); ++i) {
        ShownText& t = out[i];
        std::vector<ShownText::Letter> letters;
        // A copy, so the cuts of several covers add up on it, each working on what the one before
        // left.
        for (ShownText::Letter letter : t.letters) {
            for (const Cover& c : covers) {
                if (c.textsBefore <= i) continue;
                // A pixel of overlap at an edge hides nothing.
                const Rect inner{c.bounds.x - 1, c.bounds.y - 1, c.bounds.w + 2, c.bounds.h + 2};
                letter.box = Uncovered(letter.box, inner);
                if (Empty(letter.box)) break;
            }
            if (!Empty(letter.box)) letters.push_back(letter);
        }
        if (letters.empty()) continue;
        float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
        for (const auto& letter : letters) {
            x0 = std::min(x0, letter.box.xMin());
            y0 = std::min(y0, letter.box.yMin());
            x1 = std::max(x1, letter.box.xMax());
            y1 = std::max(y1, letter.box.yMax());
        }
        t.letters = std::move(letters);
        t.ink = {x0, y0, x1 - x0, y1 - y0};
        seen.push_back(std::move(t));
    }
    return seen;
}

std::vector<std::string> TextAudit::CheckLayout(const std::vector<ShownText>& texts, int minSize) {
    std::vector<std::string> faults;
    for (const ShownText& t : texts) {
        if (t.sizeUsed < minSize) {
            faults.push_back("text " + Quote(t) + " is set at " + std::to_string(t.sizeUsed) + " px, below " +
                             std::to_string(minSize));
        }
        if (!t.fits) faults.push_back("text " + Quote(t) + " does not fit its rectangle");
    }
    // Letters of two texts on top of each other; a pixel or two of touching is no fault.
    constexpr float kSlack = 2;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        for (std::size_t j = i + 1; j < texts.size(); ++j) {
            // A cheap test first: letters lie within their text's ink, so when the inks overlap
            // too little no pair of letters can do better. Ink alone proves nothing, as the gaps
            // between letters and lines count in it.
            const Rect both = Intersect(texts[i].ink, texts[j].ink);
            if (both.w <= kSlack || both.h <= kSlack) continue;
            bool overlap = false;
            for (const auto& a : texts[i].letters) {
                for (const auto& b : texts[j].letters) {
                    const Rect r = Intersect(a.box, b.box);
                    if (r.w > kSlack && r.h > kSlack) overlap = true;
                }
                if (overlap) break;
            }
            if (overlap) faults.push_back("text " + Quote(texts[i]) + " runs into " + Quote(texts[j]));
        }
    }
    return faults;
}

std::vector<std::string> TextAudit::CheckContrast(RenderFrontend& frontend, const std::vector<ShownText>& texts,
                                                  double minRatio) {
    std::vector<std::string> faults;
    if (texts.empty()) return faults;
    // The picture behind the texts: every one hidden for one drawing.
    std::vector<Color> colors;
    colors.reserve(texts.size());
    // Needs each text once in the list: a second entry would save the already hidden colour and
    // put that back last.
    for (const ShownText& t : texts) {
        colors.push_back(t.text->color());
        Color hidden = t.text->color();
        hidden.a = 0;
        t.text->SetColor(hidden);
    }
    ImageData behind;
    const bool drawn = frontend.Capture(behind);
    // Put back before the result is looked at, so a failed drawing also leaves the texts as they
    // were. The opacity below reads these colours too.
    for (std::size_t i = 0; i < texts.size(); ++i) texts[i].text->SetColor(colors[i]);
    if (!drawn) return {"the frame could not be drawn"};

    for (const ShownText& t : texts) {
        const Color outline = t.text->outlineColor();
        // A solid outline is what the letters stand out against.
        const bool outlined = t.text->outlineDistance() >= 2 && outline.a >= 0.9f;
        std::vector<double> ratios;
        for (const auto& letter : t.letters) {
            const Color ink{letter.color.r, letter.color.g, letter.color.b, 1};
            // `t.alpha` already includes the text's own alpha, so dividing by it leaves the
            // groups' share. With a text alpha of 0.8 in a group of 0.5, `t.alpha` is 0.4, and a
            // letter of alpha 1 gets 0.5. The small floor avoids a division by zero.
            const float a = std::min(1.0f, letter.color.a * t.alpha / std::max(t.text->color().a, 1e-6f));
            if (outlined) {
                ratios.push_back(ContrastRatio(ink, Color{outline.r, outline.g, outline.b, 1}));
                continue;
            }
            const int px0 = std::max(0, static_cast<int>(std::floor(letter.box.xMin())));
            const int px1 = std::min(behind.w, static_cast<int>(std::ceil(letter.box.xMax())));
            // Canvas heights grow upwards and picture rows downwards, so the letter's top edge
            // gives the first row. Nothing is scaled: one canvas unit is taken as one pixel. The
            // limits keep the index inside the picture.
            const int py0 = std::max(0, static_cast<int>(std::floor(Scene::kDesignHeight - letter.box.yMax())));
            const int py1 = std::min(behind.h, static_cast<int>(std::ceil(Scene::kDesignHeight - letter.box.yMin())));
            // Every other pixel is plenty for a colour that changes slowly.
            for (int y = py0; y < py1; y += 2) {
                for (int x = px0; x < px1; x += 2) {
                    const std::uint8_t* p = &behind.rgba[(static_cast<std::size_t>(y) * behind.w + x) * 4];
                    const Color back{p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1};
                    // The colour as it appears, letter blended over background, so a faded text
                    // scores lower than its plain colour would.
                    const Color seen{ink.r * a + back.r * (1 - a), ink.g * a + back.g * (1 - a),
                                     ink.b * a + back.b * (1 - a), 1};
                    ratios.push_back(ContrastRatio(seen, back));
                }
            }
        }
        if (ratios.empty()) continue;
        const std::size_t tenth = ratios.size() / 10;
        // Puts the value with a tenth of the ratios before it in place without a full sort. Of 50
        // ratios it is the sixth lowest, so five poor pixels are forgiven; with fewer than ten it
        // is the lowest.
        std::nth_element(ratios.begin(), ratios.begin() + static_cast<std::ptrdiff_t>(tenth), ratios.end());
        const double ratio = ratios[tenth];
        if (ratio < minRatio) {
            char buffer[32];
            std::snprintf(buffer, sizeof buffer, "%.2f", ratio);
            faults.push_back("text " + Quote(t) + " has a contrast of " + buffer + ":1 against its background" +
                             (outlined ? " outline" : ""));
        }
    }
    return faults;
}

double TextAudit::Luminance(Color c) {
    return 0.2126 * Channel(c.r) + 0.7152 * Channel(c.g) + 0.0722 * Channel(c.b);
}

double TextAudit::ContrastRatio(Color a, Color b) {
    const double la = Luminance(a), lb = Luminance(b);
    // The order of the colours does not matter. Equal colours give 1, black and white 1.05 / 0.05
    // = 21, and the added 0.05 keeps black from dividing by zero.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace Engine
