// Costs of the engine UI per frame: a full layout rebuild, an idle frame's change
// detection, and a frame of a recycling list that is being scrolled.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/VerticalLayoutGroup.h"

using namespace Engine;

namespace {

// A row like a level-map chapter: a height from its layout element and a row of four
// buttons with their own layout.
GameObject* MakeRow(GameObject* parent) {
    GameObject* row = GameObject::Create("Row", parent);
    row->transform().Place({0.5f, 0.5f}, {1000, 186});
    row->AddComponent<LayoutElement>()->SetPreferredHeight(186);
    GameObject* buttons = GameObject::Create("Buttons", row);
    buttons->transform().Stretch();
    auto* h = buttons->AddComponent<HorizontalLayoutGroup>();
    // Four preferred widths of 200 and three gaps of 20 take 860 of the row's 1000 units, which
    // leaves spare width for the forced expansion to share out.
    h->SetChildControlWidth(true);
    h->SetChildForceExpandWidth(true);
    h->SetSpacing(20);
    for (int i = 0; i < 4; ++i) {
        GameObject* b = GameObject::Create("Level", buttons);
        b->AddComponent<LayoutElement>()->SetPreferredWidth(200);
    }
    return row;
}

GameObject* MakeColumn(int rows) {
    GameObject* column = GameObject::Create("Column");
    // Anchor and pivot are both at the top centre, so the column grows downwards. The height of
    // 100 is only a start value, as the fitter below replaces it with the preferred height: for 10
    // rows, 10 * 186 + 9 * 24 = 2076.
    column->transform().Place({0.5f, 1}, {1000, 100}, {}, {0.5f, 1});
    auto* v = column->AddComponent<VerticalLayoutGroup>();
    v->SetChildControlWidth(true);
    v->SetChildControlHeight(true);
    v->SetSpacing(24);
    column->AddComponent<ContentSizeFitter>()->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    for (int i = 0; i < rows; ++i) MakeRow(column);
    return column;
}

void BM_ForceRebuild(benchmark::State& state) {
    Scene::Clear();
    GameObject* column = MakeColumn(static_cast<int>(state.range(0)));
    for (auto _ : state) LayoutRebuilder::ForceRebuild(column->transform());
    // Counts rows, not rebuilds, so the rates for 10 and 100 rows can be compared directly.
    state.SetItemsProcessed(state.iterations() * state.range(0));
    Scene::Clear();
}
BENCHMARK(BM_ForceRebuild)->Arg(10)->Arg(100);

void BM_IdleFrameWithLayouts(benchmark::State& state) {
    Scene::Clear();
    Time::Reset(ClockMode::FixedStep);
    MakeColumn(static_cast<int>(state.range(0)));
    // The first frame does the initial layout outside the timing; the loop then sees a tree in
    // which nothing changes.
    Application::Frame();
    for (auto _ : state) Application::Frame();
    Scene::Clear();
}
BENCHMARK(BM_IdleFrameWithLayouts)->Arg(10)->Arg(100);

void BM_RecyclingListScrollFrame(benchmark::State& state) {
    Scene::Clear();
    Time::Reset(ClockMode::FixedStep);
    GameObject* view = GameObject::Create("View");
    view->transform().Place({0.5f, 0.5f}, {1000, 1600});
    GameObject* pool = GameObject::Create("Pool");
    // Rows parked under an inactive parent take no part in the frame until the list takes them
    // back.
    pool->SetActive(false);
    auto* list = view->AddComponent<RecyclingList>();
    GameObject* content = GameObject::Create("Content", view);
    list->SetContent(&content->transform());
    list->contentLayout()->SetChildControlHeight(true);
    list->contentLayout()->SetSpacing(24);
    list->SetMovementType(ScrollRect::MovementType::Unrestricted);
    // Both row callbacks capture this vector and the pool by reference, so these must stay alive
    // as long as the list can call them.
    std::vector<GameObject*> free;
    list->SetCallbacks(
        [&](int) {
            // The row released last is reused first, and a new one is built only when none is
            // free. The number of row objects therefore stops growing once it covers the largest
            // number in use at one time.
            if (!free.empty()) {
                GameObject* o = free.back();
                free.pop_back();
                return o;
            }
            return MakeRow(pool);
        },
        [&](GameObject* row) {
            row->SetParent(pool);
            free.push_back(row);
        },
        [](GameObject*, int) {});
    // The count is set before the refill, which fills the view starting from row 0.
    list->SetTotalCount(1000);
    list->RefillCells(0);
    float direction = 1;
    for (auto _ : state) {
        // Back and forth within the list, 60 units a frame (3600 units per second).
        if (list->lastRow() >= 990) direction = -1;
        // The turning points lie at row 990 and row 0, so scrolling stays within the 1000 rows
        // although the movement is unrestricted. A row and its gap take 186 + 24 = 210 units, so
        // at 60 units a frame a new row comes up about every 3.5 frames.
        if (list->firstRow() <= 0) direction = 1;
        list->SetContentPosition(list->contentPosition() + Vec2{0, 60 * direction});
        Application::Frame();
    }
    // A row is either free or in the list, so the sum is the number of row objects built during
    // the run.
    state.counters["rowObjects"] = static_cast<double>(free.size() + list->rows().size());
    Scene::Clear();
}
BENCHMARK(BM_RecyclingListScrollFrame);

}  // namespace

BENCHMARK_MAIN();
