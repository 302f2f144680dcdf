/*
 * Builds the default settings of each view from two recipes, a full screen and a popup, with a
 * separate set for Loading. GetSettings picks by type and returns a fresh value, so a caller can
 * change its copy without affecting other views. Fields a recipe does not set keep the defaults of
 * ViewElementSettings, which is how popups leave background and floating buttons alone.
 */
#include "game/UI/View/ViewTable.h"

namespace Brindle::UI::View {

namespace {

using GameFramework::UI::View::ViewElementType;
using Background::BackgroundType;

// A full screen over the game background, with the gem counter (and the back button
// where the screen has no way back of its own).
ViewElementSettings Screen(ViewType type, bool escape, bool gemCounterTouches, bool backButton = false) {
    ViewElementSettings s;
    s.viewElementType = ViewElementType::Cover;
    s.viewType = type;
    s.viewLayer = ViewLayer::GameViewLayer;
    s.enableEscapeKeyDown = escape;
    s.changeBackground = true;
    s.backgroundType = BackgroundType::Game;
    s.changeFloatButton = true;
    s.showGemCounter = true;
    s.showBackButton = backButton;
    s.changeFloatButtonRaycast = true;
    // The counter is shown either way; this decides only whether it takes touches. Game passes
    // false, so its counter is visible but inert.
    s.gemCounterRaycast = gemCounterTouches;
    return s;
}

// A popup over what lies beneath; it leaves background and floating buttons alone.
ViewElementSettings Popup(ViewType type, bool escape = true, ViewLayer layer = ViewLayer::PopupLayer) {
    ViewElementSettings s;
    s.viewElementType = ViewElementType::Float;
    s.viewType = type;
    s.viewLayer = layer;
    s.enableEscapeKeyDown = escape;
    return s;
}

}  // namespace

ViewElementSettings ViewTable::GetSettings(ViewType type) {
    switch (type) {
        case ViewType::Loading: {
            // Cover, the view layer and a disabled Back key come from the struct's defaults. The
            // counter's touch state is not changed, as changeFloatButtonRaycast stays false.
            ViewElementSettings s;
            s.viewType = ViewType::Loading;
            s.changeBackground = true;
            s.backgroundType = BackgroundType::Loading;
            s.changeFloatButton = true;  // no counter, no back button
            return s;
        }
        case ViewType::Home: return Screen(type, true, true);
        case ViewType::Game: return Screen(type, false, false);
        case ViewType::Failed: return Screen(type, false, false);
        case ViewType::Win: return Screen(type, false, false);
        case ViewType::AllComplete: return Screen(type, false, false);
        case ViewType::Level: return Screen(type, true, true, true);
        case ViewType::Progress: return Screen(type, true, true, true);
        case ViewType::Recovery: return Popup(type, false);
        case ViewType::Guide: return Popup(type, true, ViewLayer::GuideLayer);
        case ViewType::FreeDiamonds:
        case ViewType::DailyReward:
        case ViewType::Rate:
        case ViewType::Pause:
        case ViewType::Settings:
        case ViewType::Quit:
        case ViewType::Language:
        case ViewType::AppUpdate:
        case ViewType::CategoryDifficultySelect: return Popup(type);
    }
    // The switch has no default label, so a value without an enumerator, such as 6, ends here and
    // is treated as a popup.
    return Popup(type);
}

}  // namespace Brindle::UI::View
