#include "engine/testing/TestDriver.h"

#include <stdexcept>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Button.h"
#include "engine/input/EventSystem.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/Frontend.h"

namespace Engine {

TestDriver::TestDriver(SceneBuilder buildScene) {
    Scene::Clear();
    Application::Reset();
    Time::Reset(ClockMode::FixedStep);
    Input::Reset();
    EventSystem::Install();
    EventSystem::Reset();
    frontend_ = RenderFrontend::Create(true);
    if (!frontend_) throw std::runtime_error("the headless frontend could not be created");
    Application::SetFrontend(frontend_.get());
    if (buildScene) buildScene();
}

TestDriver::~TestDriver() {
    Scene::Clear();
    // Routines of the objects just destroyed would only go at the next frame, which never comes.
    Routines::Clear();
    EventSystem::Reset();
    if (Application::Frontend() == frontend_.get()) Application::SetFrontend(nullptr);
}

void TestDriver::Frames(int count) {
    for (int i = 0; i < count; ++i) Application::Frame();
}

void TestDriver::Seconds(double seconds) {
    double end = Time::time() + seconds;
    do {
        Application::Frame();
    } while (Time::time() < end - 1e-9);
}

bool TestDriver::RunUntil(const std::function<bool()>& condition, double maxSeconds) {
    double end = Time::time() + maxSeconds;
    while (!condition()) {
        if (Time::time() >= end - 1e-9) return false;
        Application::Frame();
    }
    return true;
}

GameObject* TestDriver::Find(std::string_view path) const { return Scene::Root()->Find(path); }

bool TestDriver::CanTap(GameObject* object) {
    if (!object || !object->activeInHierarchy()) return false;
    const Rect r = object->transform().rect();
    GameObject* hit = EventSystem::Raycast(object->transform().TransformPoint(r.center()));
    if (!hit || !(hit == object || hit->IsChildOf(object))) return false;
    if (!CanvasGroup::AllowsInput(object)) return false;
    if (auto* b = object->GetComponent<Button>(); b && !b->IsInteractable()) return false;
    return true;
}

bool TestDriver::Tap(std::string_view path) { return Tap(Find(path)); }

bool TestDriver::Tap(GameObject* object) {
    if (!object || !object->activeInHierarchy()) return false;
    bool reached = CanTap(object);
    const Rect r = object->transform().rect();
    Vec2 centre = object->transform().TransformPoint(r.center());
    EventSystem::Queue(PointerPhase::Down, centre);
    Frames(1);
    EventSystem::Queue(PointerPhase::Up, centre);
    EventSystem::Queue(PointerPhase::Cancel, centre);
    Frames(1);
    return reached;
}

bool TestDriver::TapAt(Vec2 p) {
    bool hit = EventSystem::Raycast(p) != nullptr;
    EventSystem::Queue(PointerPhase::Down, p);
    Frames(1);
    EventSystem::Queue(PointerPhase::Up, p);
    EventSystem::Queue(PointerPhase::Cancel, p);
    Frames(1);
    return hit;
}

void TestDriver::PressOn(GameObject* object) {
    if (!object) return;
    EventSystem::Queue(PointerPhase::Down, object->transform().TransformPoint(object->transform().rect().center()));
    Frames(1);
}

void TestDriver::Release() {
    Vec2 p = EventSystem::PointerPosition();
    EventSystem::Queue(PointerPhase::Up, p);
    EventSystem::Queue(PointerPhase::Cancel, p);
    Frames(1);
}

void TestDriver::Drag(Vec2 from, Vec2 to, int frames) {
    frames = std::max(1, frames);
    EventSystem::Queue(PointerPhase::Down, from);
    Frames(1);
    for (int i = 1; i <= frames; ++i) {
        EventSystem::Queue(PointerPhase::Move, Vec2::Lerp(from, to, static_cast<float>(i) / frames));
        Frames(1);
    }
    EventSystem::Queue(PointerPhase::Up, to);
    EventSystem::Queue(PointerPhase::Cancel, to);
    Frames(1);
}

void TestDriver::Pause() { Application::NotifyPause(true); }
void TestDriver::Resume() { Application::NotifyPause(false); }
void TestDriver::Focus(bool focused) { Application::NotifyFocus(focused); }
void TestDriver::Quit() { Application::Quit(); }

void TestDriver::PressKey(Key key) {
    Input::SetKey(key, true);
    Frames(1);
    Input::SetKey(key, false);
    Frames(1);
}

void TestDriver::TypeText(const std::string& text) {
    Input::AddText(text);
    Frames(1);
}

void TestDriver::Back() {
    Input::SetKey(Key::Escape, true);
    Frames(1);
    Input::SetKey(Key::Escape, false);
    Frames(1);
}

bool TestDriver::Screenshot(const std::string& path) { return frontend_->SaveScreenshot(path); }

}  // namespace Engine
