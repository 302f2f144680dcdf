/*
 * Runs the game screen through a level. It turns the game manager's events into changes of the
 * question card, options, countdown and counter, and turns taps and keys into item use and
 * answers. For each question, QuestionStop locks the screen and shows the verdict; then either
 * NextQuestionRoutine swaps the content and unlocks it, or GameStopHandler leads to a result
 * screen. Two sets of reasons, pauseFlag and disableInteractableFlag, hold the countdown and the
 * touches, and either is released only when its last reason is gone. Timed steps are coroutines,
 * so the order around each wait matters.
 */
#include "game/UI/Game/GameViewController.h"

#include <algorithm>
#include <cmath>

#include "GameFramework/Runtime/Wiring.h"
#include "engine/core/Random.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/LayoutRebuilder.h"
#include "game/Analytics/AnalyticsManager.h"
#include "game/Audio/AudioController.h"
#include "game/ConstValue.h"
#include "game/Game/GameManager.h"
#include "game/Game/GameSystemManager.h"
#include "game/Game/PlayAids.h"
#include "game/Localization/LocalizationSystem.h"
#include "game/MainController.h"
#include "game/Player/GemSpawner.h"
#include "game/Player/PlayerManager.h"
#include "game/Strategy/Guide/GuideManager.h"
#include "game/Strategy/Rate/RateManager.h"
#include "game/Strategy/StrategyManager.h"
#include "game/Ads/AdsController.h"
#include "game/Strategy/WinningStreak/WinningStreakManager.h"
#include "game/SystemManager.h"
#include "game/UI/FloatUI/FloatUILayerController.h"
#include "game/UI/Result/VideoReward.h"
#include "game/UI/Toast/Toast.h"
#include "game/UI/UISystemManager.h"
#include "game/UI/View/ViewElementSystem.h"

