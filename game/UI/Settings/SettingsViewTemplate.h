/*
 * Holds the settings popup's registration key and the child paths of its controls as compile-time
 * strings, beside the two static functions that register and build it. The class has no state, and
 * a path means something only relative to the popup's root.
 */
#pragma once
// The settings popup's template, registered under Brindle/Prefabs/View/Settings.
namespace Engine {
class GameObject;
}

namespace Brindle::UI::Settings {

class SettingsViewTemplate {
public:
    static constexpr const char* kPath = "Brindle/Prefabs/View/Settings";

    // Below the popup's root.
    static constexpr const char* kMusicPath = "Card/Body/Music/Button";
    static constexpr const char* kSoundPath = "Card/Body/Sound/Button";
    static constexpr const char* kNotificationPath = "Card/Body/Notifications/Button";
    static constexpr const char* kCountdownPath = "Card/Body/Countdown/Button";
    // From here on the paths name no Button child, unlike the four above.
    static constexpr const char* kPracticePath = "Card/Body/Practice";
    static constexpr const char* kLanguagePath = "Card/Body/Language";
    static constexpr const char* kLevelPath = "Card/Body/Level";
    static constexpr const char* kSupportPath = "Card/Body/Support";
    static constexpr const char* kPrivacyPolicyPath = "Card/Body/PrivacyPolicy";
    static constexpr const char* kClosePath = "Card/Close";

    static void Register();
    static Engine::GameObject* Build(Engine::GameObject* parent);
};

}  // namespace Brindle::UI::Settings
