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
    const auto& t = object->transform();
    const Engine::Rect r = t.rect();
    const Engine::Vec2 a = t.TransformPoint(r.min());
    const Engine::Vec2 b = t.TransformPoint(r.max());
    const Engine::Vec2 lo{std::min(a.x, b.x), std::min(a.y, b.y)};
    return {lo.x, lo.y, std::abs(a.x - b.x), std::abs(a.y - b.y)};
}

// Offsets of a rectangle stretched over its parent: lower-left and upper-right.
void SetOffsets(Engine::RectTransform& rect, Engine::Vec2 min, Engine::Vec2 max) {
    const Engine::Vec2 pivot = rect.pivot();
    const Engine::Vec2 size{max.x - min.x, max.y - min.y};
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition({min.x + size.x * pivot.x, min.y + size.y * pivot.y});
}

Strategy::Guide::GuideManager* Guides() {
    auto* strategy = SystemManager::Strategy();
    return strategy ? &strategy->Guide() : nullptr;
}

View::ViewElementSystem* Views() {
    auto* ui = SystemManager::UI();
    return ui ? &ui->View() : nullptr;
}

float GuideDelay(GuideType type) {
    switch (type) {
        case GuideType::Time:
        case GuideType::Question: return 0.1f;
        case GuideType::QuestionAndOptions: return 0.45f;
        default: return 0.25f;
    }
}
}  // namespace

void GameViewController::SetOptionButtons(std::array<OptionButton*, kOptionCount> buttons) {
    for (std::size_t i = 0; i < buttons.size(); ++i) optionButtons[i] = buttons[i];
}

float GameViewController::OptionAreaScale(float height, bool picture) {
    const float t = height < 732 ? 0.0f : std::min(height - 732.0f, 380.0f) / 380.0f;
    const float base = picture ? 130.0f : 147.0f;
    const float v = base + (kOptionHeight - base) * t;
    return std::clamp(v / kOptionHeight, 0.0f, 1.0f);
}