namespace Brindle::UI::Game {

namespace {
using Strategy::Guide::GuideType;

void PlaySound(Audio::SoundType type) {
    if (auto* audio = SystemManager::Audio()) audio->PlaySound(type);
}

// The rectangle an object covers on the canvas.
Engine::Rect WorldBounds(Engine::GameObject* object) {
    // Two opposite corners are enough for an object that is not rotated. Taking the smaller
    // coordinates and absolute differences keeps the size positive even when a scale flips the
    // corners.
    const auto& t = object->transform();
    const Engine::Rect r = t.rect();
    const Engine::Vec2 a = t.TransformPoint(r.min());
    const Engine::Vec2 b = t.TransformPoint(r.max());
    const Engine::Vec2 lo{std::min(a.x, b.x), std::min(a.y, b.y)};
    return {lo.x, lo.y, std::abs(a.x - b.x), std::abs(a.y - b.y)};
}

// Offsets of a rectangle stretched over its parent: lower-left and upper-right.
void SetOffsets(Engine::RectTransform& rect, Engine::Vec2 min, Engine::Vec2 max) {
    // The pivot's share of the size turns offsets into an anchored position. With a lower offset
    // of 424, an upper one of -764 and a pivot of 0.5, the size is -1188 and the position 424 -
    // 594 = -170. This holds only while the anchors span the parent.
    const Engine::Vec2 pivot = rect.pivot();
    const Engine::Vec2 size{max.x - min.x, max.y - min.y};
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition({min.x + size.x * pivot.x, min.y + size.y * pivot.y});
}

// Null while there is no strategy system, so callers test the result before using it. Views below
// works the same way for the view system.
Strategy::Guide::GuideManager* Guides() {
    auto* strategy = SystemManager::Strategy();
    return strategy ? &strategy->Guide() : nullptr;
}

View::ViewElementSystem* Views() {
    auto* ui = SystemManager::UI();
    return ui ? &ui->View() : nullptr;
}

// Seconds between the screen being shown and its lesson opening. Only lessons at the start of a
// level use these; later ones in a level take a fixed 0.25.
float GuideDelay(GuideType type) {
    switch (type) {
        case GuideType::Time:
        case GuideType::Question: return 0.1f;
        case GuideType::QuestionAndOptions: return 0.45f;
        default: return 0.25f;
    }
}
}  // namespace

// Scales the options to the height there is. Up to 732 the scale is base / kOptionHeight, with the
// smaller base for pictures; from 1112 on it is 1. In between it grows evenly, so 922 lies
// halfway: (922 - 732) / 380 = 0.5. The clamp keeps options from growing beyond their built size.
float GameViewController::OptionAreaScale(float height, bool picture) {
    const float t = height < 732 ? 0.0f : std::min(height - 732.0f, 380.0f) / 380.0f;
    const float base = picture ? 130.0f : 147.0f;
    const float v = base + (kOptionHeight - base) * t;
    return std::clamp(v / kOptionHeight, 0.0f, 1.0f);
}

void GameViewController::OnInitialize() {
    View::ViewElementController::OnInitialize();
    // Both sets start empty, because a reason left over from an earlier use would never be lifted
    // and would hold the screen for good.
    disableInteractableFlag.clear();
    pauseFlag.clear();
    gameManager = SystemManager::GameSystem() ? &SystemManager::GameSystem()->Game() : nullptr;
    // Read once per screen and kept, so the hidden countdown, the pausing and the way answers are
    // timed agree for the whole level.
    relaxed = Brindle::Game::PlayAids::Relaxed();
    if (relaxed) {
        // No countdown to show, and nothing to add time to.
        parts.timer->gameObject()->SetActive(false);
        parts.addTime->gameObject()->SetActive(false);
    }
    // With no videos at all (ads off) there is no video item either; the items left close up.
    if (!Ads::RewardVideoButton::IsOffered()) parts.video->gameObject()->SetActive(false);
    // Has to come after the items are hidden above, since it spaces only those still active.
    LayOutItems();

    InitializeObject(parts.questionArea.get());
    for (auto& button : parts.optionButtons) InitializeObject(button.get());
    InitializeObject(parts.addTime.get());
    InitializeObject(parts.hint.get());
    InitializeObject(parts.video.get());
    // After the video item, so the loaded state it raises sets the item's look.
    InitializeObject(parts.rewardVideoButton.get());

    parts.timer->SetTotalTime(static_cast<float>(ConstValue::gameTime));
    // Ticks only in the last numbers of the countdown, from timeGuideNumber down.
    parts.timer->OnTimeNumberChanged().Add(
        [](std::int32_t n) {
            if (n <= ConstValue::timeGuideNumber) PlaySound(Audio::SoundType::Countdown);
        },
        this);
    // The end of the countdown goes through the game manager and comes back as OnTimeout, which
    // leads to QuestionStop. The screen does not judge the question by itself.
    parts.timer->OnComplete().Add([this] {
        if (gameManager) gameManager->Timeout();
    }, this);
    InitializeObject(parts.timer.get());
    parts.timer->Restart();
    answerBudget = static_cast<float>(ConstValue::gameTime);
    questionShownAt = Engine::Time::time();
    if (gameManager) {
        // The manager keeps this clock and can outlive the screen, so the reference is tested at
        // each call and gives 0 once the screen is gone.
        Engine::Ref<GameViewController> self(this);
        gameManager->SetAnswerClock([self] { return self ? self->AnswerSeconds() : 0.0; });
    }
    InitializeObject(parts.correctCountArea.get());
    parts.correctCountArea->Show();
    // The countdown was only started to put its first number up. It is held under Other until the
    // screen has been shown and CheckGuideOrResume lifts it, so no time is lost behind the
    // transition.
    PauseTimer(PauseSource::Other);

    if (gameManager) {
        gameManager->OnTimeout().Add([this] { TimeoutHandler(); }, this);
        // An answer arrives here with the timeout flag off; running out of time comes through the
        // subscription above, which lets the card tell the two apart.
        gameManager->OnQuestionStop().Add([this](bool isAnswer) { QuestionStop(isAnswer, false); }, this);
        gameManager->OnNextQuestion().Add([this](bool isAnswer) { NextQuestionHandler(isAnswer); }, this);
        gameManager->OnGameStop().Add([this](bool isWin) { GameStopHandler(isWin); }, this);
        gameManager->OnTestHint().Add([this] { HintOptionClick(); }, this);
    }
    if (auto* ads = SystemManager::Ads()) {
        ads->OnRewardShow().Add([this] { PauseTimer(PauseSource::Ad); }, this);
        ads->OnRewardComplete().Add(
            [this](Brindle::Ads::RewardRequestSource, bool) {
                // Without this test an ad that never paused the countdown could start it:
                // ResumeTimer restarts it whenever no reason is left, even if the given one was
                // not set.
                if (pauseFlag.count(PauseSource::Ad) != 0) ResumeTimer(PauseSource::Ad);
            },
            this);
    }
    if (auto* player = SystemManager::Player()) {
        player->OnAddTimeItemCountChanged().Add([this](std::int32_t n) {
            parts.addTime->SetCount(n);
        }, this);
        player->OnHintItemCountChanged().Add([this](std::int32_t n) {
            parts.hint->SetCount(n);
        }, this);
        player->OnGemBalanceChanged().Add([this](std::int32_t) { UpdateAffordable(); }, this);
    }

    UpdateUI();
    UpdateOptionButtons(true);
    parts.questionArea->UpdateUI(true);
    // The subscriptions above only report changes, so the counts the player already has are set
    // once by hand.
    if (auto* player = SystemManager::Player()) {
        parts.addTime->SetCount(player->AddTimeItemCount());
        parts.hint->SetCount(player->HintItemCount());
    }
    UpdateAffordable();

    // The countdown grows from nothing.
    StartRoutine(OptionAnimation(0));
    // Finishing the shrinking at once leaves the scale at 0 before the next animation begins, so
    // the countdown grows from nothing instead of from full size.
    sequenceOptionShow.Complete();
    StartRoutine(OptionAnimation(1));

    // Touches stay locked until OnVisibleShown lifts Init, so nobody can answer while the screen
    // is still coming in.
    DisableInteractable(DisableInteractableSource::Init);
}

void GameViewController::UpdateUI() {
    // Shown when there is no player or game manager to give the level's name.
    std::string name = "1";
    if (auto* player = SystemManager::Player(); player && gameManager) {
        name = player->GetCurrentLevelName(gameManager->CurrentTag(), gameManager->CurrentGameMode());
    }
    parts.textLevel->SetInsertValues({name});
    parts.addTime->SetPrice(ConstValue::addTimeItemPrice);
    parts.hint->SetPrice(ConstValue::hintItemPrice);
    parts.video->SetReward(ConstValue::gamePageVideoReward);
}

// Despite its name this scales the countdown, not the options, to the given size in a quarter of a
// second. Callers that await it go on when it is done; a new call resets the shared sequence
// first.
Engine::Routine GameViewController::OptionAnimation(float scale) {
    auto* t = parts.timer.get();
    auto& s = ResetSequence(sequenceOptionShow);
    // Ties the sequence to the life of the countdown's object, so it does not go on changing a
    // transform that is gone.
    s.SetLink(std::weak_ptr<const void>(t->gameObject()->LivenessToken()));
    s.Insert(0, Engine::TweenScale(t->transform(), Engine::Vec3{scale, scale, scale}, 0.25f).SetEase(Engine::Ease::InOutSine));
    // Waits on a handle of its own, because s refers to the member that the next call resets.
    Engine::Sequence waitFor = s;
    co_await waitFor.WaitForCompletion();
}

void GameViewController::UpdateOptionButtons(bool immediate) {
    // Null without a game manager, without questions or with an index outside the list. The code
    // below then treats the question as plain and fills all buttons with empty options.
    const auto* question = gameManager && !gameManager->GetLevelQuestions().empty() &&
                                   gameManager->CurrentQuestionIndex() >= 0 &&
                                   static_cast<std::size_t>(gameManager->CurrentQuestionIndex()) <
                                       gameManager->GetLevelQuestions().size()
                               ? &gameManager->GetLevelQuestions()[static_cast<std::size_t>(gameManager->CurrentQuestionIndex())]
                               : nullptr;
    const bool picture = question && !question->info.image.empty();
    auto& rect = parts.optionArea->transform();
    const float s = OptionAreaScale(rect.height(), picture);
    // Taken from the height the area has before the offsets below change it.
    rect.SetLocalScale(s);
    // Widens the area by w on both sides to make up for the scaling. At a scale of 0.8 this is
    // (765 - 612 + 60) / 0.8 / 2, about 133; at 1 it is 30. The test avoids dividing by a scale of
    // 0.
    const float w = s > 0 ? (765.0f - 765.0f * s + 60.0f) / s * 0.5f : 0.0f;
    // Below the taller picture card, with air above option A.
    SetOffsets(rect, {-w, picture ? 374.0f : 424.0f}, {w, picture ? -845.0f : -764.0f});
    for (std::size_t i = 0; i < parts.optionButtons.size(); ++i) {
        auto* button = parts.optionButtons[i].get();
        // Buttons beyond the question's options get the empty option, which marks them as
        // placeholders for UpdateOptionsLayout to hide.
        Core::Option option(false, OptionButton::kEmptyOption);
        if (question && i < question->options.size()) option = question->options[i];
        button->SetOption(static_cast<int>(i), option);
        if (immediate) button->UpdateContent();
    }
    // A pass still waiting from the previous call is stopped, so it cannot lay out the new options
    // with its own timing on top of this one.
    optionsLayoutRoutine.Stop();
    optionsLayoutRoutine = StartRoutine(UpdateOptionsLayout(immediate));
}

Engine::Routine GameViewController::UpdateOptionsLayout(bool immediate) {
    // Gives the new offsets a frame to take effect before the height is read. Between questions a
    // further tenth of a second passes, and the new texts appear only after it.
    co_await Engine::NextFrame();
    if (!immediate) co_await Engine::WaitForSeconds(0.1);
    auto* layout = parts.optionsLayout.get();
    const float height = layout->transform().height();
    std::vector<OptionButton*> empty;
    for (auto& ref : parts.optionButtons) {
        auto* button = ref.get();
        // Slots hidden for the last question are switched on again first; otherwise a question
        // with two options would leave the next one with two as well.
        if (auto* parent = button->gameObject()->parent()) parent->SetActive(true);
        if (button->Enable() && button->IsPlaceholder()) empty.push_back(button);
    }
    const int hidden = static_cast<int>(empty.size());
    // Shares the free height between the gaps. With one of four options hidden, three option
    // heights are taken off and the rest is split over two gaps. When only one option remains
    // there is no gap, and skipping this avoids a division by zero.
    if (hidden < kOptionCount - 1) {
        layout->SetSpacing((height - static_cast<float>(kOptionCount - hidden) * kOptionHeight) /
                           static_cast<float>(kOptionCount - 1 - hidden));
    }
    for (auto* button : empty) {
        // Disabled as well as hidden, so the lettering below passes over them: with slots 0, 1 and
        // 3 in use, slot 3 gets index 2 and the letters have no hole. The list was gathered
        // beforehand, since that pass looks only at enabled buttons.
        button->SetState(OptionButton::State::Disabled);
        if (auto* parent = button->gameObject()->parent()) parent->SetActive(false);
    }
    int index = 0;
    for (auto& ref : parts.optionButtons) {
        auto* button = ref.get();
        if (button->Enable()) button->SetIndex(index++);
    }
    for (auto& ref : parts.optionButtons) {
        ref->UpdateContent();
    }
    Engine::LayoutRebuilder::ForceRebuild(layout->transform());
}

void GameViewController::OnVisibleShown() {
    View::ViewElementController::OnVisibleShown();
    EnableInteractable(DisableInteractableSource::Init);
    // From the first level played on, the home screen may offer the daily reward.
    if (auto* strategy = SystemManager::Strategy()) strategy->DailyReward().Enable();
    if (ignoreShownCheck) return;
    // The rating prompt does not end this method: the lesson check or the start of the countdown
    // still follows.
    if (auto* strategy = SystemManager::Strategy(); strategy && gameManager &&
        strategy->Rate().CheckRate(gameManager->CurrentTag(), gameManager->CurrentGameMode())) {
        strategy->Rate().ShowRate();
    }
    // A question in transition starts its countdown when it is shown, not when the screen is.
    if (disableInteractableFlag.count(DisableInteractableSource::NextQuestion)) return;
    CheckGuideOrResume(true);
}

// Decides what happens once a question can be seen: either a lesson opens, with the countdown
// still held under Other, or that reason is lifted and time starts. CheckGuide fills in the type
// of the lesson that is due.
void GameViewController::CheckGuideOrResume(bool atLevelStart) {
    auto* guides = Guides();
    GuideType type = GuideType::AddTimeItem;
    if (guides && gameManager &&
        guides->CheckGuide(gameManager->CurrentTag(), gameManager->CurrentGameMode(),
                           gameManager->CurrentQuestionIndex(), type) &&
        // Relaxed play has no countdown and no add-time item to teach; their lessons wait.
        !(relaxed && (type == GuideType::Time || type == GuideType::AddTimeItem))) {
        if (atLevelStart) {
            StartRoutine(GuideRoutine(type, GuideDelay(type)));
            return;
        }
        if (type == GuideType::Time || type == GuideType::Question) {
            StartRoutine(GuideRoutine(type, 0.25f));
        }
        // Item lessons open only when a level starts.
        return;
    }
    ResumeTimer(PauseSource::Other);
}

Engine::Routine GameViewController::GuideRoutine(GuideType type, float delay) {
    // Touches are locked for the short delay, so the question cannot be answered just before its
    // lesson covers it. The lock must be gone before the lesson opens, since nothing later lifts
    // it.
    DisableInteractable(DisableInteractableSource::Guide);
    co_await Engine::WaitForSeconds(delay);
    EnableInteractable(DisableInteractableSource::Guide);
    OpenGuide(type);
}

void GameViewController::OpenGuide(GuideType type) {
    std::vector<Engine::Ref<Engine::GameObject>> targets;
    switch (type) {
        case GuideType::AddTimeItem:
            targets.emplace_back(parts.addTime->gameObject());
            break;
        case GuideType::HintItem:
            targets.emplace_back(parts.hint->gameObject());
            break;
        case GuideType::Time:
            targets.emplace_back(parts.timer->gameObject());
            break;
        case GuideType::Question:
            targets.emplace_back(parts.textQuestionIndex.get());
            break;
        case GuideType::QuestionAndOptions:
            targets.emplace_back(parts.questionArea->gameObject());
            targets.emplace_back(parts.optionButtons[0]->gameObject());
            break;
        default: break;
    }
    // Brings the item row's layout up to date first, so a lesson pointing at an item finds it in
    // its final place.
    Engine::LayoutRebuilder::ForceRebuild(parts.buttonLayout->transform());
    if (auto* guides = Guides()) guides->ShowGuide(type, targets);
    // The countdown waits for the lesson (this screen is shown again when it closes and
    // then starts it); a lesson that could not open keeps nobody waiting.
    View::ViewType top{};
    auto* views = Views();
    if (!views || !views->TryGetTopViewType(top) || top != View::ViewType::Guide) ResumeTimer(PauseSource::Other);
}

void GameViewController::OnVisibleHiding() {
    View::ViewElementController::OnVisibleHiding();
    // Leaving the screen sets Other again, so time stands still until the next OnVisibleShown goes
    // through CheckGuideOrResume.
    PauseTimer(PauseSource::Other);
}

void GameViewController::OnViewElementActive() {
    View::ViewElementController::OnViewElementActive();
    // Background is a reason of its own: returning lifts only this one, and a countdown still
    // waiting for a lesson, an ad or a picture stays held.
    ResumeTimer(PauseSource::Background);
}

void GameViewController::OnViewElementBackground() {
    View::ViewElementController::OnViewElementBackground();
    PauseTimer(PauseSource::Background);
}

void GameViewController::OnEscapeKeyDown() { OnClickPause(); }

void GameViewController::OnDestroy() {
    KillTween(sequenceOptionShow);
    // DisableInteractable also locks the floating layer, which lives outside this screen. If the
    // screen goes away during a question change, this is what unlocks that layer.
    if (auto* floatLayer = FloatUI::FloatUILayerController::Live()) floatLayer->EnableInteractable();
    View::ViewElementController::OnDestroy();
}

void GameViewController::LayOutItems() {
    std::vector<Engine::GameObject*> shown;
    for (ItemButton* item : {parts.addTime.get(), parts.hint.get(), parts.video.get()}) {
        if (item->gameObject()->activeSelf()) shown.push_back(item->gameObject());
    }
    if (shown.empty()) return;
    // Centres the row whatever the number of items: three stand at minus one spacing, 0 and plus
    // one, two at half a spacing either side, and a single one at 0.
    const float first = -kItemSpacing * static_cast<float>(shown.size() - 1) / 2;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        auto& rect = shown[i]->transform();
        rect.SetAnchoredPosition({first + kItemSpacing * static_cast<float>(i), rect.anchoredPosition().y});
    }
}

