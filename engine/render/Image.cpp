/*
 * Turns a picture or plain coloured rectangle into mesh geometry. Changing a drawing setting marks
 * the vertices dirty only when the value really differs. Populate reads those settings, fits the
 * rectangle through DrawnRect and hands it to one of three builders for simple, nine-slice or
 * partial drawing. The builders append to the mesh and leave the image's own fields alone. Canvas
 * y runs up while texture v runs down, so each builder pairs a rectangle's top with the smaller v.
 */
#include "engine/render/Image.h"

#include <cmath>
#include <vector>

#include "engine/core/RectTransform.h"

namespace Engine {

void Image::SetSprite(SpritePtr sprite) {
    // Load and FromAtlas return the same pointer for a cached key, so setting the current picture
    // again rebuilds nothing.
    if (sprite_ == sprite) return;
    sprite_ = std::move(sprite);
    SetVerticesDirty();
}
void Image::SetSpritePath(const std::string& path) { SetSprite(Sprite::Load(path)); }
void Image::SetAtlasSprite(const std::string& atlasPath, const std::string& spriteName) {
    SetSprite(Sprite::FromAtlas(atlasPath, spriteName));
}

// The fill origin is stored as given. Its meaning depends on the fill method (1 is right, top or
// right again), and a number the method does not know is drawn as left or bottom.
#define BRINDLE_IMAGE_SETTER(Name, field, Type)  \
    void Image::Name(Type v) {                   \
        if (field == v) return;                  \
        field = v;                               \
        SetVerticesDirty();                      \
    }
BRINDLE_IMAGE_SETTER(SetType, type_, Type)
BRINDLE_IMAGE_SETTER(SetFillMethod, fillMethod_, FillMethod)
BRINDLE_IMAGE_SETTER(SetFillOrigin, fillOrigin_, int)
BRINDLE_IMAGE_SETTER(SetFillClockwise, fillClockwise_, bool)
BRINDLE_IMAGE_SETTER(SetPreserveAspect, preserveAspect_, bool)
BRINDLE_IMAGE_SETTER(SetFillCenter, fillCenter_, bool)
#undef BRINDLE_IMAGE_SETTER

void Image::SetFillAmount(float amount) {
    // Clamped before the comparison, so passing 1.5 to a full image changes nothing.
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (fillAmount_ == amount) return;
    fillAmount_ = amount;
    SetVerticesDirty();
}

void Image::SetNativeSize() {
    if (!sprite_) return;
    transform().SetSize(sprite_->size());
}

float Image::minWidth() const {
    // Borders of 10 and 14 give 24, the narrowest rectangle PopulateSliced draws without squeezing
    // them.
    if (!sprite_ || type_ != Type::Sliced) return 0;
    return static_cast<float>(sprite_->border[0] + sprite_->border[2]);
}
float Image::minHeight() const {
    if (!sprite_ || type_ != Type::Sliced) return 0;
    return static_cast<float>(sprite_->border[1] + sprite_->border[3]);
}
float Image::preferredWidth() const { return sprite_ ? static_cast<float>(sprite_->w) : 0.0f; }
float Image::preferredHeight() const { return sprite_ ? static_cast<float>(sprite_->h) : 0.0f; }

Rect Image::DrawnRect(Rect r) const {
    if (!preserveAspect_ || !sprite_ || sprite_->w <= 0 || sprite_->h <= 0 || r.w <= 0 || r.h <= 0) return r;
    float spriteAspect = static_cast<float>(sprite_->w) / sprite_->h;
    float rectAspect = r.w / r.h;
    Vec2 pivot = transform().pivot();
    // A 200 by 100 sprite in a 100 by 100 rectangle has aspect 2 against 1: the width is kept, h
    // becomes 50, and pivot.y 0.5 leaves 25 of the spare height below.
    if (spriteAspect > rectAspect) {
        float h = r.w / spriteAspect;
        return {r.x, r.y + (r.h - h) * pivot.y, r.w, h};
    }
    float w = r.h * spriteAspect;
    return {r.x + (r.w - w) * pivot.x, r.y, w, r.h};
}

void Image::Populate(Mesh& mesh, Rect r) {
    Color32 c = Color32::From(color());
    if (sprite_) mesh.texture = sprite_->image;
    Rect d = DrawnRect(r);
    switch (type_) {
        case Type::Simple: PopulateSimple(mesh, d, c); break;
        case Type::Sliced:
            // PopulateSliced dereferences the sprite without a check, so this test must come
            // first.
            if (sprite_ && sprite_->HasBorder()) PopulateSliced(mesh, d, c);
            else PopulateSimple(mesh, d, c);
            break;
        case Type::Filled: PopulateFilled(mesh, d, c); break;
    }
}

void Image::PopulateSimple(Mesh& mesh, Rect r, Color32 c) const {
    if (sprite_) mesh.AddRect(r, sprite_->u0(), sprite_->v0(), sprite_->u1(), sprite_->v1(), c);
    else mesh.AddRect(r, 0, 0, 1, 1, c);
}

void Image::PopulateSliced(Mesh& mesh, Rect r, Color32 c) const {
    const Sprite& s = *sprite_;
    float left = static_cast<float>(s.border[0]), bottom = static_cast<float>(s.border[1]);
    float right = static_cast<float>(s.border[2]), top = static_cast<float>(s.border[3]);
    // A rectangle smaller than the borders squeezes them evenly.
    if (left + right > r.w && left + right > 0) {
        // Borders 30 and 10 in a width of 20 give k 0.5, so 15 and 5, and the middle column is
        // empty. Only positions shrink; the texture edges below keep the full borders.
        float k = r.w / (left + right);
        left *= k;
        right *= k;
    }
    if (bottom + top > r.h && bottom + top > 0) {
        float k = r.h / (bottom + top);
        bottom *= k;
        top *= k;
    }
    float iw = s.image ? static_cast<float>(s.image->w) : 1.0f;
    float ih = s.image ? static_cast<float>(s.image->h) : 1.0f;
    float xs[4] = {r.xMin(), r.xMin() + left, r.xMax() - right, r.xMax()};
    float ys[4] = {r.yMin(), r.yMin() + bottom, r.yMax() - top, r.yMax()};
    float us[4] = {s.x / iw, (s.x + s.border[0]) / iw, (s.x + s.w - s.border[2]) / iw, (s.x + s.w) / iw};
    // v runs from the top of the picture down, y from the bottom up.
    float vs[4] = {(s.y + s.h) / ih, (s.y + s.h - s.border[1]) / ih, (s.y + s.border[3]) / ih, s.y / ih};
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            if (i == 1 && j == 1 && !fillCenter_) continue;
            Rect q{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
            if (q.w <= 0 || q.h <= 0) continue;
            mesh.AddRect(q, us[i], vs[j + 1], us[i + 1], vs[j], c);
        }
    }
}

