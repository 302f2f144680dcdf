#pragma once
// The learning aids of play, as the player has them now: the `relaxed` and `showRightAnswer`
// settings of the run, and the player's own choice of relaxed play (stored, so a settings
// screen can switch it) that overrides the setting once made.
namespace Brindle::Game {

class PlayAids {
public:
    static constexpr const char* kRelaxedSetting = "relaxed";
    static constexpr const char* kShowRightAnswerSetting = "showRightAnswer";
    // The player's choice in the preference store (1 or 0); absent until first made.
    static constexpr const char* kRelaxedPreference = "relaxed";

    // No countdown, no add-time item: the player's stored choice, else the setting (false).
    static bool Relaxed();
    static void SetRelaxedPreference(bool relaxed);
    // Forgets the player's choice: the setting applies again.
    static void ClearRelaxedPreference();
    // After a wrong answer or a time-out the right option is shown (setting, default true).
    static bool ShowRightAnswer();
};

}  // namespace Brindle::Game