void GameViewController::DisableInteractable(DisableInteractableSource source) {
    // Reasons form a set, so giving one twice still takes only one EnableInteractable to lift it.
    disableInteractableFlag.insert(source);
    parts.interactableArea->SetInteractable(false);
    if (auto* floatLayer = FloatUI::FloatUILayerController::Live()) floatLayer->DisableInteractable();
}

void GameViewController::EnableInteractable(DisableInteractableSource source) {
    disableInteractableFlag.erase(source);
    // Another reason still holds the lock. At the start, for example, lifting Init changes nothing
    // while Guide is set.
    if (!disableInteractableFlag.empty()) return;
    parts.interactableArea->SetInteractable(true);
    if (auto* floatLayer = FloatUI::FloatUILayerController::Live()) floatLayer->EnableInteractable();
}

void GameViewController::PauseTimer(PauseSource source) {
    // As with the touches, a repeated reason counts once. The countdown is paused again on each
    // call, even when it already stands.
    pauseFlag.insert(source);
    parts.timer->Pause(false);
}

void GameViewController::ResumeTimer(PauseSource source) {
    pauseFlag.erase(source);
    // Relaxed play drops its reasons like any other but never starts the countdown from here.
    if (!pauseFlag.empty() || relaxed) return;
    parts.timer->Restart();
}

