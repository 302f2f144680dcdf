/*
 * Turns a comma-separated skill list into a learner, then tells its chance on a question and
 * raises its skill as it practises. Parse fills the skill map, the fallback skill and the learning
 * step; Chance reads a skill through Skill, and Learn writes the raised value back for later
 * chances.
 */
#include "app/SimulatedLearner.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "game/Player/SkillRatings.h"

namespace App {

namespace {
// A skill is kept off 0 and 1, where the model has no finite rating.
constexpr double kFloor = 0.01;
constexpr double kCeiling = 0.99;
}  // namespace

bool SimulatedLearner::Parse(const std::string& skills, SimulatedLearner& out, std::string& error) {
    // Starts from the defaults, so nothing of an earlier parse remains; after a failure `out` may
    // hold the pairs before the bad one.
    out = SimulatedLearner();
    std::stringstream in(skills);
    std::string part;
    bool any = false;
    while (std::getline(in, part, ',')) {
        const auto eq = part.find('=');
        if (eq == std::string::npos) {
            error = "--bot-skill needs NAME=VALUE pairs separated by commas, not '" + part + "'";
            return false;
        }
        const std::string name = part.substr(0, eq);
        const std::string text = part.substr(eq + 1);
        double value = 0;
        std::size_t used = 0;
        try {
            value = std::stod(text, &used);
        } catch (const std::exception&) {
            used = 0;
        }
        // stod stops at trailing text and accepts nan: "0.5x" uses 3 of 4 characters and fails
        // here, while a nan would pass the range tests below, whose comparisons are false for it.
        if (used == 0 || used != text.size() || !std::isfinite(value)) {
            error = "--bot-skill: '" + name + "' needs a number, not '" + text + "'";
            return false;
        }
        if (name == "learn") {
            if (value < 0 || value > 0.1) {
                error = "--bot-skill: learn goes from 0 to 0.1, not " + text;
                return false;
            }
            out.learn = value;
        } else {
            if (value < 0 || value > 1) {
                error = "--bot-skill: a skill goes from 0 to 1, not " + text + " for " + name;
                return false;
            }
            CategoryType category{};
            if (name == "other") {
                out.otherSkill = value;
            } else if (Brindle::Strategy::Category::TryParse(name, category) && category != CategoryType::Normal) {
                out.skills[category] = value;
            } else {
                error = "--bot-skill: no category is called '" + name + "' (Addition, Subtraction, ... or other, learn)";
                return false;
            }
        }
        any = true;
    }
    if (!any) {
        error = "--bot-skill needs at least one NAME=VALUE";
        return false;
    }
    return true;
}

double SimulatedLearner::Skill(CategoryType category) const {
    auto it = skills.find(category);
    return it == skills.end() ? otherSkill : it->second;
}

double SimulatedLearner::Chance(TagType tag, int difficulty) const {
    using Brindle::Player::SkillRatings;
    // A skill of 1 becomes 0.99, log-odds of about 4.6; unclamped it would divide by zero below.
    const double s = std::clamp(Skill(SkillRatings::CategoryOf(tag)), kFloor, kCeiling);
    // The skill is the chance on a medium question of a category's first tag.
    const double rating = std::log(s / (1 - s)) + SkillRatings::PriorDifficulty(TagType::Normal, 2);
    // Where this prior equals the one added above, they cancel and the chance is the clamped skill
    // itself.
    return SkillRatings::Expected(rating, SkillRatings::PriorDifficulty(tag, difficulty));
}

void SimulatedLearner::Learn(TagType tag) {
    const auto category = Brindle::Player::SkillRatings::CategoryOf(tag);
    // The right side is evaluated first, so a category without an entry starts from otherSkill,
    // not from the 0 that [] inserts: 0.5 with a step of 0.01 stores 0.51.
    skills[category] = std::min(kCeiling, Skill(category) + learn);
}

}  // namespace App
