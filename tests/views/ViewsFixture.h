/*
 * Gives view tests a ready scene and a driver to move time on. SetUp resets the engine and then
 * hands the driver a function that builds a stretched canvas with its layers; tests add elements
 * with the two static makers and advance them with Frames or Seconds. TearDown resets again, so
 * nothing passes between tests through engine state.
 */
#pragma once
// A clean headless scene with the screen layers for every test, no live tweens or
// routines, no registered templates.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GameFramework/Runtime/Animation/AlphaScaleVisibleController.h"
#include "GameFramework/Runtime/Animation/AlphaVisibleController.h"
#include "GameFramework/Runtime/CanvasGroupController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/resources/Templates.h"
#include "engine/testing/TestDriver.h"
#include "engine/tween/TweenSystem.h"
#include "game/UI/GameLayerController.h"
#include "tests/support/EngineReset.h"

class ViewsTest : public ::testing::Test {
public:
    void SetUp() override {
        TestSupport::ResetEngine();
        driver = std::make_unique<Engine::TestDriver>([] {
            auto* canvas = Engine::GameObject::Create("Canvas");
            canvas->transform().Stretch();
            canvas->AddComponent<Brindle::UI::GameLayerController>()->CreateLayers();
        });
    }
    // The reset runs while the driver still exists; the driver is destroyed last.
    void TearDown() override {
        TestSupport::ResetEngine();
        driver.reset();
    }

    void Frames(int n) { driver->Frames(n); }
    void Seconds(double s) { driver->Seconds(s); }

    // An element under `parent` that fades (or pops) through its own canvas group.
    static Engine::GameObject* MakeFading(const std::string& name, Engine::GameObject* parent = nullptr) {
        auto* o = Engine::GameObject::Create(name, parent);
        o->transform().Place({0.5f, 0.5f}, {200, 100});
        o->AddComponent<GameFramework::CanvasGroupController>();
        o->AddComponent<GameFramework::Animation::AlphaVisibleController>();
        return o;
    }
    // Same size and place as MakeFading, but the controller also scales; `outBack` goes straight
    // to SetIsOutBack.
    static Engine::GameObject* MakePopping(const std::string& name, bool outBack, Engine::GameObject* parent = nullptr) {
        auto* o = Engine::GameObject::Create(name, parent);
        o->transform().Place({0.5f, 0.5f}, {200, 100});
        o->AddComponent<GameFramework::CanvasGroupController>();
        o->AddComponent<GameFramework::Animation::AlphaScaleVisibleController>()->SetIsOutBack(outBack);
        return o;
    }

    // Null until SetUp has run, so a derived fixture with its own SetUp must call this one before
    // Frames or Seconds.
    std::unique_ptr<Engine::TestDriver> driver;
};
