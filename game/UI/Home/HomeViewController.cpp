/*
 * Drives the home screen from its initialisation to the start of a level. Initialising places the
 * logo, fills the level button and chapter card, and subscribes to level and language changes so
 * both texts stay current. On the run's first home screen the content starts invisible; it then
 * fades in, or stays held while the next showing starts the first level through the play button's
 * own handler. Once fully shown, the screen offers at most one prompt or guide check and lets the
 * banner check run. The contentHeld and firstLevelPending flags carry that state between the
 * showing callback and the routine.
 */
#include "game/UI/Home/HomeViewController.h"

#include <cstdio>
#include <string>

#include "GameFramework/Runtime/Wiring.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/tween/TweenShortcuts.h"
#include "game/Ads/AdsController.h"
#include "game/ConstValue.h"
#include "game/MainController.h"
#include "game/Game/GameManager.h"
#include "game/Game/GameSystemManager.h"
#include "game/Localization/LocalizationSystem.h"
#include "game/Player/PlayerManager.h"
#include "game/Storage/StorageSystem.h"
#include "game/Strategy/StrategyManager.h"
#include "game/SystemManager.h"
#include "game/Tools/Palette.h"
#include "game/Tools/UiKit.h"
#include "game/UI/FloatUI/FloatUILayerController.h"
#include "game/UI/View/ViewElementSystem.h"

