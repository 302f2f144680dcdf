#pragma once
// The daily-reward popup's template, registered under Brindle/Prefabs/View/DailyReward:
// seven day buttons (days 1 to 4, then 5 to 7), the video button and the close button that
// comes after a moment. Paths below the popup's root, for bots and tests.
#include <string>

namespace Engine {
class GameObject;
}

namespace Brindle::UI::DailyReward {

class DailyRewardViewTemplate {
public:
    static constexpr const char* kPath = "Brindle/Prefabs/View/DailyReward";
    static constexpr const char* kVideoButtonPath = "Card/Body/Video";
    static constexpr const char* kCloseButtonPath = "Card/Close";
    // Day 1 to 7.
    static std::string DayButtonPath(int day);

    static void Register();
    static Engine::GameObject* Build(Engine::GameObject* parent);
};

}  // namespace Brindle::UI::DailyReward
