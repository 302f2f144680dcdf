#pragma once
#include <utility>
#include <vector>

#include "engine/core/Random.h"

namespace GameFramework {

class MathUtility {
public:
    // Weighted choice: r uniform in [0, 1]; the first value whose running weight sum reaches
    // total × r. Pairs of weight 0 are never chosen; no choice gives the default.
    template <typename T>
    static T GetRandomValueWithWeight(const std::vector<std::pair<T, float>>& pairs) {
        double total = 0;
        for (auto& p : pairs) total += p.second;
        double target = total * static_cast<double>(Engine::Random::Value01Inclusive());
        double running = 0;
        for (auto& p : pairs) {
            if (p.second == 0) continue;
            running += p.second;
            if (target <= running) return p.first;
        }
        return T{};
    }
};

}  // namespace GameFramework
