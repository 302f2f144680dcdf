#pragma once
// Shared fixture pieces for the engine UI tests: a clean scene on the fixed-step clock and
// helpers that read rectangles the way a layout describes them (from the top-left).
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/PointerEvents.h"
#include "tests/support/EngineReset.h"

namespace UiTest {

using namespace Engine;

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override { TestSupport::ResetEngine(); }
    void TearDown() override { TestSupport::ResetEngine(); }

    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Application::Frame();
    }
};

inline GameObject* Make(const char* name, GameObject* parent, Vec2 size, Vec2 pivot = {0.5f, 0.5f}) {
    GameObject* o = GameObject::Create(name, parent);
    o->transform().Place({0.5f, 0.5f}, size, {}, pivot);
    return o;
}

// A child's rectangle in its parent, measured from the parent's top-left corner.
struct Box {
    float left, top, width, height;
};

inline Box BoxInParent(const GameObject* child) {
    Rect pr = child->parent()->transform().rect();
    Vec2 lp = child->transform().localPosition();
    Rect r = child->transform().rect();
    return {lp.x + r.x - pr.x, pr.yMax() - (lp.y + r.yMax()), r.w, r.h};
}

inline PointerEventData Pointer(Vec2 position) {
    PointerEventData e;
    e.position = position;
    e.pressPosition = position;
    e.dragging = true;
    return e;
}

}  // namespace UiTest
