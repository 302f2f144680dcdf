#pragma once
// The win screen's template, registered under Brindle/Prefabs/View/Win.
namespace Engine {
class GameObject;
}

namespace Brindle::UI::Result {

class WinViewTemplate {
public:
    static constexpr const char* kPath = "Brindle/Prefabs/View/Win";

    // Names of the buttons (found below the screen's root wherever they are at the moment).
    static constexpr const char* kNextLevelName = "NextLevel";
    static constexpr const char* kTakeGiftName = "TakeGift";
    static constexpr const char* kLevelVideoName = "VideoReward";
    static constexpr const char* kChapterVideoName = "ChapterVideo";
    static constexpr const char* kHomeName = "Home";
    static constexpr const char* kSkipAreaName = "SkipArea";

    static void Register();
    static Engine::GameObject* Build(Engine::GameObject* parent);
};

}  // namespace Brindle::UI::Result
