/*
 * Assembles the object tree of the game's scene and, as a separate step, registers the view
 * templates. The canvas carries the game layers with the animation layers inside them, then the
 * floating layer and the ads layer; the service controllers stand beside it on objects of their
 * own. The root controller receives the toast template and the UI service factory here, so the
 * game's logic reaches the screens without including them. No service is started while the tree is
 * built.
 */
#include "game/GameScene.h"

#include "GameFramework/Runtime/Animation/AnimationLayerController.h"
#include "GameFramework/Runtime/ApplicationController.h"
#include "engine/core/GameObject.h"
#include "game/Ads/AdsController.h"
#include "game/Ads/Push/PushManager.h"
#include "game/Audio/AudioController.h"
#include "game/Event/EventController.h"
#include "game/MainController.h"
#include "game/Notification/NotificationController.h"
#include "game/UI/Progress/ProgressViewTemplate.h"
#include "game/UI/Ads/AdTemplates.h"
#include "game/UI/Ads/AdsPresenter.h"
#include "game/UI/DailyReward/DailyRewardViewTemplate.h"
#include "game/UI/FloatUI/FloatUILayerController.h"
#include "game/UI/Game/GameTemplates.h"
#include "game/UI/GameLayerController.h"
#include "game/UI/Category/CategoryDifficultySelectViewTemplate.h"
#include "game/UI/Home/HomeViewTemplate.h"
#include "game/UI/Language/LanguageViewTemplate.h"
#include "game/UI/Level/LevelViewTemplate.h"
#include "game/UI/Loading/LoadingViewTemplate.h"
#include "game/UI/Result/FailedViewTemplate.h"
#include "game/UI/Result/RecoveryViewTemplate.h"
#include "game/UI/Result/WinViewTemplate.h"
#include "game/UI/Settings/AllCompleteViewTemplate.h"
#include "game/UI/Settings/FreeDiamondsViewTemplate.h"
#include "game/UI/Settings/PauseViewTemplate.h"
#include "game/UI/Settings/QuitViewTemplate.h"
#include "game/UI/Settings/SettingsViewTemplate.h"
#include "game/UI/Toast/Toast.h"
#include "game/UI/UISystemManager.h"
#include "game/UI/View/AppUpdateViewTemplate.h"
#include "game/UI/View/GuideViewTemplate.h"
#include "game/UI/View/RateViewTemplate.h"

namespace Brindle {

// BuildGameScene does not call this, so whatever launches the game has to. A new screen needs its
// own line here. The toast is not in the list because it reaches the root controller through
// SetToastTemplate.
void RegisterScreenTemplates() {
    UI::View::LoadingViewTemplate::Register();
    UI::View::HomeViewTemplate::Register();
    UI::Game::GameTemplates::Register();
    UI::View::AppUpdateViewTemplate::Register();
    UI::DailyReward::DailyRewardViewTemplate::Register();
    UI::View::GuideViewTemplate::Register();
    UI::View::RateViewTemplate::Register();
    UI::Result::WinViewTemplate::Register();
    UI::Result::RecoveryViewTemplate::Register();
    UI::Result::FailedViewTemplate::Register();
    UI::Settings::PauseViewTemplate::Register();
    UI::Settings::AllCompleteViewTemplate::Register();
    UI::Settings::SettingsViewTemplate::Register();
    UI::Settings::QuitViewTemplate::Register();
    UI::Settings::FreeDiamondsViewTemplate::Register();
    UI::Language::LanguageViewTemplate::Register();
    UI::Level::LevelViewTemplate::Register();
    UI::Category::CategoryDifficultySelectViewTemplate::Register();
    UI::Progress::ProgressViewTemplate::Register();
}

// The returned controller has not started yet: its start-up runs from Start on the first frame, so
// a caller can still subscribe to its events before any of them is raised.
MainController* BuildGameScene() {
    auto* app = Engine::GameObject::Create("Application");
    app->AddComponent<GameFramework::ApplicationController>();
    app->AddComponent<Event::EventController>();

    auto* canvas = Engine::GameObject::Create("Canvas");
    canvas->transform().Stretch();
    // CreateLayers has to run before the next statement, which reads the static AnimationLayer()
    // as the parent of the animation layers.
    canvas->AddComponent<UI::GameLayerController>()->CreateLayers();
    auto* animationLayers = Engine::GameObject::Create("AnimationLayers", UI::GameLayerController::AnimationLayer());
    animationLayers->transform().Stretch();
    animationLayers->AddComponent<GameFramework::Animation::AnimationLayerController>()->CreateLayers();
    // Created after the game layers and before the ads layer, which has to cover it.
    auto* floatLayer = Engine::GameObject::Create("FloatUILayer", canvas);
    floatLayer->transform().Stretch();
    floatLayer->AddComponent<UI::FloatUI::FloatUILayerController>();
    // House ads cover everything, the floating gem counter too, as an SDK's ads do.
    auto* adsLayer = Engine::GameObject::Create(UI::Ads::AdTemplates::kLayerName, canvas);
    adsLayer->transform().Stretch();
    adsLayer->AddComponent<UI::Ads::AdsPresenter>();

    // These controllers must exist before the first frame: start-up looks up the ads controller
    // through Instance() and skips its initialisation when there is none.
    Engine::GameObject::Create("Audio")->AddComponent<Audio::AudioController>();
    Engine::GameObject::Create("Notification")->AddComponent<Notification::NotificationController>();
    Engine::GameObject::Create("Ads")->AddComponent<Ads::AdsController>();
    Engine::GameObject::Create("PushManager")->AddComponent<Ads::PushUtil::PushManager>()->SetCanvas(canvas);

    // Last, so that it and the registry it owns go first when the scene is cleared (last
    // object first), while the singletons they talk to still exist.
    auto* main = Engine::GameObject::Create("MainController")->AddComponent<MainController>();
    // Both setters must be called before the first frame. Start-up hands the factory to the
    // registry's constructor and builds the toast only if a template is set; it looks at neither
    // again.
    main->SetToastTemplate(&UI::Toast::Toast::BuildTemplate);
    main->SetUIServiceFactory([] { return std::make_unique<UI::UISystemManager>(); });
    return main;
}

}  // namespace Brindle
