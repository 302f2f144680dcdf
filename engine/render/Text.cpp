/*
 * Lays a text out, draws it into one RGBA picture and hands the mesh a single textured rectangle
 * showing it. Setters store a value and mark what it made stale; the work waits until Populate,
 * which runs Layout (parse, then place the glyphs) and then RebuildPicture (blend shadow, outline
 * and fill). RebuildPicture reads the layout as it stands, so Layout has to come first. Finished
 * pictures go into a cache shared by the texts and keyed by what decides their pixels. The text's
 * own alpha stays out of the picture and goes into the vertex tint, so a fade draws no glyphs
 * again.
 */
#include "engine/render/Text.h"

#include <cmath>
#include <cstring>
#include <list>
#include <unordered_map>

#include "engine/core/RectTransform.h"
#include "engine/render/Fonts.h"

namespace Engine {

// For changes that can move glyphs. The preferred sizes go to -1, which PreferredWidth and
// PreferredHeight read as not measured yet.
void Text::Invalidate() {
    layoutDirty_ = true;
    pictureDirty_ = true;
    preferredWidth_ = -1;
    preferredHeight_ = -1;
    SetVerticesDirty();
}

void Text::SetText(std::string text) {
    if (text_ == text) return;
    text_ = std::move(text);
    // Layout parses only under this flag. Invalidate must follow, because its layoutDirty_ is what
    // gets Layout past its early return.
    parsedDirty_ = true;
    Invalidate();
}

void Text::SetFont(std::string resourcePath) {
    if (fontPath_ == resourcePath) return;
    fontPath_ = std::move(resourcePath);
    Invalidate();
}

void Text::SetFontSize(int size) {
    // Clamped before the comparison, so asking for 0 again when the size is already 1 costs no new
    // layout.
    size = std::max(1, size);
    if (settings_.fontSize == size) return;
    settings_.fontSize = size;
    Invalidate();
}

void Text::SetAlignment(Alignment a) {
    if (settings_.alignment == a) return;
    settings_.alignment = a;
    Invalidate();
}

void Text::SetWrap(bool on) {
    if (settings_.wrap == on) return;
    settings_.wrap = on;
    Invalidate();
}

void Text::SetLineSpacing(float spacing) {
    if (settings_.lineSpacing == spacing) return;
    settings_.lineSpacing = spacing;
    Invalidate();
}

void Text::SetRichText(bool on) {
    if (settings_.richText == on) return;
    settings_.richText = on;
    // The flag is an input of ParseRichText, so the same string has to be parsed again.
    parsedDirty_ = true;
    Invalidate();
}

void Text::SetBestFit(bool on) {
    if (settings_.bestFit == on) return;
    settings_.bestFit = on;
    Invalidate();
}

void Text::SetBestFitSizes(int minSize, int maxSize) {
    // Keeps 1 <= min <= max: a call with (20, 12) stores 20 and 20.
    minSize = std::max(1, minSize);
    maxSize = std::max(minSize, maxSize);
    if (settings_.bestFitMinSize == minSize && settings_.bestFitMaxSize == maxSize) return;
    settings_.bestFitMinSize = minSize;
    settings_.bestFitMaxSize = maxSize;
    Invalidate();
}

void Text::SetOutline(Color color, float distance) {
    if (outlineColor_ == color && outlineDistance_ == distance) return;
    outlineColor_ = color;
    outlineDistance_ = std::max(0.0f, distance);
    // Outline and shadow are only drawn into the picture and move no glyph, so the layout and the
    // preferred sizes stay valid.
    pictureDirty_ = true;
    SetVerticesDirty();
}

void Text::SetShadow(Color color, Vec2 offset) {
    if (shadowColor_ == color && shadowOffset_ == offset) return;
    shadowColor_ = color;
    shadowOffset_ = offset;
    pictureDirty_ = true;
    SetVerticesDirty();
}

void Text::OnRectChanged() {
    layoutDirty_ = true;
    // The preferred width stays: it is measured without a width limit, so the rect has no part in
    // it.
    preferredHeight_ = -1;
}

// Compares the rect as well as the flag, so a changed rect is noticed even if OnRectChanged was
// not called. A new layout also marks the picture stale and refills quads_, which keeps the three
// in step.
const TextLayoutResult& Text::Layout() {
    Rect r = transform().rect();
    if (!layoutDirty_ && r == layoutRect_) return layout_;
    if (parsedDirty_) {
        parsed_ = ParseRichText(text_, settings_.richText);
        parsedDirty_ = false;
    }
    settings_.fontFile = Fonts::ResolveFile(fontPath_);
    layout_ = TextLayout::Build(parsed_, settings_, r);
    layoutRect_ = r;
    layoutDirty_ = false;
    pictureDirty_ = true;
    ++layoutCount_;
    quads_.clear();
    for (const LaidGlyph& g : layout_.glyphs) {
        if (!g.visible) continue;
        GlyphQuad q;
        q.ch = g.ch;
        const Rect& b = g.quad;
        // Corners run from bottom left to top left, top right and bottom right, with y up.
        q.corners[0] = {b.xMin(), b.yMin()};
        q.corners[1] = {b.xMin(), b.yMax()};
        q.corners[2] = {b.xMax(), b.yMax()};
        q.corners[3] = {b.xMax(), b.yMin()};
        quads_.push_back(q);
    }
    return layout_;
}

const std::vector<GlyphQuad>& Text::GlyphQuads() {
    Layout();
    return quads_;
}

float Text::PreferredWidth() {
    if (preferredWidth_ < 0) {
        // Measure needs the parsed text, and Layout is where parsing happens.
        if (parsedDirty_) Layout();
        settings_.fontFile = Fonts::ResolveFile(fontPath_);
        preferredWidth_ = TextLayout::Measure(parsed_, settings_, settings_.fontSize, -1).x;
    }
    return preferredWidth_;
}

// With wrapping the height depends on the width, so the cached value counts only for the width it
// was measured at.
float Text::PreferredHeight() {
    float w = transform().rect().w;
    if (preferredHeight_ < 0 || preferredHeightFor_ != w) {
        if (parsedDirty_) Layout();
        settings_.fontFile = Fonts::ResolveFile(fontPath_);
        preferredHeight_ = TextLayout::Measure(parsed_, settings_, settings_.fontSize, settings_.wrap ? w : -1).y;
        preferredHeightFor_ = w;
    }
    return preferredHeight_;
}

namespace {

// What a glyph pixel of each coverage turns an empty picture pixel into, for one colour:
// most of a text's pixels land where nothing was drawn yet, and this spares them the
// division. The values are the general blend's own, worked out once.
struct EmptyBlend {
    // An alpha of -1 matches no colour that Blend passes on, so the first call fills the table.
    Color color{0, 0, 0, -1};
    bool draws[256];
    std::uint8_t rgba[256][4];