void GameViewController::TimeoutHandler() { QuestionStop(false, true); }

void GameViewController::QuestionStop(bool isAnswer, bool isTimeout) {
    // This pause adds no reason to pauseFlag; NextQuestionRoutine starts the countdown anew and
    // then holds it under Other.
    parts.timer->Pause(true);
    // Stays locked until NextQuestionRoutine has shown the next question. After the last one it is
    // not lifted, since a result screen follows.
    DisableInteractable(DisableInteractableSource::NextQuestion);
    // Set before UpdateUI, so the card already knows whether time ran out when it draws its
    // verdict.
    parts.questionArea->SetTimeUp(isTimeout);
    parts.questionArea->SetCurrentState(isAnswer ? QuestionArea::State::Valid : QuestionArea::State::Invalid);
    parts.questionArea->UpdateUI(false);
    parts.correctCountArea->Hide();
    if (!isAnswer && Brindle::Game::PlayAids::ShowRightAnswer()) RevealAnswer();
}

bool GameViewController::IsTopView() {
    View::ViewType top{};
    auto* views = Views();
    return views && views->TryGetTopViewType(top) && top == View::ViewType::Game;
}

void GameViewController::RevealAnswer() {
    for (auto& ref : parts.optionButtons) {
        auto* button = ref.get();
        // Only a button still enabled is turned to Valid.
        if (button->Option().isAnswer && button->Enable()) button->SetState(OptionButton::State::Valid);
    }
}

