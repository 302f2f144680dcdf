#pragma once
// A picture or a plain coloured rectangle (no sprite), drawn simple, nine-slice sliced, or
// filled (horizontally, vertically or radially, by a fill amount 0..1).
#include <string>

#include "engine/render/Graphic.h"
#include "engine/render/Sprite.h"
#include "engine/render/LayoutInterfaces.h"

namespace Engine {

class Image : public Graphic, public ILayoutElement {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Fill origins by method: Horizontal Left 0 / Right 1; Vertical Bottom 0 / Top 1;
    // Radial360 Bottom 0 / Right 1 / Top 2 / Left 3.
    enum OriginHorizontal { Left = 0, Right = 1 };
    enum OriginVertical { Bottom = 0, Top = 1 };
    enum Origin360 { Origin360Bottom = 0, Origin360Right = 1, Origin360Top = 2, Origin360Left = 3 };

    const SpritePtr& sprite() const { return sprite_; }
    void SetSprite(SpritePtr sprite);
    // Loads the picture at a resource path ("UI/Gem"); a missing one leaves no sprite.
    void SetSpritePath(const std::string& path);
    void SetAtlasSprite(const std::string& atlasPath, const std::string& spriteName);

    Type type() const { return type_; }
    void SetType(Type t);
    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod m);
    int fillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int origin);
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);  // clamped to 0..1
    bool fillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool cw);
    bool preserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool on);
    // Draws the sprite's centre when sliced (default true).
    bool fillCenter() const { return fillCenter_; }
    void SetFillCenter(bool on);

    // Sizes the rectangle to the sprite's pixels (design pixels).
    void SetNativeSize();

    // Layout element: the sprite's size is preferred (the borders are the minimum when
    // sliced); without a sprite, no opinion.
    float minWidth() const override;
    float minHeight() const override;
    float preferredWidth() const override;
    float preferredHeight() const override;

    // The rectangle actually drawn inside `r` (smaller when the aspect is preserved).
    Rect DrawnRect(Rect r) const;

protected:
    void Populate(Mesh& mesh, Rect r) override;

private:
    void PopulateSimple(Mesh& mesh, Rect r, Color32 c) const;
    void PopulateSliced(Mesh& mesh, Rect r, Color32 c) const;
    void PopulateFilled(Mesh& mesh, Rect r, Color32 c) const;

    SpritePtr sprite_;
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Radial360;
    int fillOrigin_ = 0;
    float fillAmount_ = 1;
    bool fillClockwise_ = true;
    bool preserveAspect_ = false;
    bool fillCenter_ = true;
};

}  // namespace Engine