void GameViewController::OnInitialize() {
    View::ViewElementController::OnInitialize();
    GameFramework::Wiring::Require(*this, {{"textLevel", textLevel},
                                           {"timer", timer},
                                           {"questionArea", questionArea},
                                           {"optionButtons[0]", optionButtons[0]},
                                           {"optionButtons[1]", optionButtons[1]},
                                           {"optionButtons[2]", optionButtons[2]},
                                           {"optionButtons[3]", optionButtons[3]},
                                           {"interactableArea", interactableArea},
                                           {"addTime", addTime},
                                           {"hint", hint},
                                           {"video", video},
                                           {"rewardVideoButton", rewardVideoButton},
                                           {"optionArea", optionArea},
                                           {"optionsLayout", optionsLayout},
                                           {"correctCountArea", correctCountArea}});
    disableInteractableFlag.clear();
    pauseFlag.clear();
    gameManager = SystemManager::GameSystem() ? &SystemManager::GameSystem()->Game() : nullptr;
    relaxed = Brindle::Game::PlayAids::Relaxed();
    if (relaxed) {
        // No countdown to show, and nothing to add time to.
        if (auto* t = timer.get()) t->gameObject()->SetActive(false);
        if (auto* b = addTime.get()) b->gameObject()->SetActive(false);
    }
    // With no videos at all (ads off) there is no video item either; the items left close up.
    if (auto* b = video.get(); b && !Ads::RewardVideoButton::IsOffered()) b->gameObject()->SetActive(false);
    LayOutItems();

    InitializeObject(questionArea.get());
    for (auto& button : optionButtons) InitializeObject(button.get());
    InitializeObject(addTime.get());
    InitializeObject(hint.get());
    InitializeObject(video.get());
    // After the video item, so the loaded state it raises sets the item's look.
    InitializeObject(rewardVideoButton.get());

    if (auto* t = timer.get()) {
        t->SetTotalTime(static_cast<float>(ConstValue::gameTime));
        t->OnTimeNumberChanged().Add(
            [](std::int32_t n) {
                if (n <= ConstValue::timeGuideNumber) PlaySound(Audio::SoundType::Countdown);
            },
            this);
        t->OnComplete().Add([this] {
            if (gameManager) gameManager->Timeout();
        }, this);
        InitializeObject(t);
        t->Restart();
    }
    answerBudget = static_cast<float>(ConstValue::gameTime);
    questionShownAt = Engine::Time::time();
    if (gameManager) {
        Engine::Ref<GameViewController> self(this);
        gameManager->SetAnswerClock([self] { return self ? self->AnswerSeconds() : 0.0; });
    }
    if (auto* counter = correctCountArea.get()) {
        InitializeObject(counter);
        counter->Show();
    }
    PauseTimer(PauseSource::Other);

    if (gameManager) {
        gameManager->OnTimeout().Add([this] { TimeoutHandler(); }, this);
        gameManager->OnQuestionStop().Add([this](bool isAnswer) { QuestionStop(isAnswer, false); }, this);
        gameManager->OnNextQuestion().Add([this](bool isAnswer) { NextQuestionHandler(isAnswer); }, this);
        gameManager->OnGameStop().Add([this](bool isWin) { GameStopHandler(isWin); }, this);
        gameManager->OnTestHint().Add([this] { HintOptionClick(); }, this);
    }
    if (auto* ads = SystemManager::Ads()) {
        ads->OnRewardShow().Add([this] { PauseTimer(PauseSource::Ad); }, this);
        ads->OnRewardComplete().Add(
            [this](Brindle::Ads::RewardRequestSource, bool) {
                if (pauseFlag.count(PauseSource::Ad) != 0) ResumeTimer(PauseSource::Ad);
            },
            this);
    }
    if (auto* player = SystemManager::Player()) {
        player->OnAddTimeItemCountChanged().Add([this](std::int32_t n) {
            if (auto* b = addTime.get()) b->SetCount(n);
        }, this);
        player->OnHintItemCountChanged().Add([this](std::int32_t n) {
            if (auto* b = hint.get()) b->SetCount(n);
        }, this);
        player->OnGemBalanceChanged().Add([this](std::int32_t) { UpdateAffordable(); }, this);
    }

    UpdateUI();
    UpdateOptionButtons(true);
    if (auto* q = questionArea.get()) q->UpdateUI(true);
    if (auto* player = SystemManager::Player()) {
        if (auto* b = addTime.get()) b->SetCount(player->AddTimeItemCount());
        if (auto* b = hint.get()) b->SetCount(player->HintItemCount());
    }
    UpdateAffordable();

    // The countdown grows from nothing.
    StartRoutine(OptionAnimation(0));
    sequenceOptionShow.Complete();
    StartRoutine(OptionAnimation(1));

    DisableInteractable(DisableInteractableSource::Init);
}

void GameViewController::UpdateUI() {
    if (auto* text = textLevel.get()) {
        std::string name = "1";
        if (auto* player = SystemManager::Player(); player && gameManager) {
            name = player->GetCurrentLevelName(gameManager->CurrentTag(), gameManager->CurrentGameMode());
        }
        text->SetInsertValues({name});
    }
    if (auto* b = addTime.get()) b->SetPrice(ConstValue::addTimeItemPrice);
    if (auto* b = hint.get()) b->SetPrice(ConstValue::hintItemPrice);
    if (auto* b = video.get()) b->SetReward(ConstValue::gamePageVideoReward);
}

Engine::Routine GameViewController::OptionAnimation(float scale) {
    auto* t = timer.get();
    if (!t) co_return;
    auto& s = ResetSequence(sequenceOptionShow);
    s.SetLink(std::weak_ptr<const void>(t->gameObject()->LivenessToken()));
    s.Insert(0, Engine::TweenScale(t->transform(), Engine::Vec3{scale, scale, scale}, 0.25f).SetEase(Engine::Ease::InOutSine));
    Engine::Sequence waitFor = s;
    co_await waitFor.WaitForCompletion();
}