void GameViewController::UpdateAffordable() {
    auto* player = SystemManager::Player();
    if (!player) return;
    // Compares the gems alone; items the player already owns are spent first and need no gems,
    // which is handled at the click.
    const std::int32_t gems = player->GemBalance();
    parts.addTime->SetAffordable(gems >= ConstValue::addTimeItemPrice);
    parts.hint->SetAffordable(gems >= ConstValue::hintItemPrice);
}

void GameViewController::NotEnoughGems() {
    auto* toast = Toast::Toast::Instance();
    if (!toast) return;
    // Between the options and the items: the prices it is about stay in view.
    auto* items = parts.buttonLayout.get();
    // Below 0 stands for no visible option yet; after that it keeps the lowest lower edge among
    // the buttons shown. If it stays negative there is no band to fit, and the toast takes its
    // usual place.
    float top = -1;
    for (auto& ref : parts.optionButtons) {
        auto* button = ref.get();
        if (!button->gameObject()->activeInHierarchy()) continue;
        const auto bounds = WorldBounds(button->gameObject());
        top = top < 0 ? bounds.yMin() : std::min(top, bounds.yMin());
    }
    if (top < 0) {
        toast->Show("Not enough gems.");
        return;
    }
    toast->ShowInBand("Not enough gems.", WorldBounds(items).yMax(), top);
}