void Image::PopulateFilled(Mesh& mesh, Rect r, Color32 c) const {
    if (fillAmount_ <= 0) return;
    float u0 = sprite_ ? sprite_->u0() : 0, u1 = sprite_ ? sprite_->u1() : 1;
    float v0 = sprite_ ? sprite_->v0() : 0, v1 = sprite_ ? sprite_->v1() : 1;
    float f = fillAmount_;
    if (fillMethod_ == FillMethod::Horizontal) {
        // The texture range shrinks with the rectangle, so the picture is cropped, not squeezed:
        // 0.25 of a 200 wide rectangle is 50 wide and shows a quarter of the u range.
        float w = r.w * f, du = (u1 - u0) * f;
        if (fillOrigin_ == Right) mesh.AddRect({r.xMax() - w, r.y, w, r.h}, u1 - du, v0, u1, v1, c);
        else mesh.AddRect({r.x, r.y, w, r.h}, u0, v0, u0 + du, v1, c);
        return;
    }
    if (fillMethod_ == FillMethod::Vertical) {
        float h = r.h * f, dv = (v1 - v0) * f;
        // v1 is the bottom edge, so a fill from the bottom keeps the range that ends at v1.
        if (fillOrigin_ == Top) mesh.AddRect({r.x, r.yMax() - h, r.w, h}, u0, v0, u1, v0 + dv, c);
        else mesh.AddRect({r.x, r.y, r.w, h}, u0, v1 - dv, u1, v1, c);
        return;
    }
    if (f >= 1) {
        mesh.AddRect(r, u0, v0, u1, v1, c);
        return;
    }
    // Radial: a fan from the centre over the part of the rectangle's outline that the
    // sweep covers, starting at the origin side and turning clockwise or counter-clockwise.
    Vec2 centre = r.center();
    float hw = r.w * 0.5f, hh = r.h * 0.5f;
    if (hw <= 0 || hh <= 0) return;
    const float pi = 3.14159265358979f;
    float startDeg = 0;
    switch (fillOrigin_) {
        case Origin360Bottom: startDeg = -90; break;
        case Origin360Right: startDeg = 0; break;
        case Origin360Top: startDeg = 90; break;
        case Origin360Left: startDeg = 180; break;
        default: startDeg = -90; break;
    }
    float dir = fillClockwise_ ? -1.0f : 1.0f;
    float sweep = 360.0f * f;
    auto outline = [&](float deg) {
        float rad = deg * pi / 180.0f;
        float cx = std::cos(rad), cy = std::sin(rad);
        float tx = std::fabs(cx) > 1e-6f ? hw / std::fabs(cx) : 1e30f;
        float ty = std::fabs(cy) > 1e-6f ? hh / std::fabs(cy) : 1e30f;
        // The ray leaves through the side it meets first, so the shorter distance wins; 1e30 rules
        // out a side it runs parallel to.
        float t = std::min(tx, ty);
        return Vec2{centre.x + cx * t, centre.y + cy * t};
    };
    // Angles of the corners seen from the centre, walked in the sweep's direction.
    float cornerDeg = std::atan2(hh, hw) * 180.0f / pi;
    float corners[4] = {cornerDeg, 180 - cornerDeg, 180 + cornerDeg, 360 - cornerDeg};
    // The braces make one entry of 0, the start of the sweep, not an empty vector.
    std::vector<float> angles{0};
    for (float cd : corners) {
        // Offset of the corner along the sweep. For a square filled 0.25 clockwise from the
        // bottom, corner 225 gives -315 + 360 = 45, inside the sweep of 90; corner 45 gives 225
        // and is left out. Without the covered corners the fan would cut across them.
        float off = std::fmod(dir * (cd - startDeg), 360.0f);
        if (off < 0) off += 360.0f;
        if (off > 0 && off < sweep) angles.push_back(off);
    }
    angles.push_back(sweep);
    // Corners were collected counter-clockwise from the right; the fan needs them in sweep order.
    std::sort(angles.begin(), angles.end());
    auto uvOf = [&](Vec2 p) {
        float tx = (p.x - r.x) / r.w, ty = (p.y - r.y) / r.h;
        return Vec2{u0 + (u1 - u0) * tx, v1 + (v0 - v1) * ty};
    };
    // The mesh may already hold vertices, so the fan's indices count from its centre.
    int base = static_cast<int>(mesh.vertices.size());
    mesh.vertices.push_back({centre, uvOf(centre), c});
    for (float off : angles) {
        Vec2 p = outline(startDeg + dir * off);
        mesh.vertices.push_back({p, uvOf(p), c});
    }
    int n = static_cast<int>(angles.size());
    for (int i = 0; i + 1 < n; ++i) mesh.indices.insert(mesh.indices.end(), {base, base + 1 + i, base + 2 + i});
}

}  // namespace Engine
