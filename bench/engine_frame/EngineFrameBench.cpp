// One frame of the main loop under a busy screen's load: many live tweens and routines
// waiting on conditions, game seconds and tweens.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/MainThread.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/tween/BezierPath.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/TweenSystem.h"

namespace {

using namespace Engine;

void CleanUp() {
    TweenSystem::KillAll();
    TweenSystem::Update(0.0f, 0.0f);
    Routines::Clear();
    Scene::Clear();
}

Routine WaitForFlag(const bool* flag) { co_await WaitUntil([flag] { return *flag; }); }
Routine WaitLong() { co_await WaitForSeconds(1e9); }
Routine WaitForTween(Tween t) { co_await t.WaitForCompletion(); }

// `count` tweens: six in ten plain values, three in ten on scene objects (scale, position,
// rotation), one in ten along curved paths; every one endless so the load stays the same.
struct Load {
    std::vector<float> values;
    std::vector<Tween> tweens;

    explicit Load(int count) : values(static_cast<std::size_t>(count)) {
        GameObject* parent = GameObject::Create("Screen");
        for (int i = 0; i < count; ++i) {
            const float duration = 0.5f + 0.1f * static_cast<float>(i % 7);
            Tween t;
            if (i % 10 < 6) {
                float* v = &values[static_cast<std::size_t>(i)];
                t = Tween::To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, duration);
            } else {
                GameObject* o = GameObject::Create("Item", parent);
                switch (i % 10) {
                    case 6: t = TweenScale(o->transform(), 1.2f, duration); break;
                    case 7: t = TweenAnchorPos(o->transform(), Vec2{200, 300}, duration); break;
                    case 8: t = TweenRotate(o->transform(), 360.0f, duration, RotateMode::Beyond360); break;
                    default:
                        t = TweenPath(o->transform(), BezierPath::Cubic({400, 900}, {400, 900}, {900, 1700}, 10),
                                      duration);
                        break;
                }
            }
            t.SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
            tweens.push_back(t);
        }
    }
};

void StartRoutines(int count, const bool* flag, const std::vector<Tween>& tweens) {
    for (int i = 0; i < count; ++i) {
        switch (i % 3) {
            case 0: Routines::Start(nullptr, WaitForFlag(flag)); break;
            case 1: Routines::Start(nullptr, WaitLong()); break;
            default: Routines::Start(nullptr, WaitForTween(tweens[static_cast<std::size_t>(i) % tweens.size()])); break;
        }
    }
}

// The whole frame: input, components, queue, routines, tweens, layout, draw (headless, no
// frontend), end of frame.
void BM_EngineFrame(benchmark::State& state) {
    MainThread::BindToCurrentThread();
    Time::Reset(ClockMode::FixedStep);
    const int tweens = static_cast<int>(state.range(0));
    const int routines = static_cast<int>(state.range(1));
    bool flag = false;
    {
        Load load(tweens);
        StartRoutines(routines, &flag, load.tweens);
        Application::Frame();  // first frame: everything takes its start values
        for (auto _ : state) Application::Frame();
        state.counters["live_tweens"] = static_cast<double>(TweenSystem::ActiveCount());
        state.counters["routines"] = static_cast<double>(Routines::RunningCount());
    }
    CleanUp();
}
BENCHMARK(BM_EngineFrame)->Args({1000, 100})->Args({0, 0})->Unit(benchmark::kMicrosecond);

// The tween step alone.
void BM_TweenUpdate(benchmark::State& state) {
    {
        Load load(static_cast<int>(state.range(0)));
        TweenSystem::Update(1.0f / 60, 1.0f / 60);
        for (auto _ : state) TweenSystem::Update(1.0f / 60, 1.0f / 60);
    }
    CleanUp();
}
BENCHMARK(BM_TweenUpdate)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Sequences: 100 timelines of ten parts each (1,000 tweens in all), looping.
void BM_SequenceUpdate(benchmark::State& state) {
    std::vector<float> values(1000);
    for (int s = 0; s < 100; ++s) {
        Sequence seq = Sequence::Create();
        for (int p = 0; p < 10; ++p) {
            float* v = &values[static_cast<std::size_t>(s * 10 + p)];
            Tween t = Tween::To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 0.25f);
            if (p % 2 == 0) {
                seq.Append(t);
            } else {
                seq.Join(t);
            }
        }
        seq.AppendCallback([] {}).SetLoops(-1);
    }
    TweenSystem::Update(1.0f / 60, 1.0f / 60);
    for (auto _ : state) TweenSystem::Update(1.0f / 60, 1.0f / 60);
    CleanUp();
}
BENCHMARK(BM_SequenceUpdate)->Unit(benchmark::kMicrosecond);

// Creating and discarding: 100 short tweens started and finished every frame.
void BM_TweenChurn(benchmark::State& state) {
    std::vector<float> values(100);
    for (auto _ : state) {
        for (auto& v : values) {
            float* p = &v;
            Tween::To([p] { return *p; }, [p](float x) { *p = x; }, 1.0f, 0.01f);
        }
        TweenSystem::Update(1.0f / 60, 1.0f / 60);
    }
    CleanUp();
}
BENCHMARK(BM_TweenChurn)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