// Digits and letters name the same four options, counted from 0 by the letter shown on the button.
// Any other key gives the default command, which Update treats as nothing to do.
GameViewController::KeyCommand GameViewController::CommandForKey(Engine::Key key) {
    using Engine::Key;
    switch (key) {
        case Key::Digit1:
        case Key::A: return {KeyAction::Option, 0};
        case Key::Digit2:
        case Key::B: return {KeyAction::Option, 1};
        case Key::Digit3:
        case Key::C: return {KeyAction::Option, 2};
        case Key::Digit4:
        case Key::D: return {KeyAction::Option, 3};
        case Key::H: return {KeyAction::Hint, 0};
        case Key::T: return {KeyAction::AddTime, 0};
        default: return {};
    }
}

// Looks for the letter on the button, not for the slot: with slots 0, 1 and 3 in use, C answers
// with slot 3. The result is true only if a click went through; a locked button or a letter not on
// screen gives false.
bool GameViewController::PressOptionByLetter(int letter) {
    if (!IsInteractable() || !IsTopView()) return false;
    for (auto& ref : parts.optionButtons) {
        auto* button = ref.get();
        // A hidden placeholder keeps its old letter; only the buttons shown count.
        if (!button->Enable() || !button->gameObject()->activeInHierarchy()) continue;
        if (button->Index() != letter) continue;
        auto* b = button->GetButton();
        if (!b || !b->IsInteractable()) return false;
        button->OnClick();
        return true;
    }
    return false;
}

void GameViewController::Update() {
    // Nobody answers a picture question against the clock before its picture is there.
    const bool awaiting = parts.questionArea->WaitingForPicture() != QuestionArea::PictureWait::None;
    // Acts only when the waiting state and the recorded reason differ, so the countdown is paused
    // or resumed once per change and not every frame. It stands before the early return, so a
    // picture that arrives behind another screen still clears its reason.
    if (awaiting != (pauseFlag.count(PauseSource::Picture) != 0)) {
        if (awaiting) PauseTimer(PauseSource::Picture);
        else ResumeTimer(PauseSource::Picture);
    }
    // Keys do not pass through the touch locks, so the same conditions are tested here: nothing
    // after the level's end, while locked or under another screen.
    if (levelStopped || !IsInteractable() || !IsTopView()) return;
    static constexpr Engine::Key kKeys[] = {Engine::Key::Digit1, Engine::Key::Digit2, Engine::Key::Digit3,
                                            Engine::Key::Digit4, Engine::Key::A,      Engine::Key::B,
                                            Engine::Key::C,      Engine::Key::D,      Engine::Key::H,
                                            Engine::Key::T};
    // If several keys go down in one frame, the first in this list wins: digits, then option
    // letters, then the items.
    for (Engine::Key key : kKeys) {
        if (!Engine::Input::GetKeyDown(key)) continue;
        const KeyCommand command = CommandForKey(key);
        switch (command.action) {
            case KeyAction::Option: PressOptionByLetter(command.option); break;
            case KeyAction::Hint:
                if (parts.hint->Interactable() && parts.hint->gameObject()->activeInHierarchy()) OnClickHint();
                break;
            case KeyAction::AddTime:
                if (parts.addTime->Interactable() && parts.addTime->gameObject()->activeInHierarchy()) {
                    OnClickAddTime();
                }
                break;
            case KeyAction::None: break;
        }
        // One key per frame: an answer stops the question.
        return;
    }
}

void GameViewController::NextQuestionHandler(bool isAnswer) {
    if (isAnswer) PlayParticles();
    StartRoutine(NextQuestionRoutine());
}

