/*
 * Each popup is answered the same way: the live controller of its kind is looked up, one button
 * below it is found, and that button is tapped if Look::CanTap agrees. Handle tries the handlers
 * in a fixed order and stops at the first one that tapped, so one call makes at most one
 * successful tap. The lesson handler alone carries a time from call to call, so Handle has to be
 * called again and again for a lesson to close.
 */
#include "app/AutoplayPopups.h"

#include "app/AutoplayLook.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/testing/TestDriver.h"
#include "game/UI/DailyReward/DailyRewardViewController.h"
#include "game/UI/Language/LanguageViewController.h"
#include "game/UI/Language/LanguageViewTemplate.h"
#include "game/UI/Settings/FreeDiamondsViewController.h"
#include "game/UI/Settings/FreeDiamondsViewTemplate.h"
#include "game/UI/Settings/QuitViewController.h"
#include "game/UI/Settings/QuitViewTemplate.h"
#include "game/UI/Settings/SettingsViewController.h"
#include "game/UI/Settings/SettingsViewTemplate.h"
#include "game/UI/View/AppUpdateViewController.h"
#include "game/UI/View/AppUpdateViewTemplate.h"
#include "game/UI/View/GuideViewController.h"
#include "game/UI/View/GuideViewTemplate.h"
#include "game/UI/View/RateViewController.h"
#include "game/UI/View/RateViewTemplate.h"

namespace App {
namespace {

using Engine::GameObject;
using Engine::TestDriver;

template <typename T>
T* FindLive() {
    // If the first controller in the scene is being destroyed, the answer is null even when a
    // second live one follows it.
    return Look::FindFirstIfLive<T>();
}

}  // namespace

bool AutoplayPopups::LessonUp() { return FindLive<Brindle::UI::View::GuideViewController>() != nullptr; }

bool AutoplayPopups::ForcedUpdateUp() {
    auto* update = FindLive<Brindle::UI::View::AppUpdateViewController>();
    return update && update->IsForce();
}

bool AutoplayPopups::Handle() {
    // False means that nothing was tapped, not that no popup is up: a lesson still being read also
    // gives false, and the later handlers are then tried.
    return HandleLesson() || HandleDailyReward() || HandleRate() || HandleUpdate() || HandleNavigation();
}

bool AutoplayPopups::HandleLesson() {
    auto* guide = FindLive<Brindle::UI::View::GuideViewController>();
    if (!guide) {
        // With no lesson up the clock is cleared, so the next lesson gets its full reading time.
        lessonSeenAt = -1;
        return false;
    }
    auto* ok = guide->gameObject()->Find(Brindle::UI::View::GuideViewTemplate::kOkButtonPath);
    if (!Look::CanTap(ok)) return false;
    // Reading time runs from the first look at which OK can be tapped, not from when the popup
    // appeared.
    if (lessonSeenAt < 0) lessonSeenAt = Engine::Time::time();
    // The small tolerance absorbs rounding in the clock: 0.9999999999 s elapsed counts as the full
    // 1.0 s.
    if (Engine::Time::time() - lessonSeenAt < kReadingTime - 1e-9) return false;
    if (!driver.Tap(ok)) return false;
    lessonSeenAt = -1;
    ++lessonsRead;
    return true;
}

bool AutoplayPopups::HandleDailyReward() {
    auto* popup = FindLive<Brindle::UI::DailyReward::DailyRewardViewController>();
    if (!popup) return false;
    const int index = popup->CollectableIndex();
    // A negative index means there is no day to collect, and it must not reach the array access
    // below.
    if (index < 0) return false;
    auto* day = popup->DailyRewardButtons()[static_cast<std::size_t>(index)];
    if (!day || !Look::CanTap(day->gameObject()) || !driver.Tap(day->gameObject())) return false;
    ++dailyRewardsCollected;
    return true;
}

bool AutoplayPopups::HandleRate() {
    auto* rate = FindLive<Brindle::UI::View::RateViewController>();
    if (!rate) return false;
    auto* later = rate->gameObject()->Find(Brindle::UI::View::RateViewTemplate::kLaterButtonPath);
    return Look::CanTap(later) && driver.Tap(later);
}

bool AutoplayPopups::HandleUpdate() {
    auto* update = FindLive<Brindle::UI::View::AppUpdateViewController>();
    if (!update || update->IsForce()) return false;
    auto* later = update->gameObject()->Find(Brindle::UI::View::AppUpdateViewTemplate::kLaterButtonPath);
    return Look::CanTap(later) && driver.Tap(later);
}

bool AutoplayPopups::HandleNavigation() {
    namespace Settings = Brindle::UI::Settings;
    namespace Language = Brindle::UI::Language;
    GameObject* out = nullptr;
    // Only one popup is chosen per look, the quit question first. If its button cannot be tapped,
    // the others are not tried in its place.
    if (auto* quit = FindLive<Settings::QuitViewController>()) {
        // Staying: the bot ends its run by itself.
        out = quit->gameObject()->Find(Settings::QuitViewTemplate::kNoPath);
    } else if (auto* settings = FindLive<Settings::SettingsViewController>()) {
        out = settings->gameObject()->Find(Settings::SettingsViewTemplate::kClosePath);
    } else if (auto* language = FindLive<Language::LanguageViewController>()) {
        out = language->gameObject()->Find(Language::LanguageViewTemplate::kClosePath);
    } else if (auto* gems = FindLive<Settings::FreeDiamondsViewController>()) {
        out = gems->gameObject()->Find(Settings::FreeDiamondsViewTemplate::kClosePath);
    }
    return Look::CanTap(out) && driver.Tap(out);
}

}  // namespace App
