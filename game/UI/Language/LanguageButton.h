#pragma once
// One language of the language popup: its flag, its name in its own words, and a highlight
// that shows while it is the current language. A language the game could not load shows
// greyed with a lock; pressing it says so and changes nothing. A language whose levels are not
// on the device yet is downloaded when pressed: it shows as loading until they have come, then
// becomes the current language, or greys with the toast when they cannot be had.
#include <optional>

#include "GameFramework/Runtime/GameFrameworkBehaviour.h"
#include "GameFramework/Runtime/Localization/Language.h"
#include "GameFramework/Runtime/Localization/LanguageInfo.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/render/Text.h"
#include "engine/tween/Sequence.h"

namespace Brindle::UI::Language {

class LanguageButton : public GameFramework::GameFrameworkBehaviour {
public:
    static constexpr float kAnimationDuration = 0.25f;
    static constexpr const char* kUnavailableKey = "This language is not available right now.";
    static constexpr const char* kLoadingKey = "Loading...";

    // Forgets a choice still on its way (a new launch).
    static void ResetForLaunch();

    GameFramework::Localization::Language Language() const { return language; }
    void SetLanguage(GameFramework::Localization::Language value) { language = value; }
    // Whether pressing it may make it current (set before it is initialised).
    bool Selectable() const { return selectable; }
    void SetSelectable(bool value) { selectable = value; }
    // While its levels are being downloaded (set before it is initialised, or by its own press).
    bool Loading() const { return loading; }
    void SetLoading(bool value);

    // Layout references.
    void SetImageFlag(Engine::Image* image) { imageFlag = image; }
    void SetTextLanguage(Engine::Text* text) { textLanguage = text; }
    void SetImageCurrent(Engine::Image* image) { imageCurrent = image; }
    void SetBackground(Engine::Image* image) { background = image; }
    void SetImageLock(Engine::GameObject* object) { imageLock = object; }
    void SetLoadingLine(Engine::GameObject* object) { loadingLine = object; }
    Engine::GameObject* LoadingLine() const { return loadingLine.get(); }

    Engine::Image* ImageFlag() const { return imageFlag.get(); }
    Engine::Text* TextLanguage() const { return textLanguage.get(); }
    Engine::Image* ImageCurrent() const { return imageCurrent.get(); }
    Engine::GameObject* ImageLock() const { return imageLock.get(); }
    bool IsAnimating() const { return currentAnimation.IsActive(); }

    // The flag takes the picture's own size.
    void SetFlag(Engine::SpritePtr picture);

    // Bound to the button.
    void OnClick();

protected:
    void OnInitialize() override;
    void OnDestroy() override;

private:
    bool IsCurrent() const;
    void LanguageChanged(const GameFramework::Localization::LanguageInfo& info);
    void ShowSelectable();
    // chosenNow: pressed now (not a popup opened again while it comes).
    void StartDownload(bool chosenNow);
    void DownloadEnded(bool loaded);
    // A language that failed to come from the host: pressed again, it is tried again.
    bool CanTryAgain() const;
    // The language the player chose last whose levels are still on their way.
    static std::optional<GameFramework::Localization::Language>& Awaited();

    GameFramework::Localization::Language language = GameFramework::Localization::Language::English;
    bool selectable = true;
    bool loading = false;
    Engine::Ref<Engine::GameObject> loadingLine;
    Engine::Ref<Engine::Image> imageFlag;
    Engine::Ref<Engine::Text> textLanguage;
    Engine::Ref<Engine::Image> imageCurrent;
    Engine::Ref<Engine::Image> background;
    Engine::Ref<Engine::GameObject> imageLock;
    Engine::Sequence currentAnimation;
};

}  // namespace Brindle::UI::Language
