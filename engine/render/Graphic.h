#pragma once
// The base of everything that draws: a colour, whether it takes touches, and a mesh in
// local coordinates (origin at the pivot, y up) that the draw list places in the canvas.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/resources/Images.h"

namespace Engine {

struct Color32 {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    bool operator==(const Color32&) const = default;
    static Color32 From(Color c);
};

struct UIVertex {
    Vec2 position;
    Vec2 uv;  // 0..1 across the texture, from its top-left corner
    Color32 color;
    bool operator==(const UIVertex&) const = default;
};

// Triangles of one graphic, all sampling one texture (none: plain colour).
struct Mesh {
    std::vector<UIVertex> vertices;
    std::vector<int> indices;
    std::shared_ptr<const ImageData> texture;

    void Clear() {
        vertices.clear();
        indices.clear();
        texture.reset();
    }
    // A quad from its four corners bottom-left, top-left, top-right, bottom-right.
    void AddQuad(const Vec2 pos[4], const Vec2 uv[4], Color32 color);
    // An axis-aligned quad: rect in local space, uvRect as (u0, v0 top, u1, v1 bottom).
    void AddRect(Rect r, float u0, float v0, float u1, float v1, Color32 color);
};

class Graphic : public Component {
public:
    Color color() const { return color_; }
    void SetColor(Color c);
    float alpha() const { return color_.a; }
    void SetAlpha(float a);
    // Whether touches stop at this graphic (it can be the target of a tap).
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool on);

    // The mesh in local space, rebuilt when the graphic or its rectangle changed.
    const Mesh& GetMesh();
    // The local rectangle the mesh was built for.
    Rect MeshRect() const { return meshRect_; }

    // True when a touch at `local` (local space) lands on this graphic.
    virtual bool RaycastContains(Vec2 local) const;

    // The geometry changed: the next draw rebuilds the mesh.
    void SetVerticesDirty();

protected:
    void OnEnable() override;
    void OnDisable() override;
    // Fills `mesh` for rectangle `r` (local space) with colour `color_`.
    virtual void Populate(Mesh& mesh, Rect r) = 0;
    // Lets a graphic see that its rectangle changed before the mesh is rebuilt.
    virtual void OnRectChanged() {}

private:
    Color color_ = Color::White();
    bool raycastTarget_ = true;
    bool dirty_ = true;
    Rect meshRect_{};
    Mesh mesh_;
};

}  // namespace Engine