Engine::Routine GameViewController::NextQuestionRoutine() {
    co_await Engine::WaitForSeconds(1.0);
    parts.questionArea->SetCurrentState(QuestionArea::State::Normal);
    // The content is exchanged while the countdown is shrunk to nothing, after a second in which
    // the verdict could be read.
    co_await OptionAnimation(0);

    for (auto& ref : parts.optionButtons) {
        // All buttons are made normal before UpdateOptionButtons, because the layout pass finds
        // placeholders only among enabled ones.
        ref->SetState(OptionButton::State::Normal, true);
    }
    // UseHint switches the item off once no wrong option is left; a new question has some again.
    parts.hint->SetInteractable(true);
    parts.timer->Clear();
    parts.timer->SetTotalTime(static_cast<float>(ConstValue::gameTime));
    // Budget and start time are reset together with the countdown, so AnswerSeconds counts from
    // this question on.
    answerBudget = static_cast<float>(ConstValue::gameTime);
    questionShownAt = Engine::Time::time();
    parts.timer->ResetTimer();
    parts.timer->Restart();
    parts.timer->ForceUpdate();
    // Started and then held, as at the level's start: the full time is on display, but it runs
    // only once CheckGuideOrResume at the end of this routine allows it.
    PauseTimer(PauseSource::Other);

    UpdateUI();
    UpdateOptionButtons(false);
    parts.questionArea->UpdateUI(false);
    parts.correctCountArea->Show();

    co_await OptionAnimation(1);
    EnableInteractable(DisableInteractableSource::NextQuestion);
    CheckGuideOrResume(false);
}

void GameViewController::GameStopHandler(bool isWin) {
    // From here on keys and the pause button do nothing, so no other screen gets in front of the
    // result.
    levelStopped = true;
    if (isWin) {
        PlayParticles();
        // Counted before the level's end is saved, so a quit on the win screen keeps it.
        if (auto* strategy = SystemManager::Strategy(); strategy && gameManager && gameManager->IsNewLevel()) {
            strategy->WinningStreak().Win();
        }
        StartRoutine(WinRoutine());
    } else {
        // The next screen is chosen now, not after the routine's wait, and choosing it can also
        // end a winning streak, so it must be asked only once per failure.
        StartRoutine(FailureRoutine(NextViewAfterFailure()));
    }
}

// Past the first question the player is always offered recovery. On the first one there is little
// to save: a level played before simply fails, and a new level fails too unless a streak is at
// stake.
View::ViewType GameViewController::NextViewAfterFailure() {
    if (!gameManager || gameManager->CurrentQuestionIndex() != 0) return View::ViewType::Recovery;
    if (!gameManager->IsNewLevel()) return View::ViewType::Failed;
    // A streak on screen can still be saved by continuing; without one there is nothing to save.
    auto* strategy = SystemManager::Strategy();
    if (strategy && !strategy->WinningStreak().HasUIWinningStreak()) {
        strategy->WinningStreak().Fail();
        return View::ViewType::Failed;
    }
    return View::ViewType::Recovery;
}

// Leaves the winning particles a second on their own before the screen changes, and asks for the
// ad only after the win screen has been entered.
Engine::Routine GameViewController::WinRoutine() {
    co_await Engine::WaitForSeconds(1.0);
    if (auto* views = Views()) views->EnterView(View::ViewType::Win, false);
    Result::RequestInterstitial(Brindle::Ads::InterRequestSource::Win);
}

Engine::Routine GameViewController::FailureRoutine(View::ViewType next) {
    co_await Engine::WaitForSeconds(1.0);
    if (auto* views = Views()) views->EnterView(next, false);
    // Never over the recovery offer, where its button would sit on Continue: the offer asks
    // for it once declined, and a level continued goes on without one.
    if (next != View::ViewType::Recovery) Result::RequestInterstitial(Brindle::Ads::InterRequestSource::Failed);
}

void GameViewController::HintOptionClick() {
    for (auto& ref : parts.optionButtons) {
        auto* button = ref.get();
        if (button->Option().isAnswer) {
            // Goes through the button's own click, so this answer takes the same way as a tap.
            button->OnClick();
            return;
        }
    }
}

void GameViewController::PlayParticles() {
    for (auto& p : parts.particles) {
        p->Play();
    }
}

void GameViewController::OnClickPause() {
    // Once the level is over its result screen comes next; a pause would only stand in its way.
    if (levelStopped) return;
    if (auto* views = Views()) views->EnterView(View::ViewType::Pause, false);
}

