#include "engine/core/Random.h"

#include <atomic>
#include <chrono>

namespace Engine {
namespace {
std::mt19937_64& Gen() {
    static std::mt19937_64 gen(Random::kInitialSeed);
    return gen;
}
}  // namespace

void Random::Seed(std::uint64_t seed) { Gen().seed(seed); }

std::uint64_t Random::SystemSeed() {
    std::uint64_t seed = 0;
    try {
        std::random_device device;
        seed = (static_cast<std::uint64_t>(device()) << 32) ^ device();
    } catch (...) {
        // No entropy source: the clock and the counter below still make it new.
    }
    static std::atomic<std::uint64_t> calls{0};
    const auto ticks = static_cast<std::uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
    // splitmix64 of everything, so that close clock readings give unrelated seeds.
    std::uint64_t z = seed ^ ticks ^ (++calls * 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

std::mt19937_64& Random::Generator() { return Gen(); }

float Random::Value01Inclusive() {
    // 2^24 + 1 equally likely steps so that both 0 and 1 can come out.
    std::uniform_int_distribution<std::uint32_t> d(0, 1u << 24);
    return static_cast<float>(d(Gen())) / static_cast<float>(1u << 24);
}

double Random::Value() { return std::uniform_real_distribution<double>(0.0, 1.0)(Gen()); }

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(Gen());
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    return minInclusive + (maxInclusive - minInclusive) * Value01Inclusive();
}

std::array<std::uint64_t, 2> Random::Key128() { return {Gen()(), Gen()()}; }

}  // namespace Engine
