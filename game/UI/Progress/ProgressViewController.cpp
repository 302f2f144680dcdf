/*
 * Fills the progress page once, when the view is initialized. Fill has the ratings rebuilt,
 * computes the figures from the answer log and the current time, and writes them into the rows,
 * bars and lines that the template handed over. The template builds a fixed number of each, so
 * places without data are hidden rather than removed. Numbers and units go through localized
 * texts, while category and tag names are set as keys on a localization component.
 */
#include "game/UI/Progress/ProgressViewController.h"

#include <chrono>
#include <cmath>
#include <cstdio>

#include "GameFramework/Runtime/Localization/LocalizationText.h"
#include "GameFramework/Runtime/Wiring.h"
#include "engine/core/WallClock.h"
#include "game/Game/GameManager.h"
#include "game/Game/GameSystemManager.h"
#include "game/Localization/LocalizationSystem.h"
#include "game/Strategy/Category/CategoryManager.h"
#include "game/Strategy/StrategyManager.h"
#include "game/SystemManager.h"
#include "game/UI/View/ViewElementSystem.h"

namespace Brindle::UI::Progress {

namespace {

// The current language's text for a key, with {0}, {1} filled; the key itself when missing.
std::string Format(const std::string& key, const std::vector<std::string>& values) {
    std::string text = key;
    if (auto* localization = SystemManager::Localization()) localization->TryGetText(key, text);
    for (std::size_t i = 0; i < values.size(); ++i) {
        // Appended, not added to a one-letter literal, which GCC 12 warns about wrongly.
        const std::string mark = std::string("{").append(std::to_string(i)).append("}");
        // Only numbered marks are filled: the first value replaces each {0}, the second each {1}.
        // Names in braces, as in the keys used below, are left as they stand. The search goes on
        // behind the inserted value, so a value that contains its own mark cannot make the loop
        // endless.
        for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark, at + values[i].size())) {
            text.replace(at, mark.size(), values[i]);
        }
    }
    return text;
}

// Works on an object with a plain label too, adding the localization component on first use.
void Localize(Engine::GameObject* object, const std::string& key, std::vector<std::string> values = {}) {
    auto* text = object->GetComponent<GameFramework::Localization::LocalizationText>();
    if (!text) text = object->AddComponent<GameFramework::Localization::LocalizationText>();
    // Cleared before the key changes, so the new key never stands together with values meant for
    // the old one.
    text->SetInsertValues({});
    text->SetKey(key);
    text->SetInsertValues(std::move(values));
}

}  // namespace

std::string ProgressViewController::Percent(double share) {
    return Format("{percent}%", {std::to_string(static_cast<int>(std::lround(share * 100)))});
}

std::string ProgressViewController::Seconds(double seconds) {
    std::string number;
    // The limit is 9.95 and not 10 because tenths are rounded: 9.94 gives 99 tenths and "9.9", but
    // 9.96 would give 100 tenths and "10.0". From 9.95 on the whole number is used, here 10. The
    // number is put together first and then set into the text with the unit, so a language can
    // change the decimal mark and the unit separately.
    if (seconds < 9.95) {
        const long tenths = std::lround(seconds * 10);
        number = Format("{whole}.{tenth}", {std::to_string(tenths / 10), std::to_string(tenths % 10)});
    } else {
        number = std::to_string(std::lround(seconds));
    }
    return Format("{seconds} s", {number});
}

std::string ProgressViewController::Window(const WindowFigures& window) {
    // Tested first because Share and the median are both 0 without answers and would read like
    // measured results.
    if (window.answers == 0) return "–";
    return Percent(window.Share()) + " · " + Seconds(window.medianSeconds);
}

// The only call of Fill: answers added while the page is open do not change it.
void ProgressViewController::OnInitialize() {
    View::ViewElementController::OnInitialize();
    Fill();
}

