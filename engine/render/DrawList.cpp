/*
 * Flattens the object tree into one list of triangles ready to be rasterised, and tells how far
 * two such lists differ. Build clears the list and starts Walk at a root; Walk carries matrix,
 * opacity and clip down the tree and hands each visible graphic's mesh to Emit. Emit moves the
 * vertices into canvas space and extends the last batch while texture and clip stay the same. Draw
 * order is therefore the order in which Walk visits objects, and ChangedArea relies on it when it
 * pairs up the triangles of two lists.
 */
#include "engine/render/DrawList.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/Mask.h"

namespace Engine {
// The casts run on first sight of a component: AddKinds keeps their outcome with it, and
// kKindDrawKnown marks it as settled even when none of the three kinds applies. Walk relies on
// these bits for its static_casts.
std::uint32_t DrawList::KindsOf(const Component* c) {
    std::uint32_t k = c->kinds();
    if (k & Component::kKindDrawKnown) return k;
    std::uint32_t bits = Component::kKindDrawKnown;
    if (dynamic_cast<const CanvasGroup*>(c)) bits |= Component::kKindCanvasGroup;
    if (dynamic_cast<const Mask*>(c)) bits |= Component::kKindMask;
    if (dynamic_cast<const Graphic*>(c)) bits |= Component::kKindGraphic;
    c->AddKinds(bits);
    return k | bits;
}

void DrawList::Clear() {
    vertices.clear();
    indices.clear();
    batches.clear();
    clips.clear();
    graphicCount = 0;
}

// graphicCount is left out because it does not alter what is drawn.
bool DrawList::operator==(const DrawList& o) const {
    return batches == o.batches && clips == o.clips && indices == o.indices && vertices == o.vertices;
}

namespace {

// Starts inverted (x1 below x0), which marks it as empty; the first point replaces those values
// instead of joining them, so the origin does not slip into the box.
struct Bounds {
    float x0 = 0, y0 = 0, x1 = -1, y1 = -1;
    bool empty() const { return x1 < x0; }
    void Add(Vec2 p) {
        if (empty()) {
            x0 = x1 = p.x;
            y0 = y1 = p.y;
            return;
        }
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
};

void AddTriangle(Bounds& b, const DrawList& list, const int* tri) {
    for (int k = 0; k < 3; ++k) b.Add(list.vertices[static_cast<std::size_t>(tri[k])].position);
}

}  // namespace

bool DrawList::ChangedArea(const DrawList& before, const DrawList& after, Rect& area) {
    area = {};
    // Triangles are paired by position, which only makes sense while both lists have the same
    // indices, clips and counts.
    if (before.clips != after.clips || before.indices != after.indices ||
        before.vertices.size() != after.vertices.size() || before.batches.size() != after.batches.size()) {
        return false;
    }
    Bounds b;
    for (std::size_t i = 0; i < before.batches.size(); ++i) {
        const DrawBatch& x = before.batches[i];
        const DrawBatch& y = after.batches[i];
        if (x.firstIndex != y.firstIndex || x.indexCount != y.indexCount || x.clip != y.clip) return false;
        // Another texture may alter any pixel of the batch, so all its triangles count as changed
        // even with equal vertices.
        const bool wholeBatch = x.texture != y.texture;
        const int* tri = after.indices.data() + x.firstIndex;
        for (int t = 0; t + 3 <= x.indexCount; t += 3, tri += 3) {
            bool changed = wholeBatch;
            for (int k = 0; k < 3 && !changed; ++k) {
                const auto v = static_cast<std::size_t>(tri[k]);
                changed = !(before.vertices[v] == after.vertices[v]);
            }
            if (!changed) continue;
            // Both places count, the old one to be wiped and the new one to be painted: a quad
            // moving from x 0..10 to 5..15 gives an area from 0 to 15.
            AddTriangle(b, before, tri);
            AddTriangle(b, after, tri);
        }
    }
    // Vertices no triangle uses draw nothing.
    if (!b.empty()) area = {b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0};
    return true;
}

void DrawList::Build(GameObject* root) {
    Clear();
    if (!root) root = Scene::Root();
    // A start object other than the scene root applies its own local matrix but nothing of its
    // ancestors: their transforms, opacity and masks do not reach this list.
    Walk(root, Affine2D{}, 1.0f, -1, root->IsSceneRoot());
}

// Goes over the components twice: the first pass settles opacity and mask, wherever they stand in
// the component order, before the second emits the graphics that depend on them.
void DrawList::Walk(GameObject* object, const Affine2D& parentWorld, float parentAlpha, int clip, bool isRoot) {
    if (!object->activeSelf() || object->IsDestroying()) return;
    Affine2D world = isRoot ? Affine2D{} : parentWorld * object->transform().LocalMatrix();
    float alpha = parentAlpha;
    Mask* mask = nullptr;
    bool anyGraphic = false;
    for (auto& c : object->components()) {
        Component* comp = c.get();
        const std::uint32_t kinds = KindsOf(comp);
        if (!comp->enabled() || comp->IsDestroying()) continue;
        if (kinds & Component::kKindCanvasGroup) {
            auto* g = static_cast<CanvasGroup*>(comp);
            alpha = g->ignoreParentGroups() ? g->alpha() : alpha * g->alpha();
        } else if (kinds & Component::kKindMask) {
            mask = static_cast<Mask*>(comp);
        }
        anyGraphic = anyGraphic || (kinds & Component::kKindGraphic);
    }
    // A fully transparent group hides its whole subtree (hidden screens cost nothing).
    if (alpha <= 0.0f) return;
    for (auto& c : object->components()) {
        if (!anyGraphic) break;
        if (!(KindsOf(c.get()) & Component::kKindGraphic)) continue;
        auto* g = static_cast<Graphic*>(c.get());
        if (!g->enabled() || g->IsDestroying()) continue;
        if (mask && !mask->showMaskGraphic()) continue;
        Emit(g->GetMesh(), world, alpha, clip);
        ++graphicCount;
    }
    // The object's own graphics were emitted with the inherited clip; its mask narrows the
    // children only.
    int childClip = clip;
    if (mask) {
        Rect r = object->transform().rect();
        // Clips are upright rectangles, so a rotated mask clips to the box around its four turned
        // corners.
        Vec2 p[4] = {world.Apply({r.xMin(), r.yMin()}), world.Apply({r.xMin(), r.yMax()}),
                     world.Apply({r.xMax(), r.yMax()}), world.Apply({r.xMax(), r.yMin()})};
        float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
        for (auto& q : p) {
            x0 = std::min(x0, q.x);
            x1 = std::max(x1, q.x);
            y0 = std::min(y0, q.y);
            y1 = std::max(y1, q.y);
        }
        // Nested masks narrow each other: inside a clip of x 0..100, a mask at 50..150 leaves
        // 50..100.
        if (clip >= 0) {
            const Rect& o = clips[clip];
            x0 = std::max(x0, o.xMin());
            y0 = std::max(y0, o.yMin());
            x1 = std::min(x1, o.xMax());
            y1 = std::min(y1, o.yMax());
        }
        // Nothing of the children can show through an empty clip.
        if (x1 <= x0 || y1 <= y0) return;
        clips.push_back({x0, y0, x1 - x0, y1 - y0});
        childClip = static_cast<int>(clips.size()) - 1;
    }
    for (std::size_t i = 0; i < object->childCount(); ++i) Walk(object->child(i), world, alpha, childClip, false);
}

void DrawList::Emit(const Mesh& mesh, const Affine2D& world, float alpha, int clip) {
    if (mesh.indices.empty()) return;
    // Mesh indices count from the mesh's own first vertex: with 8 vertices already listed, its
    // index 2 becomes 10.
    int base = static_cast<int>(vertices.size());
    for (const UIVertex& v : mesh.vertices) {
        UIVertex w = v;
        w.position = world.Apply(v.position);
        // The added half rounds to the nearest value: 255 at alpha 0.5 gives 127.5, stored as 128.
        if (alpha < 1.0f) w.color.a = static_cast<std::uint8_t>(v.color.a * alpha + 0.5f);
        vertices.push_back(w);
    }
    // Only the last batch may grow; joining an earlier one of the same texture would change what
    // is painted over what.
    if (batches.empty() || batches.back().texture != mesh.texture || batches.back().clip != clip) {
        batches.push_back({mesh.texture, static_cast<int>(indices.size()), 0, clip});
    }
    for (int i : mesh.indices) indices.push_back(base + i);
    batches.back().indexCount += static_cast<int>(mesh.indices.size());
}

}  // namespace Engine
