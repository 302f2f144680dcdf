/*
 * Turns the action id of a tapped ad into a change of screen, a popup or the start of a level.
 * Open first looks at the top view and refuses while the game is loading or a level is in
 * progress, and only then compares the id. Moves to another screen go through GoTo, which clears
 * floating popups before it decides whether a change is needed at all.
 */
#include "game/UI/Ads/HouseAdActions.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/Ads.h"
#include "game/GameMode.h"
#include "game/Game/GameSystemManager.h"
#include "game/Player/PlayerManager.h"
#include "game/Strategy/Category/CategoryManager.h"
#include "game/Strategy/StrategyManager.h"
#include "game/SystemManager.h"
#include "game/UI/Home/HomeSelectContent.h"
#include "game/UI/Home/HomeViewController.h"
#include "game/UI/Toast/Toast.h"
#include "game/UI/UISystemManager.h"
#include "game/UI/View/ViewElementSystem.h"
#include "game/UI/View/ViewTable.h"

namespace Brindle::UI::Ads {

namespace {

using Strategy::Category::CategoryManager;
using Strategy::Category::CategoryType;
using Strategy::Category::TagType;
using View::ViewType;

View::ViewElementSystem* Views() {
    auto* ui = SystemManager::UI();
    return ui ? &ui->View() : nullptr;
}

// The popups over the current screen close first, as the pause popup's buttons do, so the
// screen that is left is the one that changes.
void ClosePopups(View::ViewElementSystem& views) {
    // With two popups over a screen, the first two passes quit them and the third meets a view
    // that is not Float and returns. The limit of eight keeps a view that reports quitting but
    // stays on top from looping forever.
    for (int guard = 0; guard < 8; ++guard) {
        ViewType top{};
        if (!views.TryGetTopViewType(top)) return;
        if (View::ViewTable::GetSettings(top).viewElementType != GameFramework::UI::View::ViewElementType::Float) return;
        if (!views.TryQuitView(false)) return;
    }
}

void GoTo(View::ViewElementSystem& views, ViewType screen) {
    ClosePopups(views);
    ViewType top{};
    // The top view is read again because closing popups may have uncovered the wanted screen,
    // which then stays up instead of being changed to itself.
    if (views.TryGetTopViewType(top) && top == screen) return;
    views.ChangeView(screen, false);
}

View::HomeViewController* LiveHome() {
    auto* root = Engine::Scene::Root();
    return root ? root->GetComponentInChildren<View::HomeViewController>() : nullptr;
}

}  // namespace

void HouseAdActions::Register() { Engine::Ads::SetActionHandler([](const std::string& action) { Open(action); }); }

bool HouseAdActions::Open(const std::string& action) {
    auto* views = Views();
    ViewType top{};
    if (!views || !views->TryGetTopViewType(top) || top == ViewType::Loading) return false;
    // A level being played (or its continue offer) is never left for an ad: the player hears
    // why nothing opens.
    if (top == ViewType::Game || top == ViewType::Recovery || top == ViewType::Guide) {
        if (auto* toast = Toast::Toast::Instance()) toast->Show("Finish your level first!");
        return false;
    }

    if (action == kPlay) {
        auto* game = SystemManager::GameSystem();
        auto* player = SystemManager::Player();
        // The top view is the one read on entry. With a popup over the home screen it is the
        // popup, so this tap only leads back to home and starts no level.
        if (top == ViewType::Home && game && player) {
            game->Game().StartGame(TagType::Normal, GameMode::Normal,
                                   player->GetCurrentLevel(TagType::Normal, GameMode::Normal), 0);
        } else {
            GoTo(*views, ViewType::Home);
        }
        return true;
    }
    if (action == kLevelMap) {
        GoTo(*views, ViewType::Level);
        return true;
    }
    if (action == kDailyReward) {
        if (top == ViewType::DailyReward) return true;
        auto* strategy = SystemManager::Strategy();
        // A day that is due is offered as the home screen would offer it.
        if (strategy && strategy->DailyReward().CheckDailyReward()) {
            strategy->DailyReward().ShowDailyReward();
        } else {
            // ClosePopups is not run on this path, so popups that are already open are left alone.
            views->EnterView(ViewType::DailyReward);
        }
        return true;
    }
    if (action == kPracticeFractions || action == kPracticeGeometry) {
        if (!CategoryManager::IsPracticeEnabled()) {
            GoTo(*views, ViewType::Level);
            return true;
        }
        // The enclosing test lets just two ids through, so whatever is not Fractions is Geometry
        // here. A third practice id would need both places changed.
        const CategoryType category = action == kPracticeFractions ? CategoryType::Fractions : CategoryType::Geometry;
        // The choice is stored before the move, so it is already in place if GoTo changes to the
        // home screen. When home is on top already, GoTo changes nothing and the live screen has
        // to be told directly.
        if (auto* strategy = SystemManager::Strategy()) strategy->Category().SetCategorySelect(category);
        GoTo(*views, ViewType::Home);
        // A home screen that stays up shows the category at once.
        if (auto* home = LiveHome(); home && home->SelectContent()) home->SelectContent()->SetCurrentCategory(category);
        return true;
    }
    Engine::Log::Warning("Ads: no place in the game for the ad action " + action);
    return false;
}

}  // namespace Brindle::UI::Ads
