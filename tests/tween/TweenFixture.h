#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"
#include "tests/support/EngineReset.h"

// A float target with a tween factory.
struct TweenedValue {
    float v = 0.0f;
    Engine::Tween To(float end, float duration) {
        return Engine::Tween::To([this] { return v; }, [this](float x) { v = x; }, end, duration);
    }
};

// Every test starts and ends with no live tweens, routines or scene objects.
class TweenFixture : public ::testing::Test {
protected:
    void SetUp() override { TestSupport::ResetEngine(); }
    void TearDown() override { TestSupport::ResetEngine(); }

    // dt values of powers of two keep the arithmetic exact.
    static void Step(int frames, float dt = 0.125f) {
        for (int i = 0; i < frames; ++i) Engine::TweenSystem::Update(dt, dt);
    }

    std::vector<std::string> log;
};
