#pragma once
// What one frame draws, in draw order (the hierarchy, parents before children, siblings
// in order): triangles in canvas coordinates (design pixels, y up) in batches of one
// texture and one clip rectangle. Built from the scene every frame something changed;
// rasterised only when needed.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Graphic.h"

namespace Engine {

class GameObject;
class Component;

struct DrawBatch {
    std::shared_ptr<const ImageData> texture;  // null: plain colour
    int firstIndex = 0;
    int indexCount = 0;
    int clip = -1;  // index into DrawList::clips, -1 for none
    bool operator==(const DrawBatch& o) const {
        return texture == o.texture && firstIndex == o.firstIndex && indexCount == o.indexCount && clip == o.clip;
    }
};

class DrawList {
public:
    std::vector<UIVertex> vertices;
    std::vector<int> indices;
    std::vector<DrawBatch> batches;
    std::vector<Rect> clips;
    // Graphics that contributed, in draw order (for hit-testing and tests).
    std::size_t graphicCount = 0;

    void Clear();
    bool operator==(const DrawList& o) const;

    // Walks the scene from `root` (the scene root when null).
    void Build(GameObject* root = nullptr);

    // What changed from `before` to `after`, in canvas coordinates: false when the lists
    // differ in their make-up (other batches, clips or triangles) and all must be drawn
    // again; otherwise true, with `area` covering every triangle that differs, before and
    // after (empty when nothing does).
    static bool ChangedArea(const DrawList& before, const DrawList& after, Rect& area);

    // The component's drawing kinds (Component::kKindCanvasGroup, kKindMask, kKindGraphic),
    // worked out on first sight.
    static std::uint32_t KindsOf(const Component* c);

private:
    void Walk(GameObject* object, const Affine2D& parentWorld, float parentAlpha, int clip, bool isRoot);
    void Emit(const Mesh& mesh, const Affine2D& world, float alpha, int clip);
};

}  // namespace Engine
