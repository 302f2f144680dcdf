#pragma once
// The progress page: how each category is going (mastery from the ratings, share right and
// typical answer time over 7 and 30 days), answers per day, and what to practise next, all
// from the answer table as it is when the page opens.
#include <array>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"
#include "game/UI/Progress/ProgressFigures.h"
#include "game/UI/View/ViewElementController.h"

namespace Brindle::UI::Progress {

class ProgressViewController : public View::ViewElementController {
public:
    static constexpr int kRows = 6;
    static constexpr int kNext = 3;

    struct Row {
        Engine::Ref<Engine::GameObject> object;
        Engine::Ref<Engine::Text> name;
        Engine::Ref<Engine::Image> bar;
        Engine::Ref<Engine::Text> mastery;
        Engine::Ref<Engine::Text> week;
        Engine::Ref<Engine::Text> month;
    };
    struct DayBar {
        Engine::Ref<Engine::GameObject> right;
        Engine::Ref<Engine::GameObject> wrong;
    };
    struct NextLine {
        Engine::Ref<Engine::GameObject> object;
        Engine::Ref<Engine::GameObject> category;
        Engine::Ref<Engine::GameObject> tag;
    };

    // Layout references.
    void SetRow(int i, Row row) { rows[static_cast<std::size_t>(i)] = std::move(row); }
    void SetDay(int i, DayBar bar) { days[static_cast<std::size_t>(i)] = std::move(bar); }
    void SetNext(int i, NextLine line) { next[static_cast<std::size_t>(i)] = std::move(line); }
    void SetEmpty(Engine::GameObject* o) { empty = o; }
    void SetChartTotal(Engine::Text* t) { chartTotal = t; }
    void SetSource(Engine::Text* t) { source = t; }
    void SetNextNone(Engine::GameObject* o) { nextNone = o; }
    // Bar heights are a share of this.
    static constexpr float kChartHeight = 250;

    const ProgressFigures& Figures() const { return figures; }
    const Row& RowAt(int i) const { return rows[static_cast<std::size_t>(i)]; }
    const NextLine& NextAt(int i) const { return next[static_cast<std::size_t>(i)]; }
    Engine::Text* ChartTotal() const { return chartTotal.get(); }

    // "82%" in the current language's way.
    static std::string Percent(double share);
    // "5.1 s": tenths below 10 s, whole seconds from there.
    static std::string Seconds(double seconds);
    // "82% · 5.1 s", or a dash without answers.
    static std::string Window(const WindowFigures& window);

    void QuitView();

protected:
    void OnInitialize() override;

private:
    void Fill();

    std::array<Row, kRows> rows;
    std::array<DayBar, ProgressFigures::kChartDays> days;
    std::array<NextLine, kNext> next;
    Engine::Ref<Engine::GameObject> empty;
    Engine::Ref<Engine::GameObject> nextNone;
    Engine::Ref<Engine::Text> chartTotal;
    Engine::Ref<Engine::Text> source;
    ProgressFigures figures;
};

}  // namespace Brindle::UI::Progress