    // With nothing beneath, the colour comes out unchanged and only alpha varies: coverage 128 at
    // alpha 0.5 stores alpha 64. Entry 0 is left unset, so callers must skip zero coverage. A
    // change of colour refills the table.
    void For(Color c) {
        if (color == c) return;
        color = c;
        const float cr = c.r * 255, cg = c.g * 255, cb = c.b * 255;
        for (int ga = 1; ga < 256; ++ga) {
            float sa = ga / 255.0f * c.a;
            const float da = 0;
            float oa = sa + da * (1 - sa);
            draws[ga] = oa > 0;
            if (!draws[ga]) continue;
            float keep = da * (1 - sa);
            rgba[ga][0] = static_cast<std::uint8_t>((cr * sa + 0 * keep) / oa + 0.5f);
            rgba[ga][1] = static_cast<std::uint8_t>((cg * sa + 0 * keep) / oa + 0.5f);
            rgba[ga][2] = static_cast<std::uint8_t>((cb * sa + 0 * keep) / oa + 0.5f);
            rgba[ga][3] = static_cast<std::uint8_t>(oa * 255 + 0.5f);
        }
    }
};

// Draws a glyph's coverage tinted with `c` over the picture, with its top-left at (px, py).
void Blend(ImageData& dst, const GlyphPicture& glyph, int px, int py, Color c, EmptyBlend& empty) {
    if (c.a <= 0) return;
    empty.For(c);
    const float cr = c.r * 255, cg = c.g * 255, cb = c.b * 255;
    const bool opaque = c.a == 1;
    // The part of the glyph that lies on the picture.
    const int x0 = std::max(0, -px), x1 = std::min(glyph.w, dst.w - px);
    // Clips to the picture: at px = -3 the loop starts at glyph column 3, which lands on picture
    // column 0.
    const int y0 = std::max(0, -py), y1 = std::min(glyph.h, dst.h - py);
    for (int y = y0; y < y1; ++y) {
        const std::uint8_t* row = &glyph.coverage[static_cast<std::size_t>(y) * glyph.w];
        std::uint8_t* out = &dst.rgba[(static_cast<std::size_t>(py + y) * dst.w + (px + x0)) * 4];
        for (int x = x0; x < x1; ++x) {
            std::uint32_t ga = row[x];
            if (ga == 0) continue;
            std::uint8_t* d = out + static_cast<std::ptrdiff_t>(x - x0) * 4;
            // Full coverage of an opaque colour covers whatever was there: the blend below
            // comes out as on an empty pixel.
            if (d[3] == 0 || (ga == 255 && opaque)) {
                if (!empty.draws[ga]) continue;
                std::memcpy(d, empty.rgba[ga], 4);
                continue;
            }
            // Source-over with colours not premultiplied, hence the division by the resulting
            // alpha. Red at alpha 0.5 and full coverage over opaque black gives oa = 1 and a red
            // of 128.
            float sa = ga / 255.0f * c.a;
            float da = d[3] / 255.0f;
            float oa = sa + da * (1 - sa);
            if (oa <= 0) continue;
            float keep = da * (1 - sa);
            d[0] = static_cast<std::uint8_t>((cr * sa + d[0] * keep) / oa + 0.5f);
            d[1] = static_cast<std::uint8_t>((cg * sa + d[1] * keep) / oa + 0.5f);
            d[2] = static_cast<std::uint8_t>((cb * sa + d[2] * keep) / oa + 0.5f);
            d[3] = static_cast<std::uint8_t>(oa * 255 + 0.5f);
        }
    }
}

// Pictures of texts by everything that goes into one, so that a row of a list that comes
// back with a text it showed before (or a label the same as another) is not drawn again.
// Held up to a byte budget, least recently used first out.
class PictureCache {
public:
    struct Entry {
        std::shared_ptr<const ImageData> picture;
        Rect rect;
    };

