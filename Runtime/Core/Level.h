/*
 * One level as a plain value: an ordered list of questions, equal when the questions match in
 * order.
 */
#pragma once
#include <utility>
#include <vector>

#include "Runtime/Core/Question.h"

namespace Brindle::Core {

struct Level {
    std::vector<Question> questions;

    Level() = default;
    explicit Level(std::vector<Question> questions_) : questions(std::move(questions_)) {}

    bool operator==(const Level&) const = default;
};

}  // namespace Brindle::Core
