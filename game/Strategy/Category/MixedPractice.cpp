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

// The prediction, set right by how the latest answers ran against the predictions.
double Chance(const Player::SkillRatings& ratings, const MixedPractice::Cell& cell) {
    return std::clamp(ratings.Predict(cell.first, cell.second) + ratings.Calibration(), 0.0, 1.0);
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
    // Per category, the kind in the band nearest kAim (the earlier one on a tie), or in a
    // category not played yet the first one in the band; the pool's map order is the
    // catalogue's (tag value, then difficulty).
    constexpr double middle = kAim;
    std::vector<Cell> targets;
    std::vector<CategoryType> order;
    std::map<CategoryType, std::pair<double, Cell>> best;
    for (const auto& [cell, questions] : pool) {
        if (questions.empty()) continue;
        const double p = Chance(ratings, cell);
        if (p < kLow || p > kHigh) continue;
        const auto category = Player::SkillRatings::CategoryOf(cell.first);
        auto it = best.find(category);
        if (it == best.end()) {
            order.push_back(category);
            best.emplace(category, std::make_pair(std::abs(p - middle), cell));
        } else if (ratings.CategoryCount(category) > 0 && std::abs(p - middle) < it->second.first) {
            // A category not played yet starts at its first kind in reach.
            it->second = {std::abs(p - middle), cell};
        }
    }
    for (auto category : order) {
        if (static_cast<std::int32_t>(targets.size()) == kCategories) break;
        targets.push_back(best.at(category).second);
    }
    if (!targets.empty()) return targets;
    // Nothing in the band: the kinds nearest its middle.
    std::vector<std::pair<double, Cell>> near;
    for (const auto& [cell, questions] : pool) {
        if (questions.empty()) continue;
        near.emplace_back(std::abs(Chance(ratings, cell) - middle), cell);
    }
    std::sort(near.begin(), near.end());
    for (std::size_t i = 0; i < near.size() && static_cast<std::int32_t>(i) < kCategories; ++i) targets.push_back(near[i].second);
    return targets;
}

std::vector<MixedPractice::Cell> MixedPractice::Reviews(const Player::SkillRatings& ratings, const Pool& pool,
                                                        const std::vector<Cell>& targets) {
    // Kinds played before that the player can still do, least recently seen first.
    std::vector<std::pair<std::int64_t, Cell>> seen;
    for (const auto& [cell, rating] : ratings.Cells()) {
        if (rating.count == 0 || std::find(targets.begin(), targets.end(), cell) != targets.end()) continue;
        auto it = pool.find(cell);
        if (it == pool.end() || it->second.empty()) continue;
        const double p = Chance(ratings, cell);
        if (p < kLow || p > kReviewCeiling) continue;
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
    const auto targets = Targets(ratings, pool);
    if (targets.empty()) return level;
    const auto reviews = Reviews(ratings, pool, targets);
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