void GameViewController::OnClickAddTime() {
    if (relaxed) return;
    if (gameManager) gameManager->AddTimeClick();
    // A lesson for this item takes the click: nothing is spent and no time is added.
    if (auto* guides = Guides(); guides && guides->CheckItemButtonClick(GuideType::AddTimeItem)) {
        OpenGuide(GuideType::AddTimeItem);
        return;
    }
    auto* player = SystemManager::Player();
    if (!player) return;
    // Owned items are used up before gems are spent. With neither, the player gets the notice and
    // the method ends before the effect, so time is added only after payment.
    if (player->AddTimeItemCount() > 0) {
        player->SetAddTimeItemCount(player->AddTimeItemCount() - 1);
    } else if (player->GemBalance() >= ConstValue::addTimeItemPrice) {
        player->SetGemBalance(player->GemBalance() - ConstValue::addTimeItemPrice);
    } else {
        NotEnoughGems();
        return;
    }
    UseAddTime();
}

void GameViewController::UseAddTime() {
    // The new time first, then the display: a countdown cleared first finds no number on
    // screen when it restarts and brings the old one back (popping, with its tick) over
    // the new one.
    const float left = parts.timer->Time();
    parts.timer->SetTotalTime(left + static_cast<float>(ConstValue::itemAddTime));
    parts.timer->SetValue(1);
    parts.timer->AddTime(static_cast<float>(ConstValue::itemAddTime));
    parts.timer->Clear();
    // The new number shows at once, also while the countdown waits.
    parts.timer->ForceUpdate();
    // The budget grows with the time left, so adding time does not change how long the answer has
    // taken. With a budget of 20 and 8 left, 12 seconds have passed; 5 more on both sides still
    // give 25 - 13 = 12.
    answerBudget += static_cast<float>(ConstValue::itemAddTime);
    if (gameManager) gameManager->NoteItemUsed("time");
    // A value here means that both the game manager and the analytics exist, so neither is tested
    // again.
    if (auto level = LevelIndexForItemEvents()) SystemManager::Analytics()->LogLevelUseProps1(*level, gameManager->CurrentTag());
    PlaySound(Audio::SoundType::ItemHint);
}

void GameViewController::OnClickHint() {
    if (gameManager) gameManager->HintClick();
    // Same order as for added time: a due lesson first, then an owned item, then gems, and the
    // effect only once something has been paid.
    if (auto* guides = Guides(); guides && guides->CheckItemButtonClick(GuideType::HintItem)) {
        OpenGuide(GuideType::HintItem);
        return;
    }
    auto* player = SystemManager::Player();
    if (!player) return;
    if (player->HintItemCount() > 0) {
        player->SetHintItemCount(player->HintItemCount() - 1);
    } else if (player->GemBalance() >= ConstValue::hintItemPrice) {
        player->SetGemBalance(player->GemBalance() - ConstValue::hintItemPrice);
    } else {
        NotEnoughGems();
        return;
    }
    UseHint();
}

void GameViewController::UseHint() {
    std::vector<OptionButton*> candidates;
    for (auto& ref : parts.optionButtons) {
        auto* button = ref.get();
        // Wrong options still enabled. Those struck out by earlier hints and the hidden
        // placeholders are disabled and so are not picked again.
        if (button->Enable() && !button->Option().isAnswer) candidates.push_back(button);
    }
    if (!candidates.empty()) {
        auto* chosen = candidates[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(candidates.size())))];
        chosen->SetState(OptionButton::State::Disabled);
    }
    // With one candidate or none, no wrong option is left after this hint. Given three wrong
    // options, the third hint finds one candidate and switches the item off, so further gems
    // cannot be spent for nothing.
    if (candidates.size() <= 1) {
        parts.hint->SetInteractable(false);
    }
    if (gameManager) gameManager->NoteItemUsed("hint");
    if (auto level = LevelIndexForItemEvents()) SystemManager::Analytics()->LogLevelUseProps2(*level, gameManager->CurrentTag());
    PlaySound(Audio::SoundType::ItemHint);
}

std::optional<std::int32_t> GameViewController::LevelIndexForItemEvents() const {
    // Item use is reported for the first hundred levels only.
    if (!gameManager || !SystemManager::Analytics()) return std::nullopt;
    const std::int32_t level = gameManager->CurrentLevelIndex();
    // Level index 99 is still reported, 100 no longer.
    if (level >= 100) return std::nullopt;
    return level;
}

double GameViewController::AnswerSeconds() const {
    const auto* t = parts.timer.get();
    // Relaxed play has no running countdown to read, so plain time since the question appeared is
    // used, pauses included.
    if (relaxed) return Engine::Time::time() - questionShownAt;
    // Time used is the budget less what the countdown still shows, so moments when it was held do
    // not count. The lower bound keeps a small rounding difference from giving a negative time.
    return std::max(0.0, static_cast<double>(answerBudget - t->Time()));
}

void GameViewController::OnVideoFinish() {
    // Bound in GameTemplates::BuildGameView to the event of a video watched to its end, so closing
    // an ad early does not come here.
    Player::GemSpawner::Spawn(parts.video->transform().position(), 10, 5);
}

}  // namespace Brindle::UI::Game
