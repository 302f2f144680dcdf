// For the browser test and the figures: where a finger would tap now, as the autoplay bot sees
// the scene (the OK of a lesson, the options of a question and which is right, the ways from
// home and from a level to the level map or home, the day of the daily reward), in canvas
// points, and the countdown's seconds left. They turn them into touches on the page; nothing
// in the game calls this. Also the language popup's buttons with their state, the toast's
// message, and a way to open the popup.
#include <emscripten.h>

#include <cstdlib>
#include <cstring>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/testing/TestDriver.h"
#include "game/UI/DailyReward/DailyRewardViewController.h"
#include "game/UI/Game/GameTemplates.h"
#include "GameFramework/Runtime/Localization/LocalizationSystem.h"
#include "game/SystemManager.h"
#include "game/UI/Language/LanguageButton.h"
#include "game/UI/Language/LanguageViewController.h"
#include "game/UI/Toast/Toast.h"
#include "game/UI/UISystemManager.h"
#include "game/UI/Game/GameViewController.h"
#include "game/UI/Game/OptionButton.h"
#include "game/UI/Game/Timer.h"
#include "game/UI/Home/HomeViewController.h"
#include "game/UI/Level/LevelViewController.h"
#include "game/UI/Level/LevelViewTemplate.h"
#include "game/UI/Settings/PauseViewController.h"
#include "game/UI/Settings/PauseViewTemplate.h"
#include "game/UI/Settings/SettingsViewController.h"
#include "game/UI/Settings/SettingsViewTemplate.h"
#include "game/UI/View/GuideViewController.h"
#include "game/UI/View/GuideViewTemplate.h"

namespace {

// The rectangle is in the object's own space, so its centre goes through the transform before it
// is written as x and y. The object is dereferenced unchecked: callers must pass one that exists.
nlohmann::json Centre(Engine::GameObject* object) {
    const auto r = object->transform().rect();
    const Engine::Vec2 c = object->transform().TransformPoint(r.center());
    return {{"x", c.x}, {"y", c.y}};
}

// Only the first match in the scene is considered. If it or its object is being destroyed the
// answer is null, so a closing screen yields no targets; no second match is looked for.
template <typename T>
T* FindLive() {
    auto* c = Engine::Scene::Root()->GetComponentInChildren<T>();
    return (c && !c->IsDestroying() && !c->gameObject()->IsDestroying()) ? c : nullptr;
}

// Searches depth first: a child's name is compared before its descendants, and its whole subtree
// before the next sibling. The root's own name is never compared, and a null root gives null.
Engine::GameObject* FindNamed(Engine::GameObject* root, std::string_view name) {
    if (!root) return nullptr;
    for (std::size_t i = 0; i < root->childCount(); ++i) {
        auto* c = root->child(i);
        if (c->name() == name) return c;
        if (auto* found = FindNamed(c, name)) return found;
    }
    return nullptr;
}

// The centre of a part that a tap would reach now, or null.
nlohmann::json Tappable(Engine::GameObject* object) {
    return Engine::TestDriver::CanTap(object) ? Centre(object) : nlohmann::json();
}

}  // namespace