namespace Brindle::UI::View {

namespace {
using Strategy::Category::TagType;
}  // namespace

// Null when the screen was built without the practice layout, since RequireParts doesn't list this
// part; test the result before use.
HomeSelectContent* HomeViewController::SelectContent() const { return parts.selectContent.get(); }

void HomeViewController::OnInitialize() {
    ViewElementController::OnInitialize();
    PlaceLogo();
    UpdateLevelButtonText();
    InitializeObject(parts.selectContent.get());

    // firstEnter is static, so it outlives this controller: a home screen created later in the run
    // skips the hidden start, the fade, the ad and the time log.
    if (firstEnter) {
        parts.contentGroup->SetAlpha(0.0f);
        // A first launch goes straight into its first level: a frame of a fading-in home
        // on the way would only flash.
        if (FirstLevelDue()) contentHeld = true;
        else FadeInContent();
        // Tried once per run: the flag below is cleared whether or not an ad was loaded, so one
        // that loads later isn't shown from here.
        if (auto* ads = SystemManager::Ads(); ads && ads->IsOpenAdLoaded()) ads->ShowOpenAd();
        firstEnter = false;
        reportShownTime = true;
    }

    if (auto* player = SystemManager::Player()) {
        // The changed mode is ignored because the refresh reads the Normal tag and mode from the
        // player again.
        player->OnCurrentLevelChanged().Add([this](GameMode) { UpdateLevelButtonText(); }, this);
        if (auto* localization = SystemManager::Localization()) {
            localization->OnLanguageChanged().Add(
                [this](GameFramework::Localization::LocalizationSystem*, const GameFramework::Localization::LanguageInfo&) {
                    UpdateLevelButtonText();
                },
                this);
        }
        // Called after subscribing, so a level change raised by this call already reaches the
        // handler above.
        player->UpdateCurrentLevel(TagType::Normal, GameMode::Normal);
    }
}

void HomeViewController::FadeInContent() {
    contentHeld = false;
    auto* group = parts.contentGroup.get();
    Engine::Ref<Engine::CanvasGroup> target(group);
    // The tween starts from the group's present alpha, which is 0 on first entry. Both lambdas
    // hold their own reference and test it, so a vanished group reads as already opaque and isn't
    // written to.
    fadeTween = Engine::TweenOpacity([target] { return target ? target->alpha() : 1.0f; },
                                     [target](float a) {
                                         if (target) target->SetAlpha(a);
                                     },
                                     1.0f, kFadeDuration)
                    .SetEase(Engine::Ease::InOutSine)
                    .SetLink(LivenessToken());
}

// True only if every condition holds: practice layout off, question guide not complete, launch
// count at most 1, and no question category. Missing services give false, so home is then shown
// normally. It is evaluated again on each showing, and the answer may have changed since
// initialisation.
bool HomeViewController::FirstLevelDue() {
    auto* strategy = SystemManager::Strategy();
    auto* storage = SystemManager::Storage();
    if (!strategy || !storage) return false;
    // The category layout has no single first level to go to: the player picks a tag.
    if (Strategy::Category::CategoryManager::IsPracticeEnabled()) return false;
    if (strategy->Guide().IsGuideComplete(Strategy::Guide::GuideType::QuestionAndOptions)) return false;
    if (storage->Application().Version().LaunchCount() > 1) return false;
    return !strategy->Contrast().QuestionCategory().IsCategory();
}

void HomeViewController::OnDestroy() {
    KillTween(fadeTween);
    ViewElementController::OnDestroy();
}

void HomeViewController::PlaceLogo() {
    auto* from = parts.logo.get();
    auto* to = parts.targetLogo.get();
    auto& rect = from->transform();
    float own = rect.lossyScale().x;
    // Matches world size through the local scale. With an own world scale of 0.5, a target of 1.0
    // and a local scale of 0.8, the ratio is 2 and the local scale becomes 1.6. Only x is
    // compared, and the ratio is applied to all three axes; a zero own scale keeps the size and
    // avoids dividing by zero.
    float ratio = own != 0.0f ? to->transform().lossyScale().x / own : 1.0f;
    rect.SetPosition(to->transform().position());
    Engine::Vec3 s = rect.localScale();
    rect.SetLocalScale(Engine::Vec3{s.x * ratio, s.y * ratio, s.z * ratio});
}

void HomeViewController::UpdateLevelButtonText() {
    auto* player = SystemManager::Player();
    if (!player) return;
    parts.levelButtonText->SetInsertValues({player->GetCurrentLevelName(TagType::Normal, GameMode::Normal)});
    UpdateChapter();
}

void HomeViewController::UpdateChapter() {
    auto* player = SystemManager::Player();
    if (!player) return;
    const std::int32_t current = player->GetCurrentLevel(TagType::Normal, GameMode::Normal);
    // Levels count from zero and are displayed from one. With four levels per chapter, current
    // level 6 gives chapter 1, shown as 2; the marks read 5 to 8, with 5 and 6 unlocked, 7 current
    // and 8 locked. The marks cover exactly one chapter only while kChapterLevels equals
    // chapterLevelCount.
    const std::int32_t chapter = current / ConstValue::chapterLevelCount;
    parts.chapterText->SetInsertValues({std::to_string(chapter + 1)});
    for (int i = 0; i < kChapterLevels; ++i) {
        const std::int32_t level = chapter * ConstValue::chapterLevelCount + i;
        const char* sprite = level < current ? "level_unlocked" : level == current ? "level_current" : "level_locked";
        parts.levelMarks[static_cast<std::size_t>(i)]->SetSprite(Engine::Sprite::FromAtlas(Tools::UiKit::kAtlas, sprite));
        auto* number = parts.levelNumbers[static_cast<std::size_t>(i)].get();
        number->SetText(std::to_string(level + 1));
        // Ink on the bright badge, whichever it is now.
        number->SetColor(Tools::UiKit::LabelColorOn(sprite));
    }
}

void HomeViewController::OnVisibleShowing() {
    ViewElementController::OnVisibleShowing();
    if (!FirstLevelDue()) {
        // Content held at initialisation must be released here if the first level is no longer
        // due, or home would stay invisible.
        if (contentHeld) FadeInContent();
        return;
    }
    // Pressed on the next frame, so the view system finishes opening this screen before the
    // game screen replaces it.
    if (firstLevelPending) return;
    // Keeps a second showing within the same frame from queuing another start.
    firstLevelPending = true;
    StartRoutine(StartFirstLevel());
}

Engine::Routine HomeViewController::StartFirstLevel() {
    co_await Engine::NextFrame();
    // Cleared before the checks below, so leaving early still lets a later showing try again.
    firstLevelPending = false;
    auto* visible = VisibleElement();
    if (visible && visible->VisibleState() != GameFramework::UI::VisibleElementState::Showing &&
        visible->VisibleState() != GameFramework::UI::VisibleElementState::Shown) {
        co_return;
    }
    // A prompt opened over the home screen in the meantime comes first; once it closes,
    // home shows again and this runs again. Home is seen under it, so it shows itself.
    if (viewElementSystem && viewElementSystem->CurrentViewElementController() != this) {
        if (contentHeld) FadeInContent();
        co_return;
    }
    OnClickLevelButton();
}

void HomeViewController::OnVisibleShown() {
    ViewElementController::OnVisibleShown();
    if (reportShownTime) {
        reportShownTime = false;
        char line[64];
        std::snprintf(line, sizeof line, "Home shown after %.2f s", Engine::Time::time());
        Engine::Log::Info(line);
    }
    // At most one of them per showing, in this order; the next one waits until home is
    // shown again (when the popup above it closes).
    if (auto* strategy = SystemManager::Strategy()) {
        // CheckDailyReward isn't called when an update is due, and the guide check runs only when
        // neither is.
        if (strategy->Update().CheckUpdate()) {
            if (viewElementSystem) viewElementSystem->EnterView(ViewType::AppUpdate);
        } else if (strategy->DailyReward().CheckDailyReward()) {
            strategy->DailyReward().ShowDailyReward();
        } else if (auto* select = parts.selectContent.get()) {
            select->CheckGuide();
        }
    }
    // Outside the chain above, so the banner check runs whichever branch was taken.
    if (auto* ads = SystemManager::Ads()) ads->CheckBannerEnableToShow();
}

void HomeViewController::OnEscapeKeyDown() {
    if (viewElementSystem) viewElementSystem->EnterView(ViewType::Quit);
}

void HomeViewController::OnClickLevelButton() {
    auto* game = SystemManager::GameSystem();
    auto* player = SystemManager::Player();
    if (!game || !player) return;
    game->Game().StartGame(TagType::Normal, GameMode::Normal, player->GetCurrentLevel(TagType::Normal, GameMode::Normal),
                           0);
}

void HomeViewController::OnClickSettingsButton() {
    if (viewElementSystem) viewElementSystem->EnterView(ViewType::Settings);
}

void HomeViewController::OnClickProgressButton() {
    if (viewElementSystem) viewElementSystem->EnterView(ViewType::Progress);
}

void HomeViewController::OnClickMixedPractice() {
    if (auto* game = SystemManager::GameSystem()) game->Game().StartMixedPractice();
}

void HomeViewController::EnableInteractable() {
    parts.interactableArea->SetRaycast(true);
    // The float layer has its own input switch, so it is turned on and off together with the
    // screen's area.
    if (auto* floatUI = FloatUI::FloatUILayerController::Instance()) floatUI->EnableInteractable();
}

void HomeViewController::DisableInteractable() {
    parts.interactableArea->SetRaycast(false);
    if (auto* floatUI = FloatUI::FloatUILayerController::Instance()) floatUI->DisableInteractable();
}

}  // namespace Brindle::UI::View