void GameViewController::UpdateOptionButtons(bool immediate) {
    const auto* question = gameManager && !gameManager->GetLevelQuestions().empty() &&
                                   gameManager->CurrentQuestionIndex() >= 0 &&
                                   static_cast<std::size_t>(gameManager->CurrentQuestionIndex()) <
                                       gameManager->GetLevelQuestions().size()
                               ? &gameManager->GetLevelQuestions()[static_cast<std::size_t>(gameManager->CurrentQuestionIndex())]
                               : nullptr;
    const bool picture = question && !question->info.image.empty();
    if (auto* area = optionArea.get()) {
        auto& rect = area->transform();
        const float s = OptionAreaScale(rect.height(), picture);
        rect.SetLocalScale(s);
        const float w = s > 0 ? (765.0f - 765.0f * s + 60.0f) / s * 0.5f : 0.0f;
        // Below the taller picture card, with air above option A.
        SetOffsets(rect, {-w, picture ? 374.0f : 424.0f}, {w, picture ? -845.0f : -764.0f});
    }
    for (std::size_t i = 0; i < optionButtons.size(); ++i) {
        auto* button = optionButtons[i].get();
        if (!button) continue;
        Core::Option option(false, OptionButton::kEmptyOption);
        if (question && i < question->options.size()) option = question->options[i];
        button->SetOption(static_cast<int>(i), option);
        if (immediate) button->UpdateContent();
    }
    optionsLayoutRoutine.Stop();
    optionsLayoutRoutine = StartRoutine(UpdateOptionsLayout(immediate));
}

Engine::Routine GameViewController::UpdateOptionsLayout(bool immediate) {
    co_await Engine::NextFrame();
    if (!immediate) co_await Engine::WaitForSeconds(0.1);
    auto* layout = optionsLayout.get();
    const float height = layout ? layout->transform().height() : 0.0f;
    std::vector<OptionButton*> empty;
    for (auto& ref : optionButtons) {
        auto* button = ref.get();
        if (!button) continue;
        if (auto* parent = button->gameObject()->parent()) parent->SetActive(true);
        if (button->Enable() && button->IsPlaceholder()) empty.push_back(button);
    }
    const int hidden = static_cast<int>(empty.size());
    if (layout && hidden < kOptionCount - 1) {
        layout->SetSpacing((height - static_cast<float>(kOptionCount - hidden) * kOptionHeight) /
                           static_cast<float>(kOptionCount - 1 - hidden));
    }
    for (auto* button : empty) {
        button->SetState(OptionButton::State::Disabled);
        if (auto* parent = button->gameObject()->parent()) parent->SetActive(false);
    }
    int index = 0;
    for (auto& ref : optionButtons) {
        auto* button = ref.get();
        if (!button) continue;
        if (button->Enable()) button->SetIndex(index++);
    }
    for (auto& ref : optionButtons) {
        if (auto* button = ref.get()) button->UpdateContent();
    }
    if (layout) Engine::LayoutRebuilder::ForceRebuild(layout->transform());
}

void GameViewController::OnVisibleShown() {
    View::ViewElementController::OnVisibleShown();
    EnableInteractable(DisableInteractableSource::Init);
    // From the first level played on, the home screen may offer the daily reward.
    if (auto* strategy = SystemManager::Strategy()) strategy->DailyReward().Enable();
    if (ignoreShownCheck) return;
    if (auto* strategy = SystemManager::Strategy(); strategy && gameManager &&
        strategy->Rate().CheckRate(gameManager->CurrentTag(), gameManager->CurrentGameMode())) {
        strategy->Rate().ShowRate();
    }
    // A question in transition starts its countdown when it is shown, not when the screen is.
    if (disableInteractableFlag.count(DisableInteractableSource::NextQuestion)) return;
    CheckGuideOrResume(true);
}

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
    DisableInteractable(DisableInteractableSource::Guide);
    co_await Engine::WaitForSeconds(delay);
    EnableInteractable(DisableInteractableSource::Guide);
    OpenGuide(type);
}

