#pragma once
// The level map's template, registered under Brindle/Prefabs/View/Level, and the templates
// of its pooled chapter rows and its tabs.
namespace Engine {
class GameObject;
}

namespace Brindle::UI::Level {

class ChapterItem;
class NavigationItem;

class LevelViewTemplate {
public:
    static constexpr const char* kPath = "Brindle/Prefabs/View/Level";
    // Below the screen's root.
    static constexpr const char* kNavigationPath = "Content/Navigation";
    static constexpr const char* kChaptersPath = "Content/Chapters";
    // Below a chapter row.
    static constexpr const char* kRowButtonPath = "Header";
    // Level button i (0..3) of a row: "Expand/Levels/Level<i>".
    static constexpr const char* kLevelButtonPrefix = "Expand/Levels/Level";

    static void Register();
    static Engine::GameObject* Build(Engine::GameObject* parent);

    static ChapterItem* BuildChapterItem(Engine::GameObject* parent);
    static NavigationItem* BuildNavigationItem(Engine::GameObject* parent);
};

}  // namespace Brindle::UI::Level
