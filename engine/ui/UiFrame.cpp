/*
 * Puts layout rebuilding, scrolling and position constraints into the layout phase, with order
 * constants that let scrolling work on rebuilt layouts.
 */
#include "engine/ui/UiFrame.h"

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/PositionConstraint.h"
#include "engine/ui/ScrollRect.h"

namespace Engine {

void UiFrame::EnsureInstalled() {
    static bool installed = false;
    if (installed) return;
    // Set before the hooks are added, so a repeated call cannot register them twice.
    installed = true;
    Application::AddFrameHook(FramePhase::Layout, [] { LayoutRebuilder::Update(); }, kLayoutOrder);
    Application::AddFrameHook(FramePhase::Layout, [] { ScrollRect::StepAll(Time::unscaledDeltaTime()); }, kScrollOrder);
    Application::AddFrameHook(FramePhase::Layout, [] { PositionConstraint::ApplyAll(); }, kConstraintOrder);
}

}  // namespace Engine
