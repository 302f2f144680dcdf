#pragma once
// The progress page: how each category is going (mastery from the ratings, share right and
// typical answer time over 7 and 30 days), answers per day, and what to practise next, all
// from the answer table as it is when the page opens.
#include <array>
#include <string>
#include <vector>

#include "GameFramework/Runtime/Wiring.h"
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

        template <typename V>
        void Fields(V& v) {
            v("object", object);
            v("name", name);
            v("bar", bar);
            v("mastery", mastery);
            v("week", week);
            v("month", month);
        }
    };
    struct DayBar {
        Engine::Ref<Engine::GameObject> right;
        Engine::Ref<Engine::GameObject> wrong;

        template <typename V>
        void Fields(V& v) {
            v("right", right);
            v("wrong", wrong);
        }
    };
    struct NextLine {
        Engine::Ref<Engine::GameObject> object;
        Engine::Ref<Engine::GameObject> category;
        Engine::Ref<Engine::GameObject> tag;

        template <typename V>
        void Fields(V& v) {
            v("object", object);
            v("category", category);
            v("tag", tag);
        }
    };

    // Layout references.
    // What the template hands over in one call; the view system opens no screen missing one.
    struct Parts {
        std::array<Row, kRows> rows;
        std::array<DayBar, ProgressFigures::kChartDays> days;
        std::array<NextLine, kNext> next;
        Engine::Ref<Engine::GameObject> empty;
        Engine::Ref<Engine::GameObject> nextNone;
        Engine::Ref<Engine::Text> chartTotal;
        Engine::Ref<Engine::Text> source;

        template <typename V>
        void Fields(V& v) {
            v("rows", rows);
            v("days", days);
            v("next", next);
            v("empty", empty);
            v("nextNone", nextNone);
            v("chartTotal", chartTotal);
            v("source", source);
        }
    };
    void SetParts(Parts p) { parts = std::move(p); }
    bool RequireParts() const override { return GameFramework::Wiring::Require(*this, parts); }
    // Bar heights are a share of this.
    static constexpr float kChartHeight = 250;

    const ProgressFigures& Figures() const { return figures; }
    const Row& RowAt(int i) const { return parts.rows[static_cast<std::size_t>(i)]; }
    const NextLine& NextAt(int i) const { return parts.next[static_cast<std::size_t>(i)]; }
    Engine::Text* ChartTotal() const { return parts.chartTotal.get(); }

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

    Parts parts;
    ProgressFigures figures;
};

}  // namespace Brindle::UI::Progress
