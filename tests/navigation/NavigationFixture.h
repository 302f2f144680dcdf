#pragma once
// The small navigation popups on the real content: the home screen reached, a popup opened
// the way the game opens it, its parts found by their template paths. The level map is
// built elsewhere; where it has no template yet a bare stand-in shows that it was entered.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "PlayFixture.h"
#include "engine/core/Settings.h"
#include "game/Storage/StorageSystem.h"
#include "game/Strategy/DailyReward/DailyRewardManager.h"
#include "game/Strategy/StrategyManager.h"
#include "engine/resources/Templates.h"
#include "game/UI/FloatUI/FloatUILayerController.h"
#include "game/UI/Home/HomeViewController.h"
#include "game/UI/Toast/Toast.h"
#include "game/UI/View/PopupViewController.h"

namespace NavigationTesting {

using namespace PlayTesting;

class NavigationTest : public PlayTest {
protected:
    void SetUp() override {
        // No ad fills unless a test says otherwise; then what the test adds to a launch.
        beforeLaunch_ = [this] {
            Engine::Settings::SetString("ads", "none");
            if (beforeLaunchExtra_) beforeLaunchExtra_();
        };
        PlayTest::SetUp();
        // Nothing comes up over the home screen.
        Quiet();
        const std::string level = "Brindle/Prefabs/View/Level";
        Engine::Templates::Builder real;
        if (!Engine::Templates::TryGet(level, real)) {
            Engine::Templates::Register(level, [](Engine::GameObject* parent) {
                return Engine::GameObject::Create("Level", parent);
            });
        }
        ASSERT_NE(GoHome(), nullptr);
    }

    // An empty stack, then the home screen, fully shown.
    Brindle::UI::View::HomeViewController* GoHome() {
        ClearViews();
        Brindle::SystemManager::UI()->View().ChangeView(ViewType::Home);
        Brindle::UI::View::HomeViewController* home = nullptr;
        driver_->RunUntil([&] {
            home = Top<Brindle::UI::View::HomeViewController>();
            return home && home->InteractableElement() && home->InteractableElement()->Interactable();
        }, 3);
        return home;
    }

    // The popup on top once it takes input (null if it never does).
    template <typename T>
    T* WaitForTop(double seconds = 2) {
        T* popup = nullptr;
        driver_->RunUntil([&] {
            popup = Top<T>();
            return popup && popup->InteractableElement() && popup->InteractableElement()->Interactable();
        }, seconds);
        return popup;
    }

    template <typename T>
    T* Open(ViewType type) {
        Brindle::SystemManager::UI()->View().EnterView(type);
        return WaitForTop<T>();
    }

    bool TapIn(Engine::Component* view, const char* path) {
        return view && driver_->Tap(view->gameObject()->Find(path));
    }

    bool WaitForTopView(ViewType type, double seconds = 2) {
        return driver_->RunUntil([type] { return TopView() == type; }, seconds);
    }

    static Brindle::UI::Toast::Toast* Toast() { return Brindle::UI::Toast::Toast::Instance(); }

    template <typename T>
    static T* Top() {
        return App::GameHarness::Top<T>();
    }
    static void ClearViews() { App::GameHarness::ClearViews(); }
    std::filesystem::path ShotDir() const {
        const char* out = std::getenv("BRINDLE_SCREENSHOT_DIR");
        return out ? std::filesystem::path(out) : root_;
    }

    // Set before SetUp: runs at every launch, after the ads are switched off.
    std::function<void()> beforeLaunchExtra_;
};

// Resources that are the real ones but for what `leaveOut` (paths below the resource root)
// names, linked into the test's own directory.
inline std::filesystem::path LinkResourcesWithout(const std::filesystem::path& into,
                                                  const std::vector<std::filesystem::path>& leaveOut) {
    namespace fs = std::filesystem;
    const fs::path real = BRINDLE_TEST_RESOURCES;
    std::function<void(const fs::path&)> link = [&](const fs::path& rel) {
        fs::create_directories(into / rel);
        for (const auto& entry : fs::directory_iterator(real / rel)) {
            const fs::path child = rel / entry.path().filename();
            bool omitted = false, onTheWay = false;
            for (const auto& out : leaveOut) {
                if (out == child) omitted = true;
                const auto mismatch = std::mismatch(child.begin(), child.end(), out.begin(), out.end());
                if (mismatch.first == child.end() && mismatch.second != out.end()) onTheWay = true;
            }
            if (omitted) continue;
            if (onTheWay) {
                link(child);
            } else {
                fs::create_symlink(entry.path(), into / child);
            }
        }
    };
    link("");
    return into;
}

}  // namespace NavigationTesting
