#pragma once
#include <utility>
#include <vector>

#include "Runtime/Core/Chapter.h"

namespace Brindle::Core {

// The questions of one language, region and tag, in play order.
struct LevelCollection {
    std::vector<Chapter> chapters;

    LevelCollection() = default;
    explicit LevelCollection(std::vector<Chapter> chapters_) : chapters(std::move(chapters_)) {}

    bool operator==(const LevelCollection&) const = default;
};

}  // namespace Brindle::Core