void GameViewController::OpenGuide(GuideType type) {
    std::vector<Engine::Ref<Engine::GameObject>> targets;
    switch (type) {
        case GuideType::AddTimeItem:
            if (auto* b = addTime.get()) targets.emplace_back(b->gameObject());
            break;
        case GuideType::HintItem:
            if (auto* b = hint.get()) targets.emplace_back(b->gameObject());
            break;
        case GuideType::Time:
            if (auto* t = timer.get()) targets.emplace_back(t->gameObject());
            break;
        case GuideType::Question:
            if (auto* o = textQuestionIndex.get()) targets.emplace_back(o);
            break;
        case GuideType::QuestionAndOptions:
            if (auto* q = questionArea.get()) targets.emplace_back(q->gameObject());
            if (auto* b = optionButtons[0].get()) targets.emplace_back(b->gameObject());
            break;
        default: break;
    }
    if (auto* layout = buttonLayout.get()) Engine::LayoutRebuilder::ForceRebuild(layout->transform());
    if (auto* guides = Guides()) guides->ShowGuide(type, targets);
    // The countdown waits for the lesson (this screen is shown again when it closes and
    // then starts it); a lesson that could not open keeps nobody waiting.
    View::ViewType top{};
    auto* views = Views();
    if (!views || !views->TryGetTopViewType(top) || top != View::ViewType::Guide) ResumeTimer(PauseSource::Other);
}

void GameViewController::OnVisibleHiding() {
    View::ViewElementController::OnVisibleHiding();
    PauseTimer(PauseSource::Other);
}

void GameViewController::OnViewElementActive() {
    View::ViewElementController::OnViewElementActive();
    ResumeTimer(PauseSource::Background);
}

void GameViewController::OnViewElementBackground() {
    View::ViewElementController::OnViewElementBackground();
    PauseTimer(PauseSource::Background);
}

void GameViewController::OnEscapeKeyDown() { OnClickPause(); }

void GameViewController::OnDestroy() {
    KillTween(sequenceOptionShow);
    if (auto* floatLayer = FloatUI::FloatUILayerController::Live()) floatLayer->EnableInteractable();
    View::ViewElementController::OnDestroy();
}

void GameViewController::LayOutItems() {
    std::vector<Engine::GameObject*> shown;
    for (ItemButton* item : {addTime.get(), hint.get(), video.get()}) {
        if (item && item->gameObject()->activeSelf()) shown.push_back(item->gameObject());
    }
    if (shown.empty()) return;
    const float first = -kItemSpacing * static_cast<float>(shown.size() - 1) / 2;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        auto& rect = shown[i]->transform();
        rect.SetAnchoredPosition({first + kItemSpacing * static_cast<float>(i), rect.anchoredPosition().y});
    }
}

void GameViewController::DisableInteractable(DisableInteractableSource source) {
    disableInteractableFlag.insert(source);
    if (auto* area = interactableArea.get()) area->SetInteractable(false);
    if (auto* floatLayer = FloatUI::FloatUILayerController::Live()) floatLayer->DisableInteractable();
}

void GameViewController::EnableInteractable(DisableInteractableSource source) {
    disableInteractableFlag.erase(source);
    if (!disableInteractableFlag.empty()) return;
    if (auto* area = interactableArea.get()) area->SetInteractable(true);
    if (auto* floatLayer = FloatUI::FloatUILayerController::Live()) floatLayer->EnableInteractable();
}

void GameViewController::PauseTimer(PauseSource source) {
    pauseFlag.insert(source);
    if (auto* t = timer.get()) t->Pause(false);
}

void GameViewController::ResumeTimer(PauseSource source) {
    pauseFlag.erase(source);
    if (!pauseFlag.empty() || relaxed) return;
    if (auto* t = timer.get()) t->Restart();
}

void GameViewController::TimeoutHandler() { QuestionStop(false, true); }

void GameViewController::QuestionStop(bool isAnswer, bool isTimeout) {
    if (auto* t = timer.get()) t->Pause(true);
    DisableInteractable(DisableInteractableSource::NextQuestion);
    if (auto* q = questionArea.get()) {
        q->SetTimeUp(isTimeout);
        q->SetCurrentState(isAnswer ? QuestionArea::State::Valid : QuestionArea::State::Invalid);
        q->UpdateUI(false);
    }
    if (auto* counter = correctCountArea.get()) counter->Hide();
    if (!isAnswer && Brindle::Game::PlayAids::ShowRightAnswer()) RevealAnswer();
}

