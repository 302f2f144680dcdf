/*
 * Names the pause popup's registration path and the paths of its parts, which follow the object
 * names Build uses.
 */
#pragma once
// The pause popup's template, registered under Brindle/Prefabs/View/Pause.
namespace Engine {
class GameObject;
}

namespace Brindle::UI::Settings {

class PauseViewTemplate {
public:
    static constexpr const char* kPath = "Brindle/Prefabs/View/Pause";

    // Below the popup's root.
    static constexpr const char* kResumePath = "Card/Body/Resume";
    static constexpr const char* kHomePath = "Card/Body/Home";
    static constexpr const char* kLevelPath = "Card/Body/Level";
    // The switch paths end in Button, since BuildSwitch puts the switch component and its click on
    // that child.
    static constexpr const char* kMusicPath = "Card/Body/Music/Button";
    static constexpr const char* kSoundPath = "Card/Body/Sound/Button";

    static void Register();
    static Engine::GameObject* Build(Engine::GameObject* parent);
};

}  // namespace Brindle::UI::Settings
