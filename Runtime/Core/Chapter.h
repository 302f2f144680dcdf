#pragma once
#include <utility>
#include <vector>

#include "Runtime/Core/Level.h"

namespace Brindle::Core {

// Up to four levels; level index i of a collection is chapter i / 4, slot i % 4.
struct Chapter {
    std::vector<Level> levels;

    Chapter() = default;
    explicit Chapter(std::vector<Level> levels_) : levels(std::move(levels_)) {}

    bool operator==(const Chapter&) const = default;
};

}  // namespace Brindle::Core