void ProgressViewController::Fill() {
    auto* system = SystemManager::GameSystem();
    // Without the game system the page keeps the state in which the template built it.
    if (!system) return;
    auto& learning = system->Game().Learning();
    // Must come before From, which reads the ratings for the mastery and for the kinds to
    // practise.
    learning.RebuildRatings();
    const auto rows_ = learning.Log().Rows();
    // Whole seconds since 1970, the unit that the day arithmetic in ProgressFigures divides by
    // 86400.
    const auto now = std::chrono::duration_cast<std::chrono::seconds>(Engine::WallClock::Now().time_since_epoch()).count();
    figures = ProgressFigures::From(rows_, learning.Ratings(), now);
    auto* strategy = SystemManager::Strategy();

    // Goes over the rows of the template, not over the categories: spare rows are hidden, and a
    // category past kRows would have no row.
    for (int i = 0; i < kRows; ++i) {
        auto& row = parts.rows[static_cast<std::size_t>(i)];
        const bool shown = i < static_cast<int>(figures.categories.size());
        row.object->SetActive(shown);
        if (!shown) continue;
        const auto& c = figures.categories[static_cast<std::size_t>(i)];
        if (strategy) Localize(row.name->gameObject(), strategy->Category().GetCategoryLocalizationKey(c.category));
        row.bar->SetFillAmount(static_cast<float>(c.mastery));
        row.mastery->SetText(Percent(c.mastery));
        row.week->SetText(Window(c.week));
        row.month->SetText(Window(c.month));
    }
    parts.empty->SetActive(figures.categories.empty());

    // Starting at 1 keeps the division below valid when no day has answers.
    int most = 1, answers = 0, right = 0;
    for (const auto& d : figures.days) {
        most = std::max(most, d.answers);
        answers += d.answers;
        right += d.right;
    }
    for (int i = 0; i < ProgressFigures::kChartDays; ++i) {
        const auto& d = figures.days[static_cast<std::size_t>(i)];
        // The busiest day fills the chart's height and the others scale with it. With 20 answers
        // on the busiest day, a day with 10 answers, 8 of them right, is 250 * 10 / 20 = 125 high:
        // 100 for right and 25 for wrong.
        const float total = kChartHeight * static_cast<float>(d.answers) / static_cast<float>(most);
        const float good = d.answers > 0 ? total * static_cast<float>(d.right) / static_cast<float>(d.answers) : 0;
        auto& bar = parts.days[static_cast<std::size_t>(i)];
        bar.right->SetActive(good > 0);
        bar.right->transform().SetHeight(good);
        auto* wrong = bar.wrong.get();
        wrong->SetActive(total - good > 0);
        wrong->transform().SetHeight(total - good);
        // Sets the wrong part on top of the right one, at y 100 in that example; x stays as built.
        wrong->transform().SetAnchoredPosition({wrong->transform().anchoredPosition().x, good});
    }
    // Covers the 14 days of the chart only, unlike the source line at the end, which counts all
    // rows. The test for 0 also keeps the share from dividing by zero.
    parts.chartTotal->SetText(answers == 0 ? Format("No answers yet", {})
                                           : Format("{count} answers, {percent} right",
                                                    {std::to_string(answers), Percent(static_cast<double>(right) / answers)}));

    for (int i = 0; i < kNext; ++i) {
        auto& line = parts.next[static_cast<std::size_t>(i)];
        const bool shown = i < static_cast<int>(figures.practiseNext.size());
        line.object->SetActive(shown);
        if (!shown || !strategy) continue;
        const auto [tag, difficulty] = figures.practiseNext[static_cast<std::size_t>(i)];
        auto& category = strategy->Category();
        Localize(line.category.get(), category.GetCategoryLocalizationKey(Player::SkillRatings::CategoryOf(tag)));
        const auto info = category.GetTagInfos(tag);
        // Some tag texts take values of their own, so these are passed along with the key.
        Localize(line.tag.get(), info.localizationKey, info.insertValues);
    }
    parts.nextNone->SetActive(figures.practiseNext.empty());
    parts.source->SetText(Format("From the last {count} answers kept on this device; brindle --export-progress FILE.csv writes them out.",
                                 {std::to_string(figures.totalAnswers)}));
}

void ProgressViewController::QuitView() {
    // Does nothing while no view system is set.
    if (viewElementSystem) viewElementSystem->TryQuitView(false);
}

}  // namespace Brindle::UI::Progress
