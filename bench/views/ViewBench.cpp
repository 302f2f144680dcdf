// Costs of the view system: opening and closing a popup over a screen (template built,
// elements initialised, stack rules applied, object destroyed at the end of the frame), and
// the frames of an element's animated show and hide.
#include <benchmark/benchmark.h>

#include "GameFramework/Runtime/Animation/AlphaScaleVisibleController.h"
#include "GameFramework/Runtime/Animation/AlphaVisibleController.h"
#include "GameFramework/Runtime/CanvasGroupController.h"
#include "GameFramework/Runtime/UI/UIElementController.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/resources/Templates.h"
#include "engine/tween/TweenSystem.h"
#include "game/UI/GameLayerController.h"
#include "game/UI/View/PopupViewController.h"
#include "game/UI/View/ViewElementSystem.h"

namespace {

using Brindle::UI::View::ViewType;

void Boot() {
    Engine::TweenSystem::KillAll();
    Engine::Scene::Clear();
    Engine::Time::Reset(Engine::ClockMode::FixedStep);
    auto* canvas = Engine::GameObject::Create("Canvas");
    canvas->transform().Stretch();
    canvas->AddComponent<Brindle::UI::GameLayerController>()->CreateLayers();
}

// A view of a root and 20 children, popping (popups) or fading (screens) on its own group.
template <typename Controller>
void Register(ViewType type, bool pop) {
    Engine::Templates::Register("Brindle/Prefabs/View/" + std::string(ToString(type)), [pop](Engine::GameObject* parent) {
        auto* root = Engine::GameObject::Create("View", parent);
        root->transform().Stretch();
        for (int i = 0; i < 20; ++i) Engine::GameObject::Create("Child", root)->transform().Place({0.5f, 0.5f}, {100, 40});
        root->AddComponent<GameFramework::CanvasGroupController>();
        if (pop) {
            root->AddComponent<GameFramework::Animation::AlphaScaleVisibleController>()->SetIsOutBack(true);
        } else {
            root->AddComponent<GameFramework::Animation::AlphaVisibleController>();
        }
        auto* controller = root->AddComponent<Controller>();
        controller->SetVisibleObject(root);
        controller->SetInteractableObject(root);
        return root;
    });
}

void BM_PopupEnterAndQuit(benchmark::State& state) {
    Boot();
    Register<Brindle::UI::View::ViewElementController>(ViewType::Home, false);
    Register<Brindle::UI::View::PopupViewController>(ViewType::Settings, true);
    Brindle::UI::View::ViewElementSystem system;
    system.EnterView(ViewType::Home, true);
    for (auto _ : state) {
        system.EnterView(ViewType::Settings, true);
        system.TryQuitView(true);
        Engine::Application::Frame();  // the popped popup is destroyed here
    }
    Engine::Templates::Clear();
    Engine::Scene::Clear();
}
BENCHMARK(BM_PopupEnterAndQuit);

// One show and one hide of 0.25 s each, frame by frame (30 frames).
void BM_AnimatedShowAndHide(benchmark::State& state) {
    Boot();
    auto* o = Engine::GameObject::Create("Panel");
    o->AddComponent<GameFramework::CanvasGroupController>();
    o->AddComponent<GameFramework::Animation::AlphaScaleVisibleController>()->SetIsOutBack(true);
    auto* element = o->AddComponent<GameFramework::UI::UIElementController>();
    element->SetVisibleObject(o);
    element->SetInteractableObject(o);
    element->Initialize();
    for (auto _ : state) {
        element->VisibleElement()->Show(false);
        for (int i = 0; i < 15; ++i) Engine::Application::Frame();
        element->VisibleElement()->Hide(false);
        for (int i = 0; i < 15; ++i) Engine::Application::Frame();
    }
    Engine::Scene::Clear();
}
BENCHMARK(BM_AnimatedShowAndHide);

}  // namespace

BENCHMARK_MAIN();
