#include "game/Strategy/Category/MixedPractice.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "game/Strategy/Category/CategoryConfig.h"
#include "game/Strategy/Category/CategoryManager.h"
#include "game/Strategy/StrategyManager.h"
#include "game/SystemManager.h"

namespace Brindle::Strategy::Category {

namespace {

double Chance(const Player::SkillRatings& ratings, const MixedPractice::Cell& cell) {
    return ratings.Predict(cell.first, cell.second);
}

const Core::Question& Pick(const std::vector<Core::Question>& questions, const std::set<std::string>& recent) {
    std::vector<std::size_t> fresh;
    for (std::size_t i = 0; i < questions.size(); ++i) {
        if (!recent.contains(questions[i].text)) fresh.push_back(i);
    }
    if (fresh.empty()) return questions[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(questions.size())))];
    return questions[fresh[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(fresh.size())))]];
}

}  // namespace

MixedPractice::Pool MixedPractice::LoadedPool(GameFramework::Localization::Language language) {
    Pool pool;
    auto* strategy = SystemManager::Strategy();
    if (!strategy) return pool;
    auto& manager = strategy->Category();
    for (const auto& [category, tags] : CategoryConfig::CategoryMap()) {
        for (TagType tag : tags) {
            for (auto& [index, question] : manager.GetCollection(language, tag)) {
                pool[{tag, std::clamp(question.info.difficulty, 1, 3)}].push_back(std::move(question));
            }
        }
    }
    return pool;
}

std::vector<MixedPractice::Cell> MixedPractice::Targets(const Player::SkillRatings& ratings, const Pool& pool) {
    // Per category, the kind nearest the aim (the earlier one on a tie); in a category not
    // played yet, the first kind in the band (the nearest while none is). The pool's map order is the catalogue's (tag
    // value, then difficulty).
    struct Best {
        double distance = 0;
        bool inBand = false;
        Cell cell;
    };
    std::vector<CategoryType> order;
    std::map<CategoryType, Best> best;
    for (const auto& [cell, questions] : pool) {
        if (questions.empty()) continue;
        const double p = Chance(ratings, cell);
        const bool inBand = p >= kLow && p <= kHigh;
        const Best here{std::abs(p - kAim), inBand, cell};
        const auto category = Player::SkillRatings::CategoryOf(cell.first);
        auto it = best.find(category);
        if (it == best.end()) {
            order.push_back(category);
            best.emplace(category, here);
        } else if (ratings.CategoryCount(category) > 0 || !it->second.inBand ? here.distance < it->second.distance
                                                                             : false) {
            it->second = here;
        }
    }
    // The categories whose kind comes nearest the aim, those in the band first; on a tie the
    // catalogue's order, so a new player starts at the first ones. Taking the first categories
    // in the band as they come would keep a strong category's hardest kind, just under the
    // band's top, in every level. A category whose rating fell below the band fills a place
    // the band leaves while it is still within reach, rather than kept for good where one
    // bad answer put it.
    std::stable_sort(order.begin(), order.end(), [&](CategoryType a, CategoryType b) {
        const auto& x = best.at(a);
        const auto& y = best.at(b);
        if (x.inBand != y.inBand) return x.inBand;
        return x.distance < y.distance;
    });
    std::vector<Cell> targets;
    for (auto category : order) {
        if (static_cast<std::int32_t>(targets.size()) == kCategories) break;
        const auto& b = best.at(category);
        if (b.inBand || Chance(ratings, b.cell) >= kReach) targets.push_back(b.cell);
    }
    // Nothing within reach: the kind nearest the band.
    if (targets.empty() && !order.empty()) targets.push_back(best.at(order.front()).cell);
    return targets;
}

std::vector<MixedPractice::Cell> MixedPractice::Reviews(const Player::SkillRatings& ratings, const Pool& pool,
                                                        const std::vector<Cell>& targets) {
    // Kinds played before whose predicted success is in the band, least recently seen first:
    // a review is practice too, not a question the player never misses.
    std::vector<std::pair<std::int64_t, Cell>> seen;
    for (const auto& [cell, rating] : ratings.Cells()) {
        if (rating.count == 0 || std::find(targets.begin(), targets.end(), cell) != targets.end()) continue;
        auto it = pool.find(cell);
        if (it == pool.end() || it->second.empty()) continue;
        const double p = Chance(ratings, cell);
        if (p < kLow || p > kHigh) continue;
        seen.emplace_back(rating.lastTime, cell);
    }
    std::stable_sort(seen.begin(), seen.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Cell> reviews;
    for (const auto& [time, cell] : seen) reviews.push_back(cell);
    return reviews;
}

std::vector<MixedPractice::Drawn> MixedPractice::Build(const Player::SkillRatings& ratings, const Pool& pool,
                                                       const std::set<std::string>& recent, std::int32_t count,
                                                       std::int32_t fixedDifficulty) {
    std::vector<Drawn> level;
    std::set<std::string> avoid = recent;
    auto take = [&](const Cell& cell, bool review) {
        const auto& question = Pick(pool.at(cell), avoid);
        avoid.insert(question.text);
        level.push_back({cell.first, review, question});
    };
    if (fixedDifficulty > 0) {
        std::vector<Cell> cells;
        for (const auto& [cell, questions] : pool) {
            if (cell.second == fixedDifficulty && !questions.empty()) cells.push_back(cell);
        }
        if (cells.empty()) return level;
        for (std::int32_t i = 0; i < count; ++i) {
            take(cells[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(cells.size())))], false);
        }
        return level;
    }
    const auto settled = ratings.BeforeLastAnswer();
    const auto targets = Targets(settled, pool);
    if (targets.empty()) return level;
    const auto reviews = Reviews(settled, pool, targets);
    std::size_t nextTarget = 0, nextReview = 0;
    for (std::int32_t i = 0; i < count; ++i) {
        if (i % kReviewEvery == kReviewEvery - 1 && !reviews.empty()) {
            take(reviews[nextReview++ % reviews.size()], true);
        } else {
            take(targets[nextTarget++ % targets.size()], false);
        }
    }
    return level;
}

}  // namespace Brindle::Strategy::Category
