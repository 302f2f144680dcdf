/*
 * Gives engine tests a base fixture that resets the engine on both sides of each test, so that
 * none builds on what another left, plus a helper that steps whole frames by hand.
 */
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
#include "tests/support/EngineReset.h"

// A clean scene on the virtual clock for every test.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override { TestSupport::ResetEngine(); }
    void TearDown() override { TestSupport::ResetEngine(); }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Engine::Application::Frame();
    }
};
