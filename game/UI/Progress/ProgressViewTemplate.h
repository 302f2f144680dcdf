#pragma once
// The progress page's template, registered under Brindle/Prefabs/View/Progress.
namespace Engine {
class GameObject;
}

namespace Brindle::UI::Progress {

class ProgressViewTemplate {
public:
    static constexpr const char* kPath = "Brindle/Prefabs/View/Progress";
    // Parts that tests and the bot look for, from the view's root.
    static constexpr const char* kRowPrefix = "Categories/Row";
    static constexpr const char* kChartPath = "Chart";
    static constexpr const char* kNextPrefix = "Next/Line";

    static void Register();
    static Engine::GameObject* Build(Engine::GameObject* parent);
};

}  // namespace Brindle::UI::Progress
