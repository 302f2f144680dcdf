#include "game/Player/SkillRatings.h"

#include <algorithm>
#include <cmath>

#include "game/ConstValue.h"
#include "game/Strategy/Category/CategoryConfig.h"

namespace Brindle::Player {

using Strategy::Category::CategoryConfig;

namespace {

// Steps: large while little is known, never so small that a learner who improves is lost.
double PlayerStep(std::int32_t count) { return std::max(0.25, 1.2 / (1.0 + 0.1 * count)); }
double QuestionStep(std::int32_t count) { return 0.4 / (1.0 + 0.05 * count); }
double CategoryStep(std::int32_t count) { return std::max(0.1, 0.6 / (1.0 + 0.02 * count)); }

}  // namespace

double SkillRatings::PriorDifficulty(TagType tag, std::int32_t difficulty) {
    return 0.2 * PositionOf(tag) + 1.6 * (std::clamp(difficulty, 1, 3) - 1);
}

double SkillRatings::Expected(double player, double question) { return 1.0 / (1.0 + std::exp(question - player)); }

double SkillRatings::Weight(bool right, double seconds) {
    if (!right) return 1.0;
    const double span = static_cast<double>(ConstValue::gameTime) - 3.0;
    const double late = std::clamp((seconds - 3.0) / span, 0.0, 1.0);
    return 1.0 - 0.6 * late;
}

SkillRatings::CategoryType SkillRatings::CategoryOf(TagType tag) {
    for (const auto& [category, tags] : CategoryConfig::CategoryMap()) {
        if (std::find(tags.begin(), tags.end(), tag) != tags.end()) return category;
    }
    return CategoryType::Normal;
}

std::int32_t SkillRatings::PositionOf(TagType tag) {
    for (const auto& [category, tags] : CategoryConfig::CategoryMap()) {
        auto it = std::find(tags.begin(), tags.end(), tag);
        if (it != tags.end()) return static_cast<std::int32_t>(it - tags.begin());
    }
    return 0;
}

void SkillRatings::Clear() {
    cells.clear();
    categories.clear();
    overall = kStartRating;
    bias = 0;
    applied = 0;
}

void SkillRatings::Apply(TagType tag, std::int32_t difficulty, bool right, double seconds, std::int64_t time) {
    difficulty = std::clamp(difficulty, 1, 3);
    const auto category = CategoryOf(tag);
    // A category met for the first time starts where the player stands overall.
    auto& [categoryRating, categoryCount] = categories.try_emplace(category, overall, 0).first->second;
    auto found = cells.find({tag, difficulty});
    if (found == cells.end()) {
        Rating fresh;
        fresh.player = categoryRating;
        fresh.question = PriorDifficulty(tag, difficulty);
        found = cells.emplace(Cell{tag, difficulty}, fresh).first;
    }
    Rating& r = found->second;
    const double weight = Weight(right, seconds);
    const double score = right ? 1.0 : 0.0;
    const double surprise = score - Expected(r.player, r.question);
    bias += kBiasRate * (surprise - bias);
    r.player += PlayerStep(r.count) * weight * surprise;
    r.question -= QuestionStep(r.count) * weight * surprise;
    // The category learns against the catalogue's estimate, so kinds not played yet start
    // where the player stands.
    const double categorySurprise = score - Expected(categoryRating, PriorDifficulty(tag, difficulty));
    categoryRating += CategoryStep(categoryCount) * weight * categorySurprise;
    overall += CategoryStep(applied) * weight * (score - Expected(overall, PriorDifficulty(tag, difficulty)));
    ++categoryCount;
    ++r.count;
    r.lastTime = std::max(r.lastTime, time);
    ++applied;
}

void SkillRatings::Rebuild(const std::vector<AnswerRecord>& rows, const std::function<bool(const AnswerRecord&)>& usable) {
    Clear();
    for (const auto& row : rows) {
        TagType tag{};
        if (!Strategy::Category::TryParse(row.tag, tag)) continue;
        if (usable && !usable(row)) continue;
        Apply(tag, row.difficulty, row.result == AnswerRecord::Result::Right, row.seconds, row.time);
    }
}

const SkillRatings::Rating* SkillRatings::Find(TagType tag, std::int32_t difficulty) const {
    auto it = cells.find({tag, difficulty});
    return it == cells.end() ? nullptr : &it->second;
}

double SkillRatings::Predict(TagType tag, std::int32_t difficulty) const {
    if (const auto* r = Find(tag, difficulty)) return Expected(r->player, r->question);
    return Expected(CategoryRating(CategoryOf(tag)), PriorDifficulty(tag, difficulty));
}

double SkillRatings::CategoryRating(CategoryType category) const {
    auto it = categories.find(category);
    return it == categories.end() ? overall : it->second.first;
}

std::int32_t SkillRatings::CategoryCount(CategoryType category) const {
    auto it = categories.find(category);
    return it == categories.end() ? 0 : it->second.second;
}

}  // namespace Brindle::Player