    // The pointer leads into the list node, so it holds only until a Put evicts that entry or
    // Clear runs.
    const Entry* Find(const std::string& key) {
        auto it = index_.find(key);
        if (it == index_.end()) return nullptr;
        // Moves the node to the front as most recently used; splice keeps iterators valid, so
        // index_ needs no update.
        order_.splice(order_.begin(), order_, it->second);
        return &it->second->second;
    }

    // The key must not be in the cache yet: a second node under it would leave index_ pointing at
    // only one of the two. RebuildPicture calls this only after Find has missed.
    void Put(std::string key, Entry entry) {
        const std::size_t bytes = entry.picture->rgba.size();
        // A picture over 512 KiB, a quarter of the budget, is not kept, as it would push out many
        // small ones. This also means the loop below stops before it reaches the new entry.
        if (bytes > kBudget / 4) return;
        order_.emplace_front(std::move(key), std::move(entry));
        index_[order_.front().first] = order_.begin();
        bytes_ += bytes;
        while (bytes_ > kBudget && !order_.empty()) {
            bytes_ -= order_.back().second.picture->rgba.size();
            index_.erase(order_.back().first);
            order_.pop_back();
        }
    }

    void Clear() {
        order_.clear();
        index_.clear();
        bytes_ = 0;
    }

private:
    static constexpr std::size_t kBudget = 2u << 20;
    std::list<std::pair<std::string, Entry>> order_;
    std::unordered_map<std::string, std::list<std::pair<std::string, Entry>>::iterator> index_;
    std::size_t bytes_ = 0;
};

PictureCache& Pictures() {
    // Allocated once and not destroyed, so it stays usable while other statics are torn down at
    // exit.
    static auto* cache = new PictureCache();
    return *cache;
}

// Appends the raw bytes of the value, so T must be trivially copyable and free of padding, or
// equal values could give different keys.
template <typename T>
void Put(std::string& key, const T& value) {
    char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    key.append(bytes, sizeof(T));
}

void Put(std::string& key, Color c) {
    Put(key, c.r);
    Put(key, c.g);
    Put(key, c.b);
    Put(key, c.a);
}

}  // namespace

// Texts already showing a picture keep it through their own shared pointer.
void Text::ClearPictureCache() { Pictures().Clear(); }

void Text::RebuildPicture() {
    pictureDirty_ = false;
    pictureColor_ = color();
    const TextLayoutResult& l = layout_;
    Rect ink = l.inkBounds;
    bool any = false;
    // Drawing needs at least one visible glyph with a face whose own colour, if it has one, is not
    // fully transparent.
    for (const LaidGlyph& g : l.glyphs) any = any || (g.visible && g.face && (!g.color || g.color->a > 0));
    if (!any || ink.w <= 0 || ink.h <= 0) {
        picture_.reset();
        return;
    }
    // Faces are named by file and size: a face that was closed and opened again draws the same.
    std::string key;
    key.reserve(64 + l.glyphs.size() * 24);
    // Alpha is left out on purpose: texts differing only in it share a picture.
    Put(key, pictureColor_.r);
    Put(key, pictureColor_.g);
    Put(key, pictureColor_.b);
    Put(key, outlineColor_);
    Put(key, outlineDistance_);
    Put(key, shadowColor_);
    Put(key, shadowOffset_.x);
    Put(key, shadowOffset_.y);
    Put(key, ink.x);
    Put(key, ink.y);
    Put(key, ink.w);
    Put(key, ink.h);
    for (const LaidGlyph& g : l.glyphs) {
        if (!g.visible || !g.face) continue;
        Put(key, g.ch);
        Put(key, g.pen.x);
        Put(key, g.pen.y);
        Put(key, g.face->size);
        Put(key, g.color.has_value());
        if (g.color) Put(key, *g.color);
        // The length goes before the name, so names of varying length cannot run into the bytes of
        // the next glyph.
        Put(key, g.face->file.size());
        key += g.face->file;
    }
    if (const PictureCache::Entry* hit = Pictures().Find(key)) {
        picture_ = hit->picture;
        pictureRect_ = hit->rect;
        return;
    }
    ++rasterCount_;
    // Room for the displaced copies, plus 2 for rounding: an outline of 1.5 and a shadow of (1,
    // -2) give 2 + 2 + 2 = 6.
    float pad = std::ceil(outlineDistance_) + std::ceil(std::max(std::fabs(shadowOffset_.x), std::fabs(shadowOffset_.y))) + 2;
    int left = static_cast<int>(std::floor(ink.xMin() - pad));
    int top = static_cast<int>(std::ceil(ink.yMax() + pad));
    int right = static_cast<int>(std::ceil(ink.xMax() + pad));
    int bottom = static_cast<int>(std::floor(ink.yMin() - pad));
    // A runaway text (no wrapping, huge sizes) is cut rather than allowed to eat memory.
    constexpr int kMaxSide = 8192;
    // The left and top edges stay put, so what is lost lies at the right and bottom; Blend clips
    // the glyphs there.
    right = std::min(right, left + kMaxSide);
    bottom = std::max(bottom, top - kMaxSide);
    auto pic = std::make_shared<ImageData>();
    pic->w = std::max(1, right - left);
    pic->h = std::max(1, top - bottom);
    pic->rgba.assign(static_cast<std::size_t>(pic->w) * pic->h * 4, 0);

    // Alpha is 1 here because Populate applies the text's alpha. A glyph's own colour keeps its
    // alpha in the picture.
    Color base{pictureColor_.r, pictureColor_.g, pictureColor_.b, 1};
    EmptyBlend empty;
    auto pass = [&](Vec2 offset, const Color* override) {
        for (const LaidGlyph& g : l.glyphs) {
            if (!g.visible || !g.face) continue;
            Color c = g.color ? *g.color : base;
            if (c.a <= 0) continue;  // reserved room (a picture goes there), nothing drawn
            if (override) c = Color{override->r, override->g, override->b, override->a * c.a};
            // Metrics first: the glyph picture is valid until the next one is asked for.
            const int minX = g.face->Metrics(g.ch).minX;
            const GlyphPicture* s = g.face->Rendered(g.ch);
            if (!s) continue;
            // A negative minX starts the glyph picture left of the pen. With pen 20, minX -2 and
            // left 4, it lands in column 14.
            float gx = g.pen.x + std::min(0, minX) + offset.x;
            float gy = g.pen.y + g.face->ascent + offset.y;
            // Layout y points up and picture rows run down, hence top - gy.
            Blend(*pic, *s, static_cast<int>(std::lround(gx - left)), static_cast<int>(std::lround(top - gy)), c, empty);
        }
    };
    // Each pass blends over the one before, so the order is shadow, outline, fill.
    if (shadowOffset_.x != 0 || shadowOffset_.y != 0) pass(shadowOffset_, &shadowColor_);
    if (outlineDistance_ > 0) {
        float d = outlineDistance_;
        // The diagonals use 0.7, near 1/sqrt(2), so all eight copies lie about d away: for d = 2,
        // (1.4, 1.4) is 1.98 off.
        const Vec2 dirs[8] = {{d, 0}, {-d, 0}, {0, d}, {0, -d}, {d * 0.7f, d * 0.7f}, {-d * 0.7f, d * 0.7f},
                              {d * 0.7f, -d * 0.7f}, {-d * 0.7f, -d * 0.7f}};
        for (Vec2 o : dirs) pass(o, &outlineColor_);
    }
    pass({0, 0}, nullptr);
    picture_ = std::move(pic);
    pictureRect_ = {static_cast<float>(left), static_cast<float>(bottom), static_cast<float>(right - left),
                    static_cast<float>(top - bottom)};
    Pictures().Put(std::move(key), {picture_, pictureRect_});
}

void Text::Populate(Mesh& mesh, Rect /*r*/) {
    Layout();
    Color c = color();
    // Only red, green and blue are compared; a change of alpha reaches the screen through the tint
    // below.
    if (c.r != pictureColor_.r || c.g != pictureColor_.g || c.b != pictureColor_.b) pictureDirty_ = true;
    if (pictureDirty_) RebuildPicture();
    if (!picture_) return;
    mesh.texture = picture_;
    // White leaves the picture's colours as drawn.
    Color32 tint{255, 255, 255, Color32::From(c).a};
    mesh.AddRect(pictureRect_, 0, 0, 1, 1, tint);
}

}  // namespace Engine
