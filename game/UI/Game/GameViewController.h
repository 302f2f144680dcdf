#pragma once
// The screen of a level: title, countdown, question, four option buttons, the right/wrong
// counter, the add-time and hint items and the rewarded-video button. It turns the game
// manager's events into the transitions between questions and into the result views, runs
// the countdown only while no pause source is active, and lets the player touch the play
// area only while no blocking source is active. After a win or a failure it asks the ad
// policy for an interstitial.
#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/Text.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/ParticleBurst.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "GameFramework/Runtime/CanvasGroupController.h"
#include "GameFramework/Runtime/Localization/LocalizationText.h"
#include "GameFramework/Runtime/Wiring.h"
#include "game/Strategy/Guide/GuideType.h"
#include "game/UI/Ads/RewardVideoButton.h"
#include "game/UI/Game/CorrectCountArea.h"
#include "game/UI/Game/ItemButton.h"
#include "game/UI/Game/OptionButton.h"
#include "game/UI/Game/QuestionArea.h"
#include "game/UI/Game/Timer.h"
#include "game/UI/View/ViewElementController.h"
#include "game/UI/View/ViewType.h"

namespace Brindle::Game {
class GameManager;
}

namespace Brindle::UI::Game {

class GameViewController : public View::ViewElementController {
public:
    enum class DisableInteractableSource { Init = 0, Guide = 1, NextQuestion = 2 };
    // Ad: a full-screen rewarded ad is on screen (the game stands still under it, as it
    // does under an SDK's ad on a phone).
    // Picture: the question's picture has not come from the host yet.
    enum class PauseSource { Background = 0, Other = 1, Ad = 2, Picture = 3 };

    static constexpr float kOptionHeight = 156;
    static constexpr int kOptionCount = 4;
    // The distance between neighbouring items; the items shown are centred (relaxed play has
    // no add-time item, and no videos means no video item).
    static constexpr float kItemSpacing = 335;

    // What the template hands over; every part is required.
    struct Parts {
        // The title: the key "Level {index}" with the level's name as insert value.
        Engine::Ref<GameFramework::Localization::LocalizationText> textLevel;
        Engine::Ref<Timer> timer;
        Engine::Ref<Engine::GameObject> imageTitle;
        Engine::Ref<Engine::GameObject> textQuestionIndex;
        Engine::Ref<QuestionArea> questionArea;
        std::array<Engine::Ref<OptionButton>, kOptionCount> optionButtons;
        Engine::Ref<GameFramework::CanvasGroupController> interactableArea;
        Engine::Ref<ItemButton> addTime;
        Engine::Ref<ItemButton> hint;
        Engine::Ref<ItemButton> video;
        Engine::Ref<Ads::RewardVideoButton> rewardVideoButton;
        Engine::Ref<Engine::GameObject> buttonLayout;
        Engine::Ref<Engine::VerticalLayoutGroup> optionsLayout;
        std::vector<Engine::Ref<Engine::ParticleBurst>> particles;
        Engine::Ref<Engine::GameObject> optionArea;
        Engine::Ref<CorrectCountArea> correctCountArea;

        template <typename V>
        void Fields(V& v) {
            v("textLevel", textLevel);
            v("timer", timer);
            v("imageTitle", imageTitle);
            v("textQuestionIndex", textQuestionIndex);
            v("questionArea", questionArea);
            v("optionButtons", optionButtons);
            v("interactableArea", interactableArea);
            v("addTime", addTime);
            v("hint", hint);
            v("video", video);
            v("rewardVideoButton", rewardVideoButton);
            v("buttonLayout", buttonLayout);
            v("optionsLayout", optionsLayout);
            v("particles", particles);
            v("optionArea", optionArea);
            v("correctCountArea", correctCountArea);
        }
    };
    void SetParts(Parts p) { parts = std::move(p); }
    bool RequireParts() const override { return GameFramework::Wiring::Require(*this, parts); }

    bool IgnoreShownCheck() const { return ignoreShownCheck; }
    void SetIgnoreShownCheck(bool value) { ignoreShownCheck = value; }

    // Bound in the layout.
    void OnClickPause();
    void OnClickAddTime();
    void OnClickHint();
    // The rewarded video of the video button finished: 5 gems worth 10 fly from it.
    void OnVideoFinish();

    void UseAddTime();
    void UseHint();

    void DisableInteractable(DisableInteractableSource source);
    void EnableInteractable(DisableInteractableSource source);
    void PauseTimer(PauseSource source);
    void ResumeTimer(PauseSource source);

