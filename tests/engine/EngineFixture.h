#pragma once
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Input.h"
#include "engine/core/MainThread.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "engine/core/Workers.h"

// A clean scene on the virtual clock for every test.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Scene::Clear();
        Engine::Routines::Clear();
        Engine::Time::Reset(Engine::ClockMode::FixedStep);
        Engine::Application::Reset();
        Engine::Input::Reset();
        Engine::MainThread::BindToCurrentThread();
        Engine::WallClock::UseSystemClock();
    }
    void TearDown() override {
        Engine::Workers::WaitIdle();
        Engine::MainThread::Drain();
        Engine::Scene::Clear();
        Engine::Routines::Clear();
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Engine::Application::Frame();
    }
};