bool GameViewController::IsTopView() {
    View::ViewType top{};
    auto* views = Views();
    return views && views->TryGetTopViewType(top) && top == View::ViewType::Game;
}

void GameViewController::RevealAnswer() {
    for (auto& ref : optionButtons) {
        auto* button = ref.get();
        if (button && button->Option().isAnswer && button->Enable()) button->SetState(OptionButton::State::Valid);
    }
}

void GameViewController::UpdateAffordable() {
    auto* player = SystemManager::Player();
    if (!player) return;
    const std::int32_t gems = player->GemBalance();
    if (auto* b = addTime.get()) b->SetAffordable(gems >= ConstValue::addTimeItemPrice);
    if (auto* b = hint.get()) b->SetAffordable(gems >= ConstValue::hintItemPrice);
}

void GameViewController::NotEnoughGems() {
    auto* toast = Toast::Toast::Instance();
    if (!toast) return;
    // Between the options and the items: the prices it is about stay in view.
    auto* items = buttonLayout.get();
    float top = -1;
    for (auto& ref : optionButtons) {
        auto* button = ref.get();
        if (!button || !button->gameObject()->activeInHierarchy()) continue;
        const auto bounds = WorldBounds(button->gameObject());
        top = top < 0 ? bounds.yMin() : std::min(top, bounds.yMin());
    }
    if (!items || top < 0) {
        toast->Show("Not enough gems.");
        return;
    }
    toast->ShowInBand("Not enough gems.", WorldBounds(items).yMax(), top);
}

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

