#pragma once
// --bot-skill: a learner for the autoplay bot. Each category has a skill (the chance of a
// right answer on a medium question of its first tag); the chance on any question comes from
// the same logistic model the game's ratings use, the skill against the catalogue's estimate
// of the question, and the skill grows by `learn` after each answer of its category.
#include <map>
#include <string>

#include "game/Strategy/Category/CategoryType.h"
#include "game/Strategy/Category/TagType.h"

namespace App {

class SimulatedLearner {
public:
    using CategoryType = Brindle::Strategy::Category::CategoryType;
    using TagType = Brindle::Strategy::Category::TagType;

    // Categories the skill list leaves out.
    static constexpr double kDefaultSkill = 0.5;

    // "Addition=0.9,Multiplication=0.3,learn=0.01": skills from 0 to 1, learn from 0 to 0.1;
    // a default for unnamed categories as "other=0.4". False with `error` filled on a bad skill list.
    static bool Parse(const std::string& skills, SimulatedLearner& out, std::string& error);

    double Chance(TagType tag, int difficulty) const;
    // After an answer of the tag's category.
    void Learn(TagType tag);
    double Skill(CategoryType category) const;

private:
    std::map<CategoryType, double> skills;
    double otherSkill = kDefaultSkill;
    double learn = 0;
};

}  // namespace App
