/*
 * Runs one row of the language popup: it paints the row's state and turns a press into a switch of
 * language, a download or a toast. Language, selectable and loading belong to the row and are read
 * by OnInitialize, so they are set before it. The choice still waiting for its levels is shared by
 * all rows through Awaited() and outlives the popup. A switch comes back to every initialised row
 * through OnLanguageChanged, which animates the highlights.
 */
#include "game/UI/Language/LanguageButton.h"

#include "GameFramework/Runtime/Localization/LocalizationSystem.h"
#include "engine/tween/TweenShortcuts.h"
#include "game/Game/GameSystemManager.h"
#include "game/SystemManager.h"
#include "game/Tools/Palette.h"
#include "game/Tools/UiKit.h"
#include "game/UI/Toast/Toast.h"

namespace Brindle::UI::Language {

namespace {
using GameFramework::Localization::LocalizationSystem;

// Reads the colour back first so that only the opacity changes and the tint stays.
void SetAlpha(Engine::Image* image, float alpha) {
    Engine::Color c = image->color();
    c.a = alpha;
    image->SetColor(c);
}
}  // namespace

void LanguageButton::SetFlag(Engine::SpritePtr picture) {
    auto* flag = imageFlag.get();
    if (!flag) return;
    flag->SetSprite(std::move(picture));
    // Has to follow SetSprite, since the size is taken from the sprite now in place.
    flag->SetNativeSize();
}

// False without a service or before a language has been set; HasCurrentLanguage is asked first so
// that CurrentLanguage is not read too early.
bool LanguageButton::IsCurrent() const {
    auto* service = LocalizationSystem::Instance();
    return service && service->HasCurrentLanguage() && service->CurrentLanguage() == language;
}

void LanguageButton::OnInitialize() {
    GameFrameworkBehaviour::OnInitialize();
    auto* service = LocalizationSystem::Instance();
    if (auto* text = textLanguage.get()) {
        // Without language info the row still gets a name, the one ToString gives.
        const auto* info = service ? service->GetLanguageInfo(language) : nullptr;
        text->SetText(info ? info->DisplayName() : std::string(ToString(language)));
    }
    if (auto* highlight = imageCurrent.get()) {
        highlight->SetColor(Tools::Palette::White);
        // On opening, the highlight takes its end state at once. It is left completely filled even
        // when invisible; only LanguageChanged empties it.
        SetAlpha(highlight, IsCurrent() ? 1.0f : 0.0f);
        highlight->SetFillAmount(1);
    }
    ShowSelectable();
    // Pressed in an earlier opening of the popup: follows that download to its end.
    if (loading && selectable) StartDownload(false);
    if (service) {
        service->OnLanguageChanged().Add(
            [this](LocalizationSystem*, const GameFramework::Localization::LanguageInfo& info) { LanguageChanged(info); },
            this);
    }
}

void LanguageButton::ShowSelectable() {
    // Loading dims the row as a lock does, but the two look different: selectable and loading
    // shows the loading line without a lock, while not selectable shows the lock and never the
    // line, whatever loading says.
    const bool bright = selectable && !loading;
    if (auto* bg = background.get()) {
        bg->SetSprite(Engine::Sprite::FromAtlas(Tools::UiKit::kAtlas, bright ? "option_normal" : "option_disabled"));
    }
    if (auto* flag = imageFlag.get()) flag->SetColor(bright ? Tools::Palette::White : Tools::Palette::DimmedPicture);
    if (auto* text = textLanguage.get()) text->SetColor(bright ? Tools::Palette::Ink : Tools::Palette::DisabledInk);
    if (auto* lock = imageLock.get()) lock->SetActive(!selectable);
    if (auto* line = loadingLine.get()) line->SetActive(selectable && loading);
}

void LanguageButton::SetLoading(bool value) {
    loading = value;
    // Before initialisation the value is only stored; OnInitialize paints it.
    if (IsInitialize()) ShowSelectable();
}

void LanguageButton::OnClick() {
    auto* service = LocalizationSystem::Instance();
    if (!service || loading) return;
    if (IsCurrent()) {
        // Staying with this one: a language still on its way no longer takes over.
        Awaited().reset();
        return;
    }
    if (!selectable) {
        // A locked row is not always final: one that failed to download gets another attempt, and
        // only the others get the toast.
        if (CanTryAgain()) {
            StartDownload(true);
            return;
        }
        if (auto* toast = UI::Toast::Toast::Instance()) toast->Show(kUnavailableKey);
        return;
    }
    auto* game = SystemManager::GameSystem();
    // A selectable row may still lack its levels, in which case the switch waits for the download.
    // Without a game system this check is skipped and the language is switched directly.
    if (game && game->Level().GetLanguageLoad(language) != Game::LevelCollectionManager::LanguageLoad::Loaded) {
        StartDownload(true);
        return;
    }
    // Drops any earlier choice first, so that its download, ending later, cannot replace the
    // language picked now.
    Awaited().reset();
    service->SetCurrentLanguage(language);
}

bool LanguageButton::CanTryAgain() const {
    auto* game = SystemManager::GameSystem();
    return game && game->Level().GetLanguageLoad(language) == Game::LevelCollectionManager::LanguageLoad::Failed &&
           Game::LevelCollectionManager::NeedsDownload(language);
}

std::optional<GameFramework::Localization::Language>& LanguageButton::Awaited() {
    // One value for the whole program, returned by reference so that callers can set or clear it.
    // Empty means that no choice is waiting.
    static std::optional<GameFramework::Localization::Language> awaited;
    return awaited;
}

void LanguageButton::ResetForLaunch() { Awaited().reset(); }

void LanguageButton::StartDownload(bool chosenNow) {
    auto* game = SystemManager::GameSystem();
    if (!game) return;
    // A reopened popup follows a running download without claiming the choice. If A was pressed
    // and then B, both still loading, A's row calls this with false and B stays awaited.
    if (chosenNow) {
        Awaited() = language;
        // On a second attempt the row was locked; without this the lock would stay and the loading
        // line would not show.
        selectable = true;
    }
    // Comes before the load starts, so that the end of the download has the last word on the
    // loading state.
    SetLoading(true);
    Engine::Ref<LanguageButton> self(this);
    // Copied because the callback may run when this button is gone; it reaches the button only
    // through self, after testing it.
    const auto chosen = language;
    // What the choice leads to does not depend on this popup: closed meanwhile, the language
    // still becomes current when it comes, or the toast says it could not be had.
    game->Level().StartLoadLevelCollection({chosen}, [self, chosen] {
        auto* system = SystemManager::GameSystem();
        const bool loaded = system && system->Level().GetLanguageLoad(chosen) ==
                                          Game::LevelCollectionManager::LanguageLoad::Loaded;
        // The row is updated even if its language is no longer the awaited one, as its download
        // has ended either way.
        if (self) self->DownloadEnded(loaded);
        // An empty optional equals no language, so when two callbacks follow the same download,
        // the first clears the choice and the second stops here.
        if (Awaited() != chosen) return;  // another language was chosen since, or this was told already
        Awaited().reset();
        if (!loaded) {
            if (auto* toast = UI::Toast::Toast::Instance()) toast->Show(kUnavailableKey);
        } else if (auto* service = LocalizationSystem::Instance()) {
            service->SetCurrentLanguage(chosen);
        }
    });
}

void LanguageButton::DownloadEnded(bool loaded) {
    loading = false;
    // Failure locks the row; success leaves selectable as it was.
    if (!loaded) selectable = false;
    ShowSelectable();
}

void LanguageButton::LanguageChanged(const GameFramework::Localization::LanguageInfo& info) {
    auto* highlight = imageCurrent.get();
    if (!highlight) return;
    Engine::Ref<Engine::Image> target(highlight);
    auto alpha = [target] { return target ? target->color().a : 0.0f; };
    auto setAlpha = [target](float a) {
        if (target) SetAlpha(target.get(), a);
    };
    // Starts over from whatever an earlier change left unfinished. The fade reads the present
    // opacity, so it continues from there without a jump.
    auto& s = ResetSequence(currentAnimation);
    if (info.Language() == language) {
        // Fades in empty, then fills from the flag's side.
        highlight->SetFillAmount(0);
        auto fill = [target] { return target ? target->fillAmount() : 0.0f; };
        auto setFill = [target](float f) {
            if (target) target->SetFillAmount(f);
        };
        // The two steps run one after the other, 0.25 seconds each, so the new highlight is
        // complete after half a second.
        s.Append(Engine::TweenOpacity(alpha, setAlpha, 1.0f, kAnimationDuration).SetEase(Engine::Ease::InOutSine))
            .Append(Engine::TweenOpacity(fill, setFill, 1.0f, kAnimationDuration).SetEase(Engine::Ease::InOutSine));
    } else {
        // Every other row fades out, including those already invisible, for which nothing visible
        // happens.
        s.Append(Engine::TweenOpacity(alpha, setAlpha, 0.0f, kAnimationDuration).SetEase(Engine::Ease::InOutSine));
    }
    // Ties the sequence to this button's life, since it is the button that owns it.
    s.SetLink(LivenessToken());
}

void LanguageButton::OnDestroy() { KillTween(currentAnimation); }

}  // namespace Brindle::UI::Language
