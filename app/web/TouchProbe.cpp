// For the browser test: where a finger would tap now, as the autoplay bot sees the scene
// (the OK of a lesson, the options of a question and which is right), in canvas points.
// The test turns them into touches on the page; nothing in the game calls this. Also the
// language popup's buttons with their state, the toast's message, and a way to open the popup.
#include <emscripten.h>

#include <cstdlib>
#include <cstring>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/testing/TestDriver.h"
#include "GameFramework/Runtime/Localization/LocalizationSystem.h"
#include "game/SystemManager.h"
#include "game/UI/Language/LanguageButton.h"
#include "game/UI/Language/LanguageViewController.h"
#include "game/UI/Toast/Toast.h"
#include "game/UI/UISystemManager.h"
#include "game/UI/Game/GameViewController.h"
#include "game/UI/Game/OptionButton.h"
#include "game/UI/View/GuideViewController.h"
#include "game/UI/View/GuideViewTemplate.h"

namespace {

nlohmann::json Centre(Engine::GameObject* object) {
    const auto r = object->transform().rect();
    const Engine::Vec2 c = object->transform().TransformPoint(r.center());
    return {{"x", c.x}, {"y", c.y}};
}

template <typename T>
T* FindLive() {
    auto* c = Engine::Scene::Root()->GetComponentInChildren<T>();
    return (c && !c->IsDestroying() && !c->gameObject()->IsDestroying()) ? c : nullptr;
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE char* brindle_web_touch_targets() {
    nlohmann::json out{{"canvas", {Engine::Scene::kDesignWidth, Engine::Scene::kDesignHeight}},
                       {"lesson", nullptr},
                       {"options", nlohmann::json::array()}};
    if (auto* guide = FindLive<Brindle::UI::View::GuideViewController>()) {
        auto* ok = guide->gameObject()->Find(Brindle::UI::View::GuideViewTemplate::kOkButtonPath);
        if (Engine::TestDriver::CanTap(ok)) out["lesson"] = Centre(ok);
    } else {
        for (auto* game : Engine::Scene::Root()->GetComponentsInChildren<Brindle::UI::Game::GameViewController>()) {
            if (game->IsDestroying()) continue;
            for (auto* o : game->gameObject()->GetComponentsInChildren<Brindle::UI::Game::OptionButton>()) {
                if (!o->Enable() || o->IsPlaceholder() || !Engine::TestDriver::CanTap(o->gameObject())) continue;
                auto option = Centre(o->gameObject());
                option["right"] = o->Option().isAnswer;
                out["options"].push_back(option);
            }
        }
    }
    out["languages"] = nlohmann::json::array();
    if (auto* popup = FindLive<Brindle::UI::Language::LanguageViewController>()) {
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
    out["toast"] = toast && toast->IsShowing() && toast->Message() ? toast->Message()->Key() : "";
    const std::string text = out.dump();
    char* result = static_cast<char*>(std::malloc(text.size() + 1));
    if (result) std::memcpy(result, text.c_str(), text.size() + 1);
    return result;
}

extern "C" EMSCRIPTEN_KEEPALIVE void brindle_web_open_language() {
    if (auto* ui = Brindle::SystemManager::UI()) ui->View().EnterView(Brindle::UI::View::ViewType::Language);
}
