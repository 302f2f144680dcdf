/*
 * Keeps each graphic's mesh in local space and rebuilds it lazily. Setters only mark the mesh
 * dirty and the scene changed; GetMesh later compares the rectangle and calls Populate if either
 * differs.
 */
#include "engine/render/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"

namespace Engine {

Color32 Color32::From(Color c) {
    auto to8 = [](float v) {
        v = std::clamp(v, 0.0f, 1.0f);
        // Adding 0.5 rounds to the nearest step: 0.5 gives 127.5 + 0.5 = 128.
        return static_cast<std::uint8_t>(v * 255.0f + 0.5f);
    };
    return {to8(c.r), to8(c.g), to8(c.b), to8(c.a)};
}

void Mesh::AddQuad(const Vec2 pos[4], const Vec2 uv[4], Color32 color) {
    int base = static_cast<int>(vertices.size());
    for (int i = 0; i < 4; ++i) vertices.push_back({pos[i], uv[i], color});
    // Two triangles share the diagonal from corner 0 to corner 2. For a second quad base is 4,
    // giving 4, 5, 6 and 4, 6, 7.
    indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void Mesh::AddRect(Rect r, float u0, float v0, float u1, float v1, Color32 color) {
    Vec2 pos[4] = {{r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
    // v runs down the texture while y runs up, so the bottom corners take v1.
    Vec2 uv[4] = {{u0, v1}, {u0, v0}, {u1, v0}, {u1, v1}};
    AddQuad(pos, uv, color);
}

void Graphic::SetColor(Color c) {
    if (color_ == c) return;
    color_ = c;
    SetVerticesDirty();
}

void Graphic::SetAlpha(float a) {
    Color c = color_;
    c.a = a;
    SetColor(c);
}

void Graphic::SetRaycastTarget(bool on) { raycastTarget_ = on; }

void Graphic::SetVerticesDirty() {
    dirty_ = true;
    Scene::MarkChanged();
}

const Mesh& Graphic::GetMesh() {
    Rect r = transform().rect();
    if (!(r == meshRect_)) {
        meshRect_ = r;
        OnRectChanged();
        dirty_ = true;
    }
    if (dirty_) {
        // Cleared before Populate, so a change marked while it runs causes another rebuild.
        dirty_ = false;
        mesh_.Clear();
        Populate(mesh_, r);
    }
    return mesh_;
}

bool Graphic::RaycastContains(Vec2 local) const { return transform().rect().Contains(local); }

// The mesh stays valid while disabled; only the draw list has to be built anew.
void Graphic::OnEnable() { Scene::MarkChanged(); }
void Graphic::OnDisable() { Scene::MarkChanged(); }

}  // namespace Engine