    // State, for tests and tools.
    Timer* GetTimer() const { return parts.timer.get(); }
    QuestionArea* GetQuestionArea() const { return parts.questionArea.get(); }
    OptionButton* GetOptionButton(int i) const { return parts.optionButtons[static_cast<std::size_t>(i)].get(); }
    ItemButton* AddTimeButton() const { return parts.addTime.get(); }
    ItemButton* HintButton() const { return parts.hint.get(); }
    ItemButton* VideoButton() const { return parts.video.get(); }
    Ads::RewardVideoButton* GetRewardVideoButton() const { return parts.rewardVideoButton.get(); }
    CorrectCountArea* GetCorrectCountArea() const { return parts.correctCountArea.get(); }
    Engine::Text* TextLevel() const { return parts.textLevel ? parts.textLevel->Text() : nullptr; }
    Engine::GameObject* OptionArea() const { return parts.optionArea.get(); }
    Engine::VerticalLayoutGroup* OptionsLayout() const { return parts.optionsLayout.get(); }
    const std::set<PauseSource>& PauseFlag() const { return pauseFlag; }
    const std::set<DisableInteractableSource>& DisableInteractableFlag() const { return disableInteractableFlag; }
    bool IsInteractable() const { return disableInteractableFlag.empty(); }

    // Relaxed play (read when the screen is made): no countdown, no add-time item.
    bool Relaxed() const { return relaxed; }

    // The keys of the game screen, as a keyboard player uses them.
    enum class KeyAction { None, Option, Hint, AddTime };
    struct KeyCommand {
        KeyAction action = KeyAction::None;
        int option = 0;  // for Option: the on-screen letter, A = 0
    };
    // What a key does here: 1-4 and A-D answer (by the letter shown), H hints, T adds time.
    static KeyCommand CommandForKey(Engine::Key key);
    // Presses the enabled option shown with this letter (A = 0); false when there is none or
    // the play area takes no input now.
    bool PressOptionByLetter(int letter);

    // The option area's scale for its height and whether the question has a picture.
    static float OptionAreaScale(float height, bool picture);

protected:
    void OnInitialize() override;
    void OnVisibleShown() override;
    void OnVisibleHiding() override;
    void OnViewElementActive() override;
    void OnViewElementBackground() override;
    void OnEscapeKeyDown() override;
    void OnDestroy() override;
    void Update() override;

private:
    // No other view lies over this screen.
    static bool IsTopView();
    // After a wrong answer or a time-out: the right option lights up with its check mark.
    void RevealAnswer();
    // Greys the item prices that the gem balance cannot pay.
    void UpdateAffordable();
    // The press of an item that neither a held item nor the gems pay for.
    void NotEnoughGems();
    void UpdateUI();
    // Centres the items that are shown.
    void LayOutItems();
    void UpdateOptionButtons(bool immediate);
    Engine::Routine UpdateOptionsLayout(bool immediate);
    Engine::Routine OptionAnimation(float scale);
    Engine::Routine GuideRoutine(Strategy::Guide::GuideType type, float delay);
    Engine::Routine NextQuestionRoutine();
    Engine::Routine WinRoutine();
    Engine::Routine FailureRoutine(View::ViewType next);
    // Recovery, unless the first question was lost: then the failure screen, except on a new
    // level while a streak is on screen (breaking a streak that is not shown).
    View::ViewType NextViewAfterFailure();
    void OpenGuide(Strategy::Guide::GuideType type);
    void CheckGuideOrResume(bool atLevelStart);
    // The level index an item event reports, when one is reported.
    std::optional<std::int32_t> LevelIndexForItemEvents() const;

    void TimeoutHandler();
    void QuestionStop(bool isAnswer, bool isTimeout);
    void NextQuestionHandler(bool isAnswer);
    void GameStopHandler(bool isWin);
    void HintOptionClick();
    void PlayParticles();

    bool ignoreShownCheck = false;
    bool relaxed = false;
    // Countdown seconds the current question had in all (added time counts), and when it
    // came on screen (relaxed play has no countdown to read).
    float answerBudget = 0;
    double questionShownAt = 0;
    // Seconds taken on the current question, for the answer table.
    double AnswerSeconds() const;
    bool levelStopped = false;
    Parts parts;
    Brindle::Game::GameManager* gameManager = nullptr;
    Engine::Sequence sequenceOptionShow;
    std::set<DisableInteractableSource> disableInteractableFlag;
    std::set<PauseSource> pauseFlag;
    Engine::RoutineHandle optionsLayoutRoutine;
    // The root controller that owns the managers subscribed to; they go with it.
};

}  // namespace Brindle::UI::Game
