#pragma once
// A text: UTF-8, font by resource path and pixel size, colour, alignment, wrapping, line
// spacing, best fit between a minimum and maximum size, rich-text colour and size tags,
// optional outline and shadow. The layout is kept until the text, its settings or its
// rectangle change; the picture of the text is kept until the layout or the colour changes
// (a change of alpha alone redraws nothing).
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Fonts.h"
#include "engine/render/Graphic.h"
#include "engine/render/TextLayout.h"
#include "engine/render/LayoutInterfaces.h"

namespace Engine {

// The box of one visible character (not white space), local space (origin at the pivot,
// y up), corners bottom-left, top-left, top-right, bottom-right.
struct GlyphQuad {
    char32_t ch = 0;
    Vec2 corners[4];
    Vec2 Center() const { return (corners[0] + corners[1] + corners[2] + corners[3]) * 0.25f; }
};

class Text : public Graphic, public ILayoutElement {
public:
    using Alignment = TextAlignment;

    const std::string& text() const { return text_; }
    void SetText(std::string text);
    // Resource path of the font (default "Brindle/Fonts/Main"); a missing font falls back to
    // the system's DejaVu Sans Bold.
    const std::string& font() const { return fontPath_; }
    void SetFont(std::string resourcePath);
    int fontSize() const { return settings_.fontSize; }
    void SetFontSize(int size);
    Alignment alignment() const { return settings_.alignment; }
    void SetAlignment(Alignment a);
    // Lines break at the rectangle's width (true) or run on (false).
    bool wrap() const { return settings_.wrap; }
    void SetWrap(bool on);
    float lineSpacing() const { return settings_.lineSpacing; }
    void SetLineSpacing(float spacing);
    bool richText() const { return settings_.richText; }
    void SetRichText(bool on);
    bool bestFit() const { return settings_.bestFit; }
    void SetBestFit(bool on);
    int bestFitMinSize() const { return settings_.bestFitMinSize; }
    int bestFitMaxSize() const { return settings_.bestFitMaxSize; }
    void SetBestFitSizes(int minSize, int maxSize);
    void SetBestFitMinSize(int size) { SetBestFitSizes(size, settings_.bestFitMaxSize); }
    void SetBestFitMaxSize(int size) { SetBestFitSizes(settings_.bestFitMinSize, size); }

    // Outline around every glyph (distance 0: none) and a drop shadow (offset 0: none),
    // in design pixels.
    void SetOutline(Color color, float distance);
    void SetShadow(Color color, Vec2 offset);
    Color outlineColor() const { return outlineColor_; }
    float outlineDistance() const { return outlineDistance_; }

    // The layout for the current rectangle (laid out now if anything changed).
    const TextLayoutResult& Layout();
    // The font size the layout used: the best-fit size, or fontSize().
    int fontSizeUsed() { return Layout().fontSizeUsed; }
    // Every visible character's quad, in text order (white space left out, transparent
    // characters included).
    const std::vector<GlyphQuad>& GlyphQuads();

    // The size the text wants: its longest line at fontSize() without breaking, and its
    // height when broken at the current width.
    float PreferredWidth();
    float PreferredHeight();

    // Layout element: the preferred sizes above; no minimum, no flexible size.
    float preferredWidth() const override { return const_cast<Text*>(this)->PreferredWidth(); }
    float preferredHeight() const override { return const_cast<Text*>(this)->PreferredHeight(); }

    // Times the text was laid out / drawn into its picture (tests, benchmarks).
    int layoutCount() const { return layoutCount_; }
    int rasterCount() const { return rasterCount_; }

    // Texts that come out the same share one picture; this forgets the pictures kept for
    // texts that may come back (tests, a change of fonts).
    static void ClearPictureCache();

protected:
    void Populate(Mesh& mesh, Rect r) override;
    void OnRectChanged() override;

private:
    void Invalidate();
    void RebuildPicture();

    std::string text_;
    std::string fontPath_ = Fonts::kDefaultFontPath;
    TextSettings settings_;
    std::vector<RichChar> parsed_;
    bool parsedDirty_ = true;
    bool layoutDirty_ = true;
    Rect layoutRect_{};
    TextLayoutResult layout_;
    std::vector<GlyphQuad> quads_;
    bool pictureDirty_ = true;
    Color pictureColor_{};
    std::shared_ptr<const ImageData> picture_;
    Rect pictureRect_{};
    Color outlineColor_ = Color::Black();
    float outlineDistance_ = 0;
    Color shadowColor_{0, 0, 0, 0.5f};
    Vec2 shadowOffset_{};
    float preferredWidth_ = -1;
    float preferredHeight_ = -1;
    float preferredHeightFor_ = -1;
    int layoutCount_ = 0;
    int rasterCount_ = 0;
};

}  // namespace Engine
