#include "app/Autoplay.h"

#include <cstdio>
#include <random>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/testing/TestDriver.h"
#include "game/Game/GameManager.h"
#include "game/Game/GameSystemManager.h"
#include "game/GameScene.h"
#include "game/Player/PlayerManager.h"
#include "game/SystemManager.h"
#include "game/UI/Game/GameViewController.h"
#include "game/UI/Game/OptionButton.h"
#include "game/UI/Home/HomeViewController.h"

namespace App {
namespace {

using Engine::GameObject;
using Engine::TestDriver;

// The first active object of this name below `root`, depth first.
GameObject* FindNamed(GameObject* root, std::string_view name) {
    if (!root || !root->activeInHierarchy()) return nullptr;
    for (std::size_t i = 0; i < root->childCount(); ++i) {
        GameObject* c = root->child(i);
        if (!c->activeInHierarchy() || c->IsDestroying()) continue;
        if (c->name() == name) return c;
        if (auto* found = FindNamed(c, name)) return found;
    }
    return nullptr;
}

template <typename T>
T* FindLive() {
    auto* c = Engine::Scene::Root()->GetComponentInChildren<T>();
    return (c && !c->IsDestroying()) ? c : nullptr;
}

GameObject* HomePlayButton() {
    auto* home = FindLive<Brindle::UI::View::HomeViewController>();
    return home ? FindNamed(home->gameObject(), "Play") : nullptr;
}

std::vector<Brindle::UI::Game::OptionButton*> TappableOptions() {
    std::vector<Brindle::UI::Game::OptionButton*> out;
    auto* game = FindLive<Brindle::UI::Game::GameViewController>();
    if (!game) return out;
    for (auto* o : game->gameObject()->GetComponentsInChildren<Brindle::UI::Game::OptionButton>()) {
        if (o->Enable() && !o->IsPlaceholder() && TestDriver::CanTap(o->gameObject())) out.push_back(o);
    }
    return out;
}

Brindle::Game::GameManager* Game() { return &Brindle::SystemManager::GameSystem()->Game(); }
Brindle::Player::PlayerManager* Player() { return Brindle::SystemManager::Player(); }

enum class Outcome { Won, Lost, Stuck };

}  // namespace

int RunAutoplay(const AutoplayOptions& options) {
    TestDriver driver([] { Brindle::BuildGameScene(); });
    std::mt19937_64 bot(options.seed);
    std::uniform_real_distribution<double> chance(0.0, 1.0);

    int played = 0, won = 0, lost = 0;
    int status = 0;
    for (int n = 0; n < options.levels; ++n) {
        // A first-time player is taken into the first level without a tap.
        auto ready = [] { return TestDriver::CanTap(HomePlayButton()) || !TappableOptions().empty(); };
        if (!driver.RunUntil(ready, 60)) {
            if (n == 0) {
                std::fprintf(stderr, "autoplay: neither the home screen nor a level came\n");
                status = 1;
            }
            break;  // without a way back home the run ends here
        }
        const auto tag = Brindle::Strategy::Category::TagType::Normal;
        int levelNumber = Player()->GetCurrentLevel(tag, Brindle::GameMode::Normal) + 1;
        if (TappableOptions().empty()) {
            levelNumber = Player()->GetCurrentLevel(tag, Brindle::GameMode::Normal) + 1;
            driver.Tap(HomePlayButton());
        } else {
            levelNumber = Game()->CurrentLevelIndex() + 1;
        }

        bool gameStopped = false, gameWon = false;
        auto stopId = Game()->OnGameStop().Add([&](bool w) {
            gameStopped = true;
            gameWon = w;
        });
        Outcome outcome = Outcome::Stuck;
        int question = 0;
        while (!gameStopped) {
            int asked = Game()->CurrentQuestionIndex();
            if (!driver.RunUntil([&] { return gameStopped || !TappableOptions().empty(); }, 40)) break;
            if (gameStopped) break;
            auto options_ = TappableOptions();
            Brindle::UI::Game::OptionButton* right = nullptr;
            std::vector<Brindle::UI::Game::OptionButton*> wrong;
            for (auto* o : options_) {
                if (o->Option().isAnswer) {
                    right = o;
                } else {
                    wrong.push_back(o);
                }
            }
            Brindle::UI::Game::OptionButton* pick = right;
            if (!wrong.empty() && (!right || chance(bot) >= options.accuracy)) {
                pick = wrong[static_cast<std::size_t>(bot() % wrong.size())];
            }
            if (!pick) break;
            question = asked;
            bool isRight = pick->Option().isAnswer;
            driver.Tap(pick->gameObject());
            if (!isRight) {
                outcome = Outcome::Lost;
                break;
            }
            // The next question comes after its transition; wait for the index to move.
            driver.RunUntil([&] { return gameStopped || Game()->CurrentQuestionIndex() != asked; }, 10);
        }
        if (gameStopped) outcome = gameWon ? Outcome::Won : Outcome::Lost;
        Game()->OnGameStop().Remove(stopId);
        // Every granted gem lands before the bot moves on.
        driver.RunUntil([] { return Player()->GemCache() == 0; }, 15);
        driver.Seconds(0.5);

        ++played;
        if (outcome == Outcome::Won) {
            ++won;
            std::printf("level %d: won\n", levelNumber);
        } else if (outcome == Outcome::Lost) {
            ++lost;
            std::printf("level %d: lost at question %d\n", levelNumber, question + 1);
        } else {
            std::printf("level %d: stopped at question %d (no option could be tapped)\n", levelNumber, question + 1);
            status = 1;
            break;
        }
        std::fflush(stdout);
        // Without a result screen there is no road on from here.
        if (!driver.RunUntil([] { return TestDriver::CanTap(HomePlayButton()); }, 3)) break;
    }

    if (!options.screenshot.empty() && !driver.Screenshot(options.screenshot)) {
        std::fprintf(stderr, "autoplay: screenshot '%s' could not be written\n", options.screenshot.c_str());
        status = 1;
    }
    driver.Quit();
    driver.Frames(1);
    std::printf("autoplay: %d levels, %d won, %d lost, gems %d\n", played, won, lost, Player()->GemBalance());
    std::fflush(stdout);
    return status;
}

}  // namespace App
