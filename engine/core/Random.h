#pragma once
// The one random source of the game: seedable, so tests and --seed replay exactly.
// Main-thread only.
#include <array>
#include <cstdint>
#include <random>

namespace Engine {

class Random {
public:
    // What the source holds before anything seeds it (tests rely on it; the game seeds
    // from the system at start unless --seed is given).
    static constexpr std::uint64_t kInitialSeed = 0x5eed5eedULL;

    static void Seed(std::uint64_t seed);
    // A seed that differs from run to run: system entropy mixed with the clock (a system
    // without an entropy source still gets a new one every start).
    static std::uint64_t SystemSeed();
    // Uniform in [0, 1], both ends possible.
    static float Value01Inclusive();
    // Uniform in [0, 1).
    static double Value();
    // Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // Uniform float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    // A fresh random 128-bit key, for sorting into a random order.
    static std::array<std::uint64_t, 2> Key128();
    static std::mt19937_64& Generator();
};

}  // namespace Engine