bool GameViewController::PressOptionByLetter(int letter) {
    if (!IsInteractable() || !IsTopView()) return false;
    for (auto& ref : optionButtons) {
        auto* button = ref.get();
        // A hidden placeholder keeps its old letter; only the buttons shown count.
        if (!button || !button->Enable() || !button->gameObject()->activeInHierarchy()) continue;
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
    const auto* area = questionArea.get();
    const bool awaiting = area && area->WaitingForPicture() != QuestionArea::PictureWait::None;
    if (awaiting != (pauseFlag.count(PauseSource::Picture) != 0)) {
        if (awaiting) PauseTimer(PauseSource::Picture);
        else ResumeTimer(PauseSource::Picture);
    }
    if (levelStopped || !IsInteractable() || !IsTopView()) return;
    static constexpr Engine::Key kKeys[] = {Engine::Key::Digit1, Engine::Key::Digit2, Engine::Key::Digit3,
                                            Engine::Key::Digit4, Engine::Key::A,      Engine::Key::B,
                                            Engine::Key::C,      Engine::Key::D,      Engine::Key::H,
                                            Engine::Key::T};
    for (Engine::Key key : kKeys) {
        if (!Engine::Input::GetKeyDown(key)) continue;
        const KeyCommand command = CommandForKey(key);
        switch (command.action) {
            case KeyAction::Option: PressOptionByLetter(command.option); break;
            case KeyAction::Hint:
                if (auto* b = hint.get(); b && b->Interactable() && b->gameObject()->activeInHierarchy()) OnClickHint();
                break;
            case KeyAction::AddTime:
                if (auto* b = addTime.get(); b && b->Interactable() && b->gameObject()->activeInHierarchy()) {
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
    if (auto* q = questionArea.get()) q->SetCurrentState(QuestionArea::State::Normal);
    co_await OptionAnimation(0);

    for (auto& ref : optionButtons) {
        if (auto* button = ref.get()) button->SetState(OptionButton::State::Normal, true);
    }
    if (auto* b = hint.get()) b->SetInteractable(true);
    if (auto* t = timer.get()) {
        t->Clear();
        t->SetTotalTime(static_cast<float>(ConstValue::gameTime));
        answerBudget = static_cast<float>(ConstValue::gameTime);
        questionShownAt = Engine::Time::time();
        t->ResetTimer();
        t->Restart();
        t->ForceUpdate();
    }
    PauseTimer(PauseSource::Other);

    UpdateUI();
    UpdateOptionButtons(false);
    if (auto* q = questionArea.get()) q->UpdateUI(false);
    if (auto* counter = correctCountArea.get()) counter->Show();

    co_await OptionAnimation(1);
    EnableInteractable(DisableInteractableSource::NextQuestion);
    CheckGuideOrResume(false);
}

void GameViewController::GameStopHandler(bool isWin) {
    levelStopped = true;
    if (isWin) {
        PlayParticles();
        // Counted before the level's end is saved, so a quit on the win screen keeps it.
        if (auto* strategy = SystemManager::Strategy(); strategy && gameManager && gameManager->IsNewLevel()) {
            strategy->WinningStreak().Win();
        }
        StartRoutine(WinRoutine());
    } else {
        StartRoutine(FailureRoutine(NextViewAfterFailure()));
    }
}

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
    for (auto& ref : optionButtons) {
        auto* button = ref.get();
        if (button && button->Option().isAnswer) {
            button->OnClick();
            return;
        }
    }
}

void GameViewController::PlayParticles() {
    for (auto& p : particles) {
        if (auto* burst = p.get()) burst->Play();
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
    if (auto* guides = Guides(); guides && guides->CheckItemButtonClick(GuideType::AddTimeItem)) {
        OpenGuide(GuideType::AddTimeItem);
        return;
    }
    auto* player = SystemManager::Player();
    if (!player) return;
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
    if (auto* t = timer.get()) {
        // The new time first, then the display: a countdown cleared first finds no number on
        // screen when it restarts and brings the old one back (popping, with its tick) over
        // the new one.
        const float left = t->Time();
        t->SetTotalTime(left + static_cast<float>(ConstValue::itemAddTime));
        t->SetValue(1);
        t->AddTime(static_cast<float>(ConstValue::itemAddTime));
        t->Clear();
        // The new number shows at once, also while the countdown waits.
        t->ForceUpdate();
    }
    answerBudget += static_cast<float>(ConstValue::itemAddTime);
    if (gameManager) gameManager->NoteItemUsed("time");
    if (auto level = LevelIndexForItemEvents()) SystemManager::Analytics()->LogLevelUseProps1(*level, gameManager->CurrentTag());
    PlaySound(Audio::SoundType::ItemHint);
}

void GameViewController::OnClickHint() {
    if (gameManager) gameManager->HintClick();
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
    for (auto& ref : optionButtons) {
        auto* button = ref.get();
        if (button && button->Enable() && !button->Option().isAnswer) candidates.push_back(button);
    }
    if (!candidates.empty()) {
        auto* chosen = candidates[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(candidates.size())))];
        chosen->SetState(OptionButton::State::Disabled);
    }
    if (candidates.size() <= 1) {
        if (auto* b = hint.get()) b->SetInteractable(false);
    }
    if (gameManager) gameManager->NoteItemUsed("hint");
    if (auto level = LevelIndexForItemEvents()) SystemManager::Analytics()->LogLevelUseProps2(*level, gameManager->CurrentTag());
    PlaySound(Audio::SoundType::ItemHint);
}

std::optional<std::int32_t> GameViewController::LevelIndexForItemEvents() const {
    // Item use is reported for the first hundred levels only.
    if (!gameManager || !SystemManager::Analytics()) return std::nullopt;
    const std::int32_t level = gameManager->CurrentLevelIndex();
    if (level >= 100) return std::nullopt;
    return level;
}

double GameViewController::AnswerSeconds() const {
    const auto* t = timer.get();
    if (relaxed || !t) return Engine::Time::time() - questionShownAt;
    return std::max(0.0, static_cast<double>(answerBudget - t->Time()));
}

void GameViewController::OnVideoFinish() {
    if (auto* b = video.get()) Player::GemSpawner::Spawn(b->transform().position(), 10, 5);
}

}  // namespace Brindle::UI::Game
