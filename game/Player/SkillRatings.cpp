/*
 * Learns from answers how likely the player is to be right on a tag and difficulty. Apply is the
 * single learning step: it saves the old values in undo, predicts the outcome from the category
 * rating, the cell's offset and its question rating, then moves each by its own step. Rebuild
 * clears everything and replays stored rows through Apply, so the order of the rows matters. The
 * queries create nothing: where a cell or category is missing, they fall back to the prior
 * difficulty or the overall rating.
 */
#include "game/Player/SkillRatings.h"

#include <algorithm>
#include <cmath>

#include "game/ConstValue.h"
#include "game/Strategy/Category/CategoryConfig.h"

namespace Brindle::Player {

using Strategy::Category::CategoryConfig;

namespace {

// Steps. The category carries the player's growth, so its step never gets so small that a
// child who improves is left behind. A kind's own parts settle: each is estimated from few
// answers, and a large step there lets one unlucky answer make a kind look harder than it
// is, and that is the kind a selection near the band's middle then picks.
double CategoryStep(std::int32_t count) { return std::max(0.25, 0.8 / (1.0 + 0.05 * count)); }
// Starts at 0.3 and is halved after five answers: 0.3 / (1 + 0.2 * 5) = 0.15.
double OffsetStep(std::int32_t count) { return 0.3 / (1.0 + 0.2 * count); }
double QuestionStep(std::int32_t count) { return 0.2 / (1.0 + 0.1 * count); }
// Overall, a guess for categories not met yet: learnt more slowly than the category itself.
double OverallStep(std::int32_t count) { return std::max(0.05, 0.3 / (1.0 + 0.02 * count)); }

}  // namespace

// The third tag of a category at difficulty 2 gives 0.2 * 2 + 1.6 * 1 = 2.0. A difficulty outside
// 1..3 counts as the nearest bound.
double SkillRatings::PriorDifficulty(TagType tag, std::int32_t difficulty) {
    return 0.2 * PositionOf(tag) + 1.6 * (std::clamp(difficulty, 1, 3) - 1);
}

double SkillRatings::Expected(double player, double question) { return 1.0 / (1.0 + std::exp(question - player)); }

double SkillRatings::Weight(bool right, double seconds) {
    if (!right) return 1.0;
    // The span is a divisor, so gameTime has to be above 3. Halfway through it a right answer
    // weighs 1 - 0.6 * 0.5 = 0.7.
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
    undo = Undo();
}

void SkillRatings::Apply(TagType tag, std::int32_t difficulty, bool right, double seconds, std::int64_t time) {
    difficulty = std::clamp(difficulty, 1, 3);
    const auto category = CategoryOf(tag);
    // Old values, and whether an entry exists at all, must be noted before the lines below create
    // or change anything.
    undo = Undo();
    undo.any = true;
    undo.cell = {tag, difficulty};
    undo.category = category;
    undo.overall = overall;
    undo.bias = bias;
    // A category met for the first time starts where the player stands overall.
    undo.newCategory = !categories.contains(category);
    auto& state = categories.try_emplace(category, CategoryState{overall, 0}).first->second;
    undo.state = state;
    auto found = cells.find(undo.cell);
    undo.newCell = found == cells.end();
    if (undo.newCell) {
        Rating fresh;
        fresh.question = PriorDifficulty(tag, difficulty);
        found = cells.emplace(undo.cell, fresh).first;
    }
    Rating& r = found->second;
    undo.rating = r;
    const double weight = Weight(right, seconds);
    const double score = right ? 1.0 : 0.0;
    // Taken once, before any rating moves, so that all parts learn from the same prediction. For a
    // new player on a first tag at difficulty 1, Expected(1.5, 0) is about 0.82; a quick right
    // answer is a surprise of 0.18 and lifts the category by 0.8 * 0.18, to about 1.65.
    const double surprise = score - Expected(state.rating + r.offset, r.question);
    bias += kBiasRate * (surprise - bias);
    state.rating += CategoryStep(state.count) * weight * surprise;
    r.offset += OffsetStep(r.count) * weight * surprise;
    r.question -= QuestionStep(r.count) * weight * surprise;
    // The overall rating is judged by its own prediction against the prior, not against what this
    // cell has learnt.
    overall += OverallStep(applied) * weight * (score - Expected(overall, PriorDifficulty(tag, difficulty)));
    ++state.count;
    ++r.count;
    r.lastTime = std::max(r.lastTime, time);
    ++applied;
}

SkillRatings SkillRatings::BeforeLastAnswer() const {
    SkillRatings before = *this;
    if (!undo.any) return before;
    // Entries the answer created are erased rather than reset, so that lookups fall back to the
    // prior and the overall rating again.
    if (undo.newCell) {
        before.cells.erase(undo.cell);
    } else {
        before.cells[undo.cell] = undo.rating;
    }
    if (undo.newCategory) {
        before.categories.erase(undo.category);
    } else {
        before.categories[undo.category] = undo.state;
    }
    before.overall = undo.overall;
    before.bias = undo.bias;
    --before.applied;
    // Only one answer can be taken back: with undo empty, a further call on the copy returns it
    // unchanged.
    before.undo = Undo();
    return before;
}

void SkillRatings::Rebuild(const std::vector<AnswerRecord>& rows, const std::function<bool(const AnswerRecord&)>& usable) {
    Clear();
    for (const auto& row : rows) {
        TagType tag{};
        if (!Strategy::Category::TryParse(row.tag, tag)) continue;
        // An empty `usable` keeps every row whose tag parses.
        if (usable && !usable(row)) continue;
        Apply(tag, row.difficulty, row.result == AnswerRecord::Result::Right, row.seconds, row.time);
    }
}

const SkillRatings::Rating* SkillRatings::Find(TagType tag, std::int32_t difficulty) const {
    auto it = cells.find({tag, difficulty});
    return it == cells.end() ? nullptr : &it->second;
}

double SkillRatings::PlayerRating(TagType tag, std::int32_t difficulty) const {
    const auto* r = Find(tag, difficulty);
    return CategoryRating(CategoryOf(tag)) + (r ? r->offset : 0.0);
}

double SkillRatings::Predict(TagType tag, std::int32_t difficulty) const {
    const auto* r = Find(tag, difficulty);
    const double raw = Expected(PlayerRating(tag, difficulty), r ? r->question : PriorDifficulty(tag, difficulty));
    // The correction can push the sum past the ends: 0.98 + 0.05 is held at 1.
    return std::clamp(raw + bias, 0.0, 1.0);
}

double SkillRatings::CategoryRating(CategoryType category) const {
    auto it = categories.find(category);
    return it == categories.end() ? overall : it->second.rating;
}

std::int32_t SkillRatings::CategoryCount(CategoryType category) const {
    auto it = categories.find(category);
    return it == categories.end() ? 0 : it->second.count;
}

}  // namespace Brindle::Player