// Builds one JSON text from the scene as it stands at the call. The caller owns the returned
// buffer and must release it with free; it is null when the allocation fails.
extern "C" EMSCRIPTEN_KEEPALIVE char* brindle_web_touch_targets() {
    // These keys are present from the start, so a reader finds null, or an empty array for the
    // options, when a screen is not up.
    nlohmann::json out{{"canvas", {Engine::Scene::kDesignWidth, Engine::Scene::kDesignHeight}},
                       {"lesson", nullptr},
                       {"options", nlohmann::json::array()},
                       {"countdown", nullptr},
                       {"pause", nullptr},
                       {"settings", nullptr},
                       {"play", nullptr},
                       {"levelMap", nullptr},
                       {"home", nullptr},
                       {"dailyReward", nullptr},
                       {"chapters", nullptr}};
    if (auto* home = FindLive<Brindle::UI::View::HomeViewController>()) {
        out["settings"] = Tappable(FindNamed(home->gameObject(), "Settings"));
        out["play"] = Tappable(FindNamed(home->gameObject(), "Play"));
    }
    if (auto* reward = FindLive<Brindle::UI::DailyReward::DailyRewardViewController>()) {
        const int index = reward->CollectableIndex();
        const auto& days = reward->DailyRewardButtons();
        // The sign is tested before the cast to an unsigned type, then the range, then the slot
        // itself, which may be null. If one fails, dailyReward stays null.
        if (index >= 0 && static_cast<std::size_t>(index) < days.size() && days[static_cast<std::size_t>(index)]) {
            out["dailyReward"] = Tappable(days[static_cast<std::size_t>(index)]->gameObject());
        }
    }
    if (auto* settings = FindLive<Brindle::UI::Settings::SettingsViewController>()) {
        out["levelMap"] = Tappable(settings->gameObject()->Find(Brindle::UI::Settings::SettingsViewTemplate::kLevelPath));
    }
    if (auto* pause = FindLive<Brindle::UI::Settings::PauseViewController>()) {
        // Written after the settings popup's value, so with both popups live this one stands, even
        // when it is null.
        out["levelMap"] = Tappable(pause->gameObject()->Find(Brindle::UI::Settings::PauseViewTemplate::kLevelPath));
        out["home"] = Tappable(pause->gameObject()->Find(Brindle::UI::Settings::PauseViewTemplate::kHomePath));
    }
    if (auto* map = FindLive<Brindle::UI::Level::LevelViewController>()) {
        if (auto* list = map->gameObject()->Find(Brindle::UI::Level::LevelViewTemplate::kChaptersPath)) {
            // Unlike the buttons, the list gets its centre without asking whether a tap would
            // reach it.
            out["chapters"] = Centre(list);
        }
    }
    // A live lesson excludes the level: options, countdown and pause keep their initial values,
    // even while the OK cannot be tapped yet.
    if (auto* guide = FindLive<Brindle::UI::View::GuideViewController>()) {
        auto* ok = guide->gameObject()->Find(Brindle::UI::View::GuideViewTemplate::kOkButtonPath);
        if (Engine::TestDriver::CanTap(ok)) out["lesson"] = Centre(ok);
    } else {
        // All game views are walked, so one being destroyed does not hide a live one behind it.
        // With several live, options add up while countdown and pause come from the last to write
        // them.
        for (auto* game : Engine::Scene::Root()->GetComponentsInChildren<Brindle::UI::Game::GameViewController>()) {
            if (game->IsDestroying()) continue;
            if (auto* timer = game->GetTimer(); timer && timer->gameObject()->activeInHierarchy()) {
                out["countdown"] = timer->Time();
            }
            out["pause"] = Tappable(game->gameObject()->Find(Brindle::UI::Game::GameTemplates::kPauseButtonPath));
            for (auto* o : game->gameObject()->GetComponentsInChildren<Brindle::UI::Game::OptionButton>()) {
                // Only options that can be answered now are listed, so a position in the array
                // need not match the place on the screen.
                if (!o->Enable() || o->IsPlaceholder() || !Engine::TestDriver::CanTap(o->gameObject())) continue;
                auto option = Centre(o->gameObject());
                option["right"] = o->Option().isAnswer;
                out["options"].push_back(option);
            }
        }
    }
    out["languages"] = nlohmann::json::array();
    if (auto* popup = FindLive<Brindle::UI::Language::LanguageViewController>()) {
        // Buttons that cannot be tapped are listed too, with their state beside them, whereas such
        // options are left out.
        for (const auto& [language, button] : popup->LanguageButtons()) {
            if (!button) continue;
            auto entry = Centre(button->gameObject());
            entry["language"] = std::string(ToString(language));
            entry["selectable"] = button->Selectable();
            entry["loading"] = button->Loading();
            entry["tappable"] = Engine::TestDriver::CanTap(button->gameObject());
            out["languages"].push_back(entry);
        }
    }
    if (auto* localization = GameFramework::Localization::LocalizationSystem::Instance()) {
        out["language"] = std::string(ToString(localization->CurrentLanguage()));
    }
    auto* toast = Brindle::UI::Toast::Toast::Instance();
    // Empty when no toast is showing or it has no message; otherwise the message's key.
    out["toast"] = toast && toast->IsShowing() && toast->Message() ? toast->Message()->Key() : "";
    const std::string text = out.dump();
    // The text dies with this function, so it is copied to the heap, with one byte more for the
    // closing zero: 20 characters take 21 bytes.
    char* result = static_cast<char*>(std::malloc(text.size() + 1));
    if (result) std::memcpy(result, text.c_str(), text.size() + 1);
    return result;
}

extern "C" EMSCRIPTEN_KEEPALIVE void brindle_web_open_language() {
    // Does nothing when there is no UI system to ask.
    if (auto* ui = Brindle::SystemManager::UI()) ui->View().EnterView(Brindle::UI::View::ViewType::Language);
}
